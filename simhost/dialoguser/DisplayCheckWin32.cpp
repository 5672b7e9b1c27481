#include "simhost/dialoguser/DisplayCheck.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

std::string NoDisplayReason() {
    // A top-level window, never shown: Wine refuses one when it has no display driver
    // (message-only windows it makes without one).
    HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (probe != nullptr) {
        DestroyWindow(probe);
        return {};
    }
    const DWORD error = GetLastError();
    if (UnderWine()) return "DISPLAY is not set or the X server cannot be reached";
    return "Windows makes no window here, error " + std::to_string(error);
}
