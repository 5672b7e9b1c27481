// What a test program cannot do as a WebAssembly module under Node.js (the wasm build).
// A test that needs one of these skips itself there with the reason, never silently:
//     OM_SKIP_UNDER_NODE(under_node::kNoFork);
#pragma once

#include <gtest/gtest.h>

namespace under_node {

inline constexpr char kNoFork[] = "a WebAssembly module cannot fork: the test runs a part in a child process";
inline constexpr char kNoCapture[] =
    "GoogleTest cannot capture stdout or stderr there (emscripten has no dup): the test reads what the run "
    "printed";
inline constexpr char kNoMount[] = "a module cannot mount a file system: the test fills a small tmpfs";
inline constexpr char kOwnUmask[] =
    "a module's umask is its own: the files Node creates for it get the Node process's umask";

}  // namespace under_node

#if defined(__EMSCRIPTEN__)
#define OM_SKIP_UNDER_NODE(reason) GTEST_SKIP() << "not under Node.js: " << (reason)
#else
#define OM_SKIP_UNDER_NODE(reason) static_cast<void>(0)
#endif
