/*
 * Splits key paths into names, orders names without regard to ASCII case and marks whole subtrees
 * deleted. Each key's maps of subkeys and values are ordered by NoCaseLess, so two names it ranks
 * neither way are the same entry. SplitPath copies the views that SplitPathInto yields, which last
 * only as long as the path's characters.
 */
#include "standin/registry/RegistryTree.h"

#include <algorithm>

namespace registry_standin::detail {

namespace {

unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Below 'a' the subtraction wraps, so one test checks both ends: 'k' gives 10 and folds, '['
    // gives 250 and stays.
    return static_cast<unsigned char>(u - 'a') < 26 ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
    // Most lookups meet the name as it was created: one memcmp says so.
    if (a == b) return false;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

bool NoCasePairLess::operator()(const std::pair<std::string, std::string>& a,
                                const std::pair<std::string, std::string>& b) const {
    const NoCaseLess less;
    if (less(a.first, b.first)) return true;
    if (less(b.first, a.first)) return false;
    return less(a.second, b.second);
}

void SplitPathInto(std::string_view path, std::vector<std::string_view>& names) {
    names.clear();
    std::size_t start = 0;
    // Empty pieces are dropped: \A\\B gives A and B.
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string_view> views;
    SplitPathInto(path, views);
    return std::vector<std::string>(views.begin(), views.end());
}

void MarkDeleted(Key& key) {
    key.deleted = true;
    for (auto& [name, child] : key.subkeys) MarkDeleted(*child);
}

}  // namespace registry_standin::detail
