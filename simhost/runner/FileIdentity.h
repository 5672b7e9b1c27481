// Which file a path names, as the system knows it, so that two spellings of one file
// (a/../x, a symbolic link, a hard link) compare the same. The runner gives each file one
// role at most.
#pragma once

#include <cstdint>
#include <string>

namespace simhost {

struct FileIdentity {
    enum class Kind {
        Shared,   // a device, FIFO or directory: no contents of the run's own to lose
        File,     // an existing regular file: its volume and file index
        New,      // no file yet: its folder's volume and index, and its name there
        Unknown,  // the folder cannot be told either: the path made absolute and normal
    };
    Kind kind = Kind::Unknown;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::string name;  // New: as the system compares names (Windows: in upper case); Unknown: the path
};

// Nothing is opened for reading or writing, nothing created.
FileIdentity IdentityOf(const std::string& path);

// Whether the two name one file that cannot serve two roles; Shared ones never do.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace simhost
