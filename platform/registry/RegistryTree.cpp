/*
 * Gives the registry tree its name ordering, its path splitting and its marking of deleted keys.
 * Both comparators rest on the same byte fold, so a lookup by name and a lookup by name pair agree
 * on which names are equal.
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>

namespace registry_standin::detail {

namespace {

unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes outside a to z, those above 0x7F included, compare by their unsigned value.
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

bool NoCasePairLess::operator()(const std::pair<std::string, std::string>& a,
                                const std::pair<std::string, std::string>& b) const {
    const NoCaseLess less;
    if (less(a.first, b.first)) return true;
    if (less(b.first, a.first)) return false;
    return less(a.second, b.second);
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Runs once more when the path ends in a backslash, adding nothing: "A\\B\" gives A and B.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Only sets flags, down through all subkeys; the entries stay in their maps.
void MarkDeleted(Key& key) {
    key.deleted = true;
    for (auto& [name, child] : key.subkeys) MarkDeleted(*child);
}

}  // namespace registry_standin::detail
