// ryn-host's whole program: arguments, the session script, the journal, the
// picture and the stand-in registry file. The two mains (linked plug-in natively,
// RynLib.dll's SimHostMain on Windows) differ only in how they find Startup.
#pragma once

#include "simhost/SessionPlayer.h"

#include <functional>
#include <string>

namespace simhost {

// The project's version, which OrdinateMarker.dll's version resource carries too.
inline constexpr char kVersion[] = OM_VERSION;

// Exit codes of ryn-host.
enum : int {
    kExitOk = 0,
    kExitFailure = 1,         // the plug-in, a file or the registry failed
    kExitRefused = 2,         // bad arguments, or a session line not understood
    kExitContractMisuse = 3,  // the session ran, but the host saw contract misuse
};

// Asked once the script has been read and understood; nothing (and a message in
// `error`) when the plug-in cannot be had.
using StartupProvider = std::function<StartupFunction(std::string& error)>;

int RunHost(int argc, char** argv, const StartupProvider& provider);

// RunHost for a program's main: an exception that escapes it is reported on stderr and
// ends the run with kExitFailure, never silently and never as a crash.
int RunHostReportingErrors(int argc, char** argv, const StartupProvider& provider) noexcept;

}  // namespace simhost
