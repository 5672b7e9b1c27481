// Opens the settings dialog as the origin step does and keeps it on screen, for
// scripts/screenshot-dialog.sh. Usage:
//   om_show_settings_dialog <marker-file> <seconds> [<mIsCurLayer> <mLayer>]
// Once the dialog is shown, writes "x y width height" of its window to the marker file
// (relative to the working directory); closes it after the given seconds.
#include "settings/OrdinateMarkerDlg.h"
#include "tests/support/TestRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gMarker;
int gTicksLeft = 0;
HWND gDialog = nullptr;

BOOL CALLBACK FindDialog(HWND window, LPARAM) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window)) {
        gDialog = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (gDialog == nullptr) {
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, 0);
        if (gDialog == nullptr) return;
        RECT r{};
        GetWindowRect(gDialog, &r);
        if (FILE* out = std::fopen(gMarker.c_str(), "w")) {
            std::fprintf(out, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
            std::fclose(out);
        }
    }
    if (--gTicksLeft == 0) PostMessageW(gDialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s <marker-file> <seconds> [<mIsCurLayer> <mLayer>]\n", argv[0]);
        return 2;
    }
    gMarker = argv[1];
    gTicksLeft = std::atoi(argv[2]) * 10;
    DeletePluginKey();
    if (argc == 5) {
        SetPluginValue("mIsCurLayer", argv[3]);
        SetPluginValue("mLayer", argv[4]);
    }
    SetTimer(nullptr, 0, 100, Tick);
    ModuleResourceScope resources;
    OrdinateMarkerDlg dialog;
    const INT_PTR result = dialog.DoModal();
    DeletePluginKey();
    return result == IDCANCEL ? 0 : 1;
}
