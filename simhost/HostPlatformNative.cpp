#include "simhost/HostPlatform.h"

#include "platform/registry/RegistryStandIn.h"

#include <fstream>

namespace simhost {

std::FILE* BinaryStdout() { return stdout; }

bool LoadRegistryFile(const std::string& path, std::string& error) {
    if (!std::ifstream(path)) return true;  // a first run: the registry starts empty
    if (registry_standin::LoadFromFile(path)) return true;
    error = "the registry file " + path + " cannot be read";
    return false;
}

bool SaveRegistryFile(const std::string& path, std::string& error) {
    if (registry_standin::SaveToFile(path)) return true;
    error = "the registry file " + path + " cannot be written";
    return false;
}

}  // namespace simhost
