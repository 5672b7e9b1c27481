// Without a loader the plug-in's resources are the compiled .res file, embedded at
// build time; the "program" around it carries none.
#include "platform/dialog/ResourceLookup.h"
#include "standin/resources/ResFile.h"

#include <cstddef>

// Written by the build from the windres output of the plug-in's resource script.
extern const unsigned char kPluginModuleRes[];
extern const std::size_t kPluginModuleResSize;

namespace {

struct ResourceImage {
    const unsigned char* data;
    std::size_t size;
};

const ResourceImage kPluginImage{kPluginModuleRes, kPluginModuleResSize};
const ResourceImage kProcessImage{nullptr, 0};

}  // namespace

ResourceModule PluginResourceModule() { return &kPluginImage; }

ResourceModule ProcessResourceModule() { return &kProcessImage; }

std::optional<std::vector<unsigned char>> FindModuleResource(ResourceModule module, int type, int id) {
    const auto* image = static_cast<const ResourceImage*>(module);
    if (image == nullptr || image->data == nullptr) return std::nullopt;
    const std::optional<ResEntry> entry = FindResEntry(image->data, image->size, type, id);
    if (!entry) return std::nullopt;
    return std::vector<unsigned char>(entry->data, entry->data + entry->size);
}
