#include "simhost/runner/FileAccess.h"
#include "simhost/runner/HostPlatform.h"

#include "standin/registry/RegistryStandIn.h"

namespace simhost {

std::FILE* BinaryStdout() { return stdout; }

bool LoadRegistryFile(const std::string& path, std::string& error) {
    std::string reason;
    if (KindOfPath(path, reason) == PathKind::Missing) return true;  // a first run: the registry starts empty
    std::string text;
    // Whatever is not missing goes on to the read, so a file that exists but cannot be read ends
    // in an error, not in an empty registry.
    if (!ReadWholeFile(path, text, reason)) {
        error = "ryn-host: cannot read the registry file " + path + ": " + reason;
        return false;
    }
    registry_standin::FileError refused;
    if (registry_standin::LoadFromText(text, refused)) return true;
    error = path + ":" + std::to_string(refused.line) + ": " + refused.message;
    return false;
}

bool SaveRegistryFile(const std::string& path, std::string& error) {
    std::string reason;
    if (registry_standin::SaveToFile(path, &reason)) return true;
    error = "ryn-host: cannot write the registry file " + path + ": " + reason;
    return false;
}

}  // namespace simhost
