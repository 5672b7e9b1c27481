// The plug-in's module is the image this code is linked into; GetModuleHandle(NULL)
// would be the host program.
#include "platform/dialog/ResourceLookup.h"
#include "platform/dialog/WindowTypes.h"

#include <cstring>

// Tells the plug-in's module, found through the image base symbol the linker supplies, from the
// process's main module, and reads a resource out of whichever module is passed in.
extern "C" IMAGE_DOS_HEADER __ImageBase;

ResourceModule PluginResourceModule() { return &__ImageBase; }

ResourceModule ProcessResourceModule() { return GetModuleHandleW(nullptr); }

std::optional<std::vector<unsigned char>> FindModuleResource(ResourceModule module, int type, int id) {
    HMODULE handle = static_cast<HMODULE>(const_cast<void*>(module));
    HRSRC info = FindResourceW(handle, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (info == nullptr) return std::nullopt;
    HGLOBAL loaded = LoadResource(handle, info);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Copied, because the locked pointer refers to memory of the module and would dangle once it
    // is unloaded.
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(handle, info));
}
