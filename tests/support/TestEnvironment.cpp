/*
 * On Windows, gives the process a private key in place of HKEY_CURRENT_USER; elsewhere it only
 * reports ready. The constructor does not throw when a system check or call fails but leaves the
 * ready flag false, so the caller must ask Ready() before running tests.
 */
#include "tests/support/TestEnvironment.h"

#if defined(_WIN32)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT kKoreanCodePage = 949;

bool IsKoreanWindows() {
    if (GetACP() == kKoreanCodePage && GetOEMCP() == kKoreanCodePage) return true;
    std::fprintf(stderr,
                 "The ANSI code page is %u and the OEM code page %u, not 949: the tests need the Korean\n"
                 "Windows the plug-in runs on (under Wine: the ko_KR locale that cmake/wine-run.sh sets).\n",
                 GetACP(), GetOEMCP());
    return false;
}

}  // namespace

// HKCU\Software\OrdinateMarkerTests\<pid> in place of HKEY_CURRENT_USER for the whole
// process, made empty first and deleted at the end.
struct TestEnvironment::State {
    std::string path = "Software\\OrdinateMarkerTests\\" + std::to_string(GetCurrentProcessId());
    HKEY key = nullptr;
    bool ready = false;
};

TestEnvironment::TestEnvironment() : state_(std::make_unique<State>()) {
    if (!IsKoreanWindows()) return;
    // Clears what an earlier process with the same id may have left; usually there is nothing, so
    // the result is ignored.
    RegDeleteTreeA(HKEY_CURRENT_USER, state_->path.c_str());
    if (RegCreateKeyExA(HKEY_CURRENT_USER, state_->path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &state_->key, nullptr) != ERROR_SUCCESS ||
        RegOverridePredefKey(HKEY_CURRENT_USER, state_->key) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot give the test program an HKEY_CURRENT_USER of its own\n");
        return;
    }
    state_->ready = true;
}

TestEnvironment::~TestEnvironment() {
    // Null when the constructor stopped before it had a key, so there is nothing to undo.
    if (state_->key == nullptr) return;
    // The override must go first, or the delete below would look for the path inside the private
    // key.
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(state_->key);
    RegDeleteTreeA(HKEY_CURRENT_USER, state_->path.c_str());
}

#else

struct TestEnvironment::State {
    bool ready = true;
};

TestEnvironment::TestEnvironment() : state_(std::make_unique<State>()) {}

TestEnvironment::~TestEnvironment() = default;

#endif

bool TestEnvironment::Ready() const { return state_->ready; }
