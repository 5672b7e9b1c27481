// RynLib.dll's runner entry (Windows): ryn-host.exe calls SimHostMain, which loads
// the plug-in beside the program. The plug-in imports its host functions from this
// same DLL, so it talks to the same SimHost.
#include "simhost/runner/HostMain.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

simhost::StartupFunction LoadPlugin(std::string& error) {
    // The program's own directory comes first in the search, so bin\OrdinateMarker.dll.
    HMODULE module = LoadLibraryA("OrdinateMarker.dll");
    if (module == nullptr) {
        error = "cannot load OrdinateMarker.dll (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    FARPROC startup = GetProcAddress(module, "Startup");
    if (startup == nullptr) {
        error = "OrdinateMarker.dll exports no Startup";
        return nullptr;
    }
    return reinterpret_cast<simhost::StartupFunction>(reinterpret_cast<void*>(startup));
}

}  // namespace

extern "C" int SimHostMain(int argc, char** argv) {
    return simhost::RunHostReportingErrors(argc, argv, LoadPlugin);
}
