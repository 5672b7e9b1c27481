// What the runner does differently on Windows and natively (one file each).
#pragma once

#include <cstdio>
#include <string>

namespace simhost {

// stdout without line-end translation, so that the journal is the same bytes.
std::FILE* BinaryStdout();

// --registry FILE: the session's registry is loaded from FILE (when it exists) and
// saved to it at the end, in the stand-in registry's file format in both builds:
// natively into the stand-in, on Windows into a key of the process's own that stands
// in for HKEY_CURRENT_USER while the session runs (the user's own registry is left
// alone). `error` is a whole message line.
//
// Refuses a directory, FIFO or device, an unreadable file, and a malformed one
// ("FILE:LINE: what is wrong"). The save replaces the file whole (AtomicFile.h), so the
// runner checks it as it checks the pictures (CheckReplaceable).
bool LoadRegistryFile(const std::string& path, std::string& error);
bool SaveRegistryFile(const std::string& path, std::string& error);

}  // namespace simhost
