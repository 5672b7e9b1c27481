#include "simhost/FileAccess.h"
#include "simhost/HostPlatform.h"

#include "standin/registry/RegistryStandIn.h"

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

namespace simhost {

std::FILE* BinaryStdout() { return stdout; }

bool LoadRegistryFile(const std::string& path, std::string& error) {
    std::string reason;
    if (KindOfPath(path, reason) == PathKind::Missing) return true;  // a first run: the registry starts empty
    std::string text;
    if (!ReadWholeFile(path, text, reason)) {
        error = "ryn-host: cannot read the registry file " + path + ": " + reason;
        return false;
    }
    registry_standin::FileError refused;
    // A refused text is reported by place, such as "reg.txt:12: " and the message, in the form
    // editors and compilers use.
    if (registry_standin::LoadFromText(text, refused)) return true;
    error = path + ":" + std::to_string(refused.line) + ": " + refused.message;
    return false;
}

bool CheckRegistryFile(const std::string& path, std::string& error) {
    // The save writes a temporary file beside the target and renames it over the
    // target: what it needs is the directory, whatever the file's own mode.
    std::string reason;
    const PathKind kind = KindOfPath(path, reason);
    if (kind != PathKind::Missing && kind != PathKind::File) {
        // For an Unknown kind the reason from KindOfPath is kept; other unsuitable kinds get their
        // standard wording.
        if (kind != PathKind::Unknown) reason = KindReason(kind);
        error = "ryn-host: cannot write the registry file " + path + ": " + reason;
        return false;
    }
    std::string temp = path + ".tmp-XXXXXX";
    errno = 0;
    // mkstemp writes the name it chose over the six X's, so it needs the string's own buffer, and
    // temp then names the file to unlink. Clearing errno first lets the message fall back to EIO
    // if no cause was set.
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "ryn-host: cannot write the registry file " + path + ": " +
                SystemReason(errno != 0 ? errno : EIO);
        return false;
    }
    close(fd);
    unlink(temp.c_str());
    return true;
}

bool SaveRegistryFile(const std::string& path, std::string& error) {
    std::string reason;
    if (registry_standin::SaveToFile(path, &reason)) return true;
    error = "ryn-host: cannot write the registry file " + path + ": " + reason;
    return false;
}

}  // namespace simhost
