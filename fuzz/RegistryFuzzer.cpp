// Any bytes as the stand-in registry's file. The reader loads them or refuses
// them with a line of the text and a message; a tree it loads, saved and loaded
// again, is the same tree and saves to the same text; a refused load leaves the
// registry as it was. The reader reads the fuzzer's own buffer, so a read past
// the text's end is one that the address sanitizer sees.
#include "fuzz/FuzzChecks.h"
#include "standin/registry/RegistryFile.h"
#include "standin/registry/RegistryStandIn.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using registry_standin::FileError;
using registry_standin::detail::Key;
using registry_standin::detail::KeyPtr;

constexpr char kMarkerKey[] = "FuzzMarker";

bool SameTree(const Key& a, const Key& b) {
    if (a.path != b.path || a.values.size() != b.values.size() || a.subkeys.size() != b.subkeys.size())
        return false;
    const bool sameValues =
        std::equal(a.values.begin(), a.values.end(), b.values.begin(), [](const auto& x, const auto& y) {
            return x.second.name == y.second.name && x.second.type == y.second.type &&
                   x.second.data == y.second.data;
        });
    const bool sameKeys = std::equal(
        a.subkeys.begin(), a.subkeys.end(), b.subkeys.begin(),
        [](const auto& x, const auto& y) { return x.first == y.first && SameTree(*x.second, *y.second); });
    return sameValues && sameKeys;
}

void CheckRefusal(const FileError& error, std::string_view text) {
    const int lines = std::max(1, LineCount(text));  // an empty text lacks its first line
    if (error.line < 1 || error.line > lines) {
        FuzzFail("a refusal on line " + std::to_string(error.line) + " of a text of " +
                 std::to_string(lines) + " lines");
    }
    if (error.message.empty()) FuzzFail("a refusal without a message");
    // Messages show the file's bytes as the file quotes them: printable ASCII only.
    for (const char c : error.message) {
        if (c < 0x20 || c > 0x7E)
            FuzzFail("a message with a byte that is not printable ASCII: " + error.message);
    }
}

bool MarkerPresent() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kMarkerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The public load agrees with the reader, and a refused one changes nothing.
void CheckPublicLoad(std::string_view text, const KeyPtr& tree, const FileError& error) {
    registry_standin::Clear();
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kMarkerKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        FuzzFail("the marker key cannot be made");
    }
    RegCloseKey(key);
    FileError publicError;
    const bool loaded = registry_standin::LoadFromText(text, publicError);
    if (loaded != (tree != nullptr)) FuzzFail("LoadFromText and the reader disagree");
    if (!loaded && (publicError.line != error.line || publicError.message != error.message))
        FuzzFail("LoadFromText refuses with another line or message");
    if (!loaded && !MarkerPresent()) FuzzFail("a refused load changed the registry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FileError error;
    const KeyPtr tree = registry_standin::detail::ParseTreeText(text, error);
    CheckPublicLoad(text, tree, error);
    if (!tree) {
        CheckRefusal(error, text);
        return 0;
    }
    const std::string saved = registry_standin::detail::FormatTree(*tree);
    FileError again;
    const KeyPtr reloaded = registry_standin::detail::ParseTreeText(saved, again);
    if (!reloaded)
        FuzzFail("a saved tree is refused: line " + std::to_string(again.line) + ": " + again.message);
    if (!SameTree(*tree, *reloaded)) FuzzFail("the tree loaded again is not the one saved");
    if (registry_standin::detail::FormatTree(*reloaded) != saved) FuzzFail("saved again, the text differs");
    return 0;
}
