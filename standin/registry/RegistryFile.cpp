// The stand-in registry's file on disk, replaced atomically (the text is RegistryText.cpp's).
#include "standin/registry/RegistryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace registry_standin::detail {

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* reason) {
    // The first failure's errno, before cleaning up can change it.
    int failure = 0;
    const auto check = [&failure](bool done) {
        if (!done && failure == 0) failure = errno != 0 ? errno : EIO;
        return done;
    };
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (!check(fd >= 0)) {
        if (reason != nullptr) *reason = std::strerror(failure);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            ok = check(false);
        }
    }
    // The data must be on disk before the rename makes it the file.
    ok = ok && check(fsync(fd) == 0);
    ok = check(close(fd) == 0) && ok;
    ok = ok && check(std::rename(temp.c_str(), path.c_str()) == 0);
    if (!ok) {
        unlink(temp.c_str());
        if (reason != nullptr) *reason = std::strerror(failure);
        return false;
    }
    // Make the rename itself durable.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

}  // namespace registry_standin::detail
