// A file replaced whole or not at all, for every file written from finished contents: the
// stand-in registry's file and the stand-in host's pictures, in every build. It knows
// neither of them, so each takes it from here and neither reaches into the other's folder.
#pragma once

#include <cstddef>
#include <string>

namespace atomic_file {

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so the file is either the old one or the new one whole. A symbolic link is
// followed: the file it names is replaced. The new file keeps the old one's mode; a file
// that did not exist gets the mode of any new file (0666 less the umask). On failure the
// old file is left as it was, the temporary one is removed, and `reason` (when given) is
// the system's word for it.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* reason);

// What the write would need: the folder takes a new file (one is created and removed
// again) and the target is a regular file or missing. False with the reason when not.
bool CanWriteAtomically(const std::string& path, std::string* reason);

// Fault injection for tests: from now on, every write of a file's contents stops after
// `bytes` bytes with `error` (an errno value, as a full disk gives ENOSPC); 0 as `error`
// ends it.
void FailWritesAfter(std::size_t bytes, int error);

}  // namespace atomic_file
