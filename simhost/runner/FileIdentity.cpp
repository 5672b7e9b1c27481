/*
 * Turns a path into a comparable identity by asking the system about the entry, then about its
 * folder if the entry does not exist, and falling back to the normalized path text if neither
 * answers. The kind records which of these succeeded, and SameFile uses it to decide which fields
 * count. An identity is a snapshot: once a New file is created, the same path yields a File
 * identity that no longer equals the earlier one.
 */
#include "simhost/runner/FileIdentity.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace simhost {
namespace {

using Kind = FileIdentity::Kind;

// The path as the process would reach it, when not even its folder can be told.
FileIdentity ByPath(const std::string& path) {
    FileIdentity identity;
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    // This works on the text alone, so "a/../x" and "x" come out equal but symbolic links are not
    // followed. The kind stays at its default, Unknown.
    identity.name = failed ? path : absolute.lexically_normal().string();
    return identity;
}

#if defined(_WIN32)
// Names compare as the file system does, without regard to case.
std::string Folded(std::string name) {
    if (!name.empty()) CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
    return name;
}

// Opens the entry for no access at all (attributes only), as a folder too.
bool EntryIdentity(const std::string& path, FileIdentity& identity, bool& directory, DWORD& error) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a directory, which NewFileIdentity
    // relies on for the folder. Sharing everything keeps this handle from blocking others that use
    // the file.
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    const bool known = disk && GetFileInformationByHandle(handle, &info);
    // Read before CloseHandle, which could overwrite the last error.
    error = known ? ERROR_SUCCESS : GetLastError();
    CloseHandle(handle);
    if (!disk) {  // NUL, CON, a pipe
        identity.kind = Kind::Shared;
        directory = false;
        return true;
    }
    if (!known) return false;
    directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    identity.kind = directory ? Kind::Shared : Kind::File;
    identity.volume = info.dwVolumeSerialNumber;
    // Joins the two 32-bit halves: high 1 and low 2 give 4294967298.
    identity.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

FileIdentity NewFileIdentity(const std::string& path) {
    char full[MAX_PATH * 4];
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    // A length of at least the buffer's size means the path did not fit, and a null name means it
    // ends in a separator and so names no file.
    if (length == 0 || length >= sizeof full || name == nullptr || *name == '\0') return ByPath(path);
    const std::string fileName = name;
    std::string folder(full, static_cast<size_t>(name - full));
    // "C:\jobs\" loses its trailing backslash, but "C:\" keeps it, since "C:" alone means the
    // current folder on that drive.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':') folder.pop_back();
    FileIdentity identity;
    bool directory = false;
    DWORD error = ERROR_SUCCESS;
    if (!EntryIdentity(folder, identity, directory, error) || !directory) return ByPath(path);
    // EntryIdentity has filled in the folder's volume and index and marked it Shared; the kind
    // must be changed or SameFile would let two new files of one name pass as distinct.
    identity.kind = Kind::New;
    identity.name = Folded(fileName);
    return identity;
}
#endif

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
#if defined(_WIN32)
    FileIdentity identity;
    bool directory = false;
    DWORD error = ERROR_SUCCESS;
    if (EntryIdentity(path, identity, directory, error)) return identity;
    // This error means that the last name alone is missing; a missing folder reports a different
    // one and ends in the comparison by path.
    if (error == ERROR_FILE_NOT_FOUND) return NewFileIdentity(path);
    FileIdentity unknown = ByPath(path);
    unknown.name = Folded(unknown.name);
    return unknown;
#else
    struct stat status;
    FileIdentity identity;
    errno = 0;
    if (stat(path.c_str(), &status) == 0) {
        identity.kind = S_ISREG(status.st_mode) ? Kind::File : Kind::Shared;
        identity.volume = static_cast<std::uint64_t>(status.st_dev);
        identity.index = static_cast<std::uint64_t>(status.st_ino);
        return identity;
    }
    if (errno != ENOENT) return ByPath(path);
    // A new file is the same as another new one of its folder and name.
    const size_t slash = path.rfind('/');
    // "out/j.txt" gives the folder "out", "/j.txt" gives "/" and not an empty string, and a bare
    // name gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    identity.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (identity.name.empty() || stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return ByPath(path);
    identity.kind = Kind::New;
    identity.volume = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    return identity;
#endif
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.kind != b.kind || a.kind == Kind::Shared) return false;
    if (a.kind == Kind::Unknown) return a.name == b.name;
    // File identities leave the name empty, so volume and index decide and hard links match; for
    // New ones these are the folder's, and the name tells its files apart.
    return a.volume == b.volume && a.index == b.index && a.name == b.name;
}

}  // namespace simhost
