/*
 * Classifies what a path names, then reads, probes or writes it according to that kind, reporting
 * failures as a false result with a reason. KindOfPath comes first in the read, the probes and
 * ReplaceWholeFile, so special files are sorted out before a call that could block on them or
 * replace them. The probes test the same route the later write takes: in place for streams,
 * through the atomic writer for regular and new files. Errno is cleared before the system calls
 * whose failure is reported, so that a stale value is not taken for the cause.
 */
#include "simhost/runner/FileAccess.h"

#include "simhost/runner/FileIdentity.h"
#include "standin/atomicfile/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace simhost {
namespace {

#if defined(_WIN32)
// Keeps the Windows C runtime from translating line endings; other systems make no such
// distinction, hence 0 there.
constexpr int kBinary = O_BINARY;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;  // the C runtime takes no other bits
bool Writable(const std::string& path) { return _access(path.c_str(), 2) == 0; }
#else
constexpr int kBinary = 0;
// The process's umask still takes bits away from this, so 0666 under umask 022 creates a file with
// mode 0644.
constexpr int kNewFileMode = 0666;
bool Writable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }
#endif

// errno, or EIO when the failing call left none.
int LastError() { return errno != 0 ? errno : EIO; }

// What holds no contents of its own to lose is written in place, as a stream.
bool WrittenInPlace(PathKind kind) {
    return kind == PathKind::Fifo || kind == PathKind::Device || kind == PathKind::Socket ||
           kind == PathKind::Other;
}

}  // namespace

std::string SystemReason(int error) { return std::strerror(error); }

PathKind KindOfPath(const std::string& path, std::string& reason) {
    struct stat status;
    errno = 0;
    if (stat(path.c_str(), &status) != 0) {
#if defined(_WIN32)
        // The C runtime's stat knows no devices (NUL); their handle's type tells them.
        if (errno == ENOENT && IdentityOf(path).kind == FileIdentity::Kind::Shared) return PathKind::Device;
#endif
        // A missing path is an answer and not an error, so `reason` stays untouched and callers
        // that refuse it supply their own.
        if (errno == ENOENT) return PathKind::Missing;
        reason = SystemReason(LastError());
        return PathKind::Unknown;
    }
    const auto mode = status.st_mode;
    if (S_ISREG(mode)) return PathKind::File;
    if (S_ISDIR(mode)) return PathKind::Directory;
    if (S_ISCHR(mode)) return PathKind::Device;
#if defined(S_ISFIFO)
    if (S_ISFIFO(mode)) return PathKind::Fifo;
#endif
#if defined(S_ISBLK)
    if (S_ISBLK(mode)) return PathKind::Device;
#endif
#if defined(S_ISSOCK)
    if (S_ISSOCK(mode)) return PathKind::Socket;
#endif
    return PathKind::Other;
}

std::string KindReason(PathKind kind) {
    switch (kind) {
        case PathKind::Directory:
            return "it is a directory";
        case PathKind::Fifo:
            return "it is a FIFO";
        case PathKind::Device:
            return "it is a device";
        case PathKind::Socket:
            return "it is a socket";
        default:
            return "it is not a regular file";
    }
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason) {
    const PathKind kind = KindOfPath(path, reason);
    if (kind == PathKind::Missing) reason = SystemReason(ENOENT);
    if (kind == PathKind::Missing || kind == PathKind::Unknown) return false;
    if (kind != PathKind::File) {
        reason = KindReason(kind);
        return false;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        reason = SystemReason(LastError());
        return false;
    }
    text.clear();
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, and ferror tells the two apart.
    // The reason is taken before fclose, which may change errno. After a failed read `text` holds
    // the part read so far.
    const bool failed = std::ferror(file) != 0;
    if (failed) reason = SystemReason(LastError());
    std::fclose(file);
    return !failed;
}

bool CheckWritable(const std::string& path, std::string& reason) {
    const PathKind kind = KindOfPath(path, reason);
    if (kind == PathKind::Unknown) return false;
    if (kind == PathKind::Directory) {
        reason = KindReason(kind);
        return false;
    }
    errno = 0;
    if (kind == PathKind::File) {
        // Without O_CREAT, a file that vanished since the kind was told makes this fail and is not
        // created anew.
        const int fd = open(path.c_str(), O_WRONLY | O_APPEND | kBinary);
        if (fd < 0) {
            reason = SystemReason(LastError());
            return false;
        }
        close(fd);
        return true;
    }
    if (kind != PathKind::Missing) {
        // Opening a FIFO for writing would wait for a reader.
        if (Writable(path)) return true;
        reason = SystemReason(LastError());
        return false;
    }
    // O_EXCL makes the open fail if something appeared under this name since the kind was told, so
    // the remove below deletes the file created here and not someone else's.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kBinary, kNewFileMode);
    if (fd < 0) {
        reason = SystemReason(LastError());
        return false;
    }
    close(fd);
    std::remove(path.c_str());
    return true;
}

bool CheckReplaceable(const std::string& path, std::string& reason) {
    const PathKind kind = KindOfPath(path, reason);
    // Streams are written in place later, so they get the in-place probe, which also turns down
    // directories and paths whose kind cannot be told.
    if (kind != PathKind::File && kind != PathKind::Missing) return CheckWritable(path, reason);
    return atomic_file::CanWriteAtomically(path, &reason);
}

bool ReplaceWholeFile(const std::string& path, const std::string& text, std::string& reason) {
    std::string unknown;
    // Moving a temporary file over a FIFO or device would put a regular file in its place.
    // Directories and unknown kinds go on to the atomic writer, whose own reason is reported, so
    // the one in `unknown` is dropped.
    if (WrittenInPlace(KindOfPath(path, unknown))) return WriteWholeFile(path, text, reason);
    return atomic_file::WriteFileAtomically(path, text, &reason);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // "out/run.svg" gives "run.svg", a path without a slash is returned whole, and one ending in a
    // slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& reason) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        reason = SystemReason(LastError());
        return false;
    }
    // fwrite may leave data in the stream's buffer, so a full count does not yet mean that the
    // system took it.
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (!written) reason = SystemReason(LastError());
    errno = 0;
    // fclose flushes the rest, so a full disk may show up here first. It stands before the && so
    // that the file is closed even after a failed write, whose earlier reason is then kept.
    if (std::fclose(file) != 0 && written) {
        reason = SystemReason(LastError());
        written = false;
    }
    return written;
}

}  // namespace simhost
