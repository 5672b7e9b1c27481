#include "simhost/HostPlatform.h"

#include <fcntl.h>
#include <io.h>

namespace simhost {

std::FILE* BinaryStdout() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
}

// The registry of Windows keeps itself; nothing to load, check or save.
bool LoadRegistryFile(const std::string&, std::string&) { return true; }
bool CheckRegistryFile(const std::string&, std::string&) { return true; }
bool SaveRegistryFile(const std::string&, std::string&) { return true; }

}  // namespace simhost
