/*
 * Replaces a file by writing a uniquely named neighbour and renaming it over the target. The steps
 * run in a fixed order: create, write, flush, close, rename. One Failure object passes through
 * them and keeps the errno of the first that fails, whatever the cleanup does to errno afterwards.
 * The writability check shares the first step: it creates such a neighbour and removes it again.
 * Thin wrappers give the Windows and POSIX calls one shape.
 */
#include "standin/atomicfile/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace atomic_file {
namespace {

std::atomic<std::size_t> gFailAfter{0};
std::atomic<int> gFailError{0};

#if defined(_WIN32)
// Binary mode keeps the bytes as given; text mode would write "\n" as "\r\n".
constexpr int kCreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int kNewFileMode = _S_IREAD | _S_IWRITE;
int OpenFile(const char* path, int flags, int mode) { return _open(path, flags, mode); }
int WriteSome(int fd, const char* data, std::size_t size) {
    // _write takes an unsigned count and returns an int, so one call gets at most 0x40000000
    // bytes; the loop in WriteAll sends the rest.
    return _write(fd, data, static_cast<unsigned>(size > 0x40000000 ? 0x40000000 : size));
}
int Flush(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
int ProcessId() { return _getpid(); }
#else
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr int kNewFileMode = 0666;  // less the umask, as for any new file
int OpenFile(const char* path, int flags, int mode) { return open(path, flags, mode); }
ssize_t WriteSome(int fd, const char* data, std::size_t size) { return write(fd, data, size); }
int Flush(int fd) { return fsync(fd); }
int CloseFile(int fd) { return close(fd); }
int ProcessId() { return static_cast<int>(getpid()); }

// The file a symbolic link names; the path itself otherwise (a dangling link is replaced).
std::string Followed(const std::string& path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string followed = real;
    std::free(real);
    return followed;
}
#endif

// The first failure's errno, before cleaning up can change it.
class Failure {
public:
    // Passes `done` through so that calls can be chained with &&. Only the first failure is
    // stored; one that left errno at 0 counts as EIO, so a failure never looks like success.
    bool Check(bool done) {
        if (!done && error_ == 0) error_ = errno != 0 ? errno : EIO;
        return done;
    }
    bool Report(std::string* reason, const char* context = "") const {
        if (reason != nullptr) *reason = context + std::string(std::strerror(error_));
        return false;
    }

private:
    int error_ = 0;
};

// Said before the system's reason when the target exists but its folder takes no new
// file (/proc/version): the reason alone would seem to be about the target.
const char* TemporaryContext(const std::string& target) {
    struct stat status;
    return stat(target.c_str(), &status) == 0 ? "its folder takes no new file: " : "";
}

// A new file beside `target`, created by this call alone; -1 when none can be.
int CreateTemporary(const std::string& target, std::string& temp, Failure& failure) {
    // The process number separates running processes, the counter the calls within one. For
    // "a.txt" in process 12 the names run a.txt.tmp-12-0, a.txt.tmp-12-1 and so on.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + ".tmp-" + std::to_string(ProcessId()) + "-" + std::to_string(counter++);
        errno = 0;
        const int fd = OpenFile(temp.c_str(), kCreateFlags, kNewFileMode);
        // Only a name already taken is worth another try; any other error, such as a missing
        // folder, ends the search.
        if (fd >= 0 || errno != EEXIST) {
            failure.Check(fd >= 0);
            return fd;
        }
    }
    failure.Check(false);
    return -1;
}

// Loops because a write may take only part of the data, and repeats one interrupted by a signal
// (EINTR). With an injected limit of 4, a text of 10 bytes really writes 4 and then fails; a text
// of 4 bytes or fewer succeeds.
bool WriteAll(int fd, const std::string& text, Failure& failure) {
    std::size_t size = text.size();
    const int injected = gFailError.load();
    if (injected != 0 && size > gFailAfter.load()) size = gFailAfter.load();
    for (std::size_t done = 0; done < size;) {
        errno = 0;
        const auto n = WriteSome(fd, text.data() + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            return failure.Check(false);
        }
    }
    if (size == text.size()) return true;
    errno = injected;
    return failure.Check(false);
}

#if defined(_WIN32)
std::string WindowsReason(DWORD code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer, hence the LocalFree below.
    FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = text != nullptr ? text : "error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}
#endif

}  // namespace

void FailWritesAfter(std::size_t bytes, int error) {
    // The limit is stored before the error that switches it on, and WriteAll reads them the other
    // way round, so a newly set error is not paired with the earlier limit.
    gFailAfter = bytes;
    gFailError = error;
}

bool CanWriteAtomically(const std::string& path, std::string* reason) {
    Failure failure;
#if defined(_WIN32)
    const std::string& target = path;
    // MoveFileEx does not replace a read-only file.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // No C call has failed here, so errno is set by hand for Check to record.
        errno = EACCES;
        failure.Check(false);
        return failure.Report(reason);
    }
#else
    const std::string target = Followed(path);
#endif
    std::string temp;
    const int fd = CreateTemporary(target, temp, failure);
    if (fd < 0) return failure.Report(reason, TemporaryContext(target));
    CloseFile(fd);
    std::remove(temp.c_str());
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* reason) {
    Failure failure;
#if defined(_WIN32)
    const std::string& target = path;
#else
    // Renaming over a symbolic link would replace the link itself, so the temporary file goes
    // beside the file it names.
    const std::string target = Followed(path);
    struct stat old;
    // `old` is filled in only when stat succeeds, so its mode may be read only when this is true.
    const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
#endif
    std::string temp;
    const int fd = CreateTemporary(target, temp, failure);
    if (fd < 0) return failure.Report(reason, TemporaryContext(target));
    bool ok = WriteAll(fd, text, failure);
#if !defined(_WIN32)
    // The umask has cut the mode given at creation, while fchmod sets it exactly: an old 0600 file
    // stays 0600 instead of becoming, say, 0644.
    if (replacing) ok = ok && failure.Check(fchmod(fd, old.st_mode & 07777) == 0);
#endif
    // The data must be on disk before the rename makes it the file.
    ok = ok && failure.Check(Flush(fd) == 0);
    // The close stands left of && so that it runs after a failure too; otherwise the descriptor
    // would leak.
    ok = failure.Check(CloseFile(fd) == 0) && ok;
#if defined(_WIN32)
    if (ok &&
        !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Fetched before the delete, which can overwrite it. This error is a Windows code, not an
        // errno, so it bypasses `failure`.
        const DWORD error = GetLastError();
        DeleteFileA(temp.c_str());
        if (reason != nullptr) *reason = WindowsReason(error);
        return false;
    }
    if (!ok) {
        DeleteFileA(temp.c_str());
        return failure.Report(reason);
    }
#else
    ok = ok && failure.Check(std::rename(temp.c_str(), target.c_str()) == 0);
    if (!ok) {
        unlink(temp.c_str());
        return failure.Report(reason);
    }
    // Make the rename itself durable.
    const std::size_t slash = target.rfind('/');
    // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so trouble with the folder does not change the result.
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
#endif
    return true;
}

}  // namespace atomic_file
