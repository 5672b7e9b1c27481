// A plug-in-like DLL for the module test: the settings dialog opened from inside a
// module that is not the program, with or without its own resources made current.
#include "settings/OrdinateMarkerDlg.h"

extern "C" __declspec(dllexport) int OpenSettingsDialog(int ownResources) {
    try {
        if (ownResources != 0) {
            ModuleResourceScope resources;
            OrdinateMarkerDlg dialog;
            return static_cast<int>(dialog.DoModal());
        }
        OrdinateMarkerDlg dialog;
        return static_cast<int>(dialog.DoModal());
    } catch (...) {
        return -2;
    }
}
