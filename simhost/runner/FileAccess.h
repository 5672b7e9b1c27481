// The runner's files, checked before a session runs, with the system's reason
// (or what the path names instead of a file) when one cannot be used.
#pragma once

#include <string>

namespace simhost {

enum class PathKind { Missing, File, Directory, Fifo, Device, Socket, Other, Unknown };

// What the path names. Unknown when it cannot be told; `reason` then says why.
PathKind KindOfPath(const std::string& path, std::string& reason);
// "it is a directory", ... for kinds that are no regular file.
std::string KindReason(PathKind kind);

// The whole of a regular file. A directory, FIFO or device is refused without
// opening it (a FIFO would block), so is a missing or unreadable file.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);

// Whether the file can be written once the session has run, leaving everything
// as it was: an existing file is opened for appending and closed (not truncated),
// a new one is created and removed again. FIFOs and devices (/dev/null) are
// accepted when writable; a directory is refused.
bool CheckWritable(const std::string& path, std::string& reason);

// Whether ReplaceWholeFile will be able to write once the session has run, leaving
// everything as it was: a regular file or a new one needs a folder that takes the
// temporary file (one is created and removed again); FIFOs and devices are accepted when
// writable; a directory is refused.
bool CheckReplaceable(const std::string& path, std::string& reason);

// The file's new contents, written whole, in place.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& reason);
// The same, whole or not at all: a regular file (or a new one) is replaced through a
// temporary file beside it and keeps its mode (AtomicFile.h); a FIFO or a device is
// written in place.
bool ReplaceWholeFile(const std::string& path, const std::string& text, std::string& reason);

// The path's last name, after its last slash or backslash.
std::string BaseName(const std::string& path);

// The system's word for an errno value.
std::string SystemReason(int error);

}  // namespace simhost
