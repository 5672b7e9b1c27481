/*
 * Converts between the registry's file text and a flat list of keys, with the key tree as the step
 * between in both directions. Parsing builds the tree and flattens it; formatting rebuilds a tree
 * and prints that, so both share the rules of the tree's own reader and writer.
 */
#include "standin/registry/RegistryImage.h"

#include "standin/registry/RegistryFile.h"

namespace registry_file {
namespace {

using registry_standin::detail::Key;
using registry_standin::detail::KeyPtr;

// Adds the key before its subkeys, so the root comes first, with an empty path.
void Collect(const Key& key, Image& image) {
    ImageKey out{key.path, {}};
    for (const auto& [name, value] : key.values)
        out.values.push_back({value.name, value.type, std::string(value.data.begin(), value.data.end())});
    image.push_back(std::move(out));
    for (const auto& [name, child] : key.subkeys) Collect(*child, image);
}

}  // namespace

bool ParseImage(std::string_view text, Image& image, ParseError& error) {
    registry_standin::FileError refused;
    const KeyPtr root = registry_standin::detail::ParseTreeText(text, refused);
    if (!root) {
        error = {refused.line, refused.message};
        return false;
    }
    // Only now is the caller's image touched; a refused text leaves it as it was.
    image.clear();
    Collect(*root, image);
    return true;
}

std::string FormatImage(const Image& image) {
    const KeyPtr root = std::make_shared<Key>();
    for (const ImageKey& key : image) {
        std::string problem;
        // Makes missing parents too, so the image need not list them first.
        const KeyPtr target = registry_standin::detail::MakeKey(root, key.path, problem);
        if (!target) continue;  // a name no registry holds
        for (const ImageValue& value : key.values) {
            target->values.insert_or_assign(
                value.name,
                registry_standin::detail::Value{value.name, value.type,
                                                std::vector<BYTE>(value.data.begin(), value.data.end())});
        }
    }
    return registry_standin::detail::FormatTree(*root);
}

}  // namespace registry_file
