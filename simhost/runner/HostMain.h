// ryn-host's whole program: arguments, the session script, the journal, the
// picture and the stand-in registry file. The two mains (linked plug-in natively,
// RynLib.dll's SimHostMain on Windows) differ only in how they find Startup.
#pragma once

#include "simhost/runner/ExitCodes.h"
#include "simhost/session/SessionPlayer.h"

#include <functional>
#include <string>

namespace simhost {

// The project's version, which OrdinateMarker.dll's version resource carries too.
inline constexpr char kVersion[] = OM_VERSION;

// Asked once the script has been read and understood; nothing (and a message in
// `error`) when the plug-in cannot be had.
using StartupProvider = std::function<StartupFunction(std::string& error)>;

// The journal's last line: "session: done", with the count of contract misuse if any.
std::string SessionDoneNote(const SimHost& host);

int RunHost(int argc, char** argv, const StartupProvider& provider);

// RunHost for a program's main: an exception that escapes it is reported on stderr and
// ends the run with kExitFailure, never silently and never as a crash.
int RunHostReportingErrors(int argc, char** argv, const StartupProvider& provider) noexcept;

}  // namespace simhost
