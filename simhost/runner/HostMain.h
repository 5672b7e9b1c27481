// ryn-host's whole program: arguments, the session script, the journal, the
// picture and the stand-in registry file. The two mains (linked plug-in natively,
// RynLib.dll's SimHostMain on Windows) differ only in how they find Startup.
#pragma once

#include "simhost/runner/ExitCodes.h"
#include "simhost/session/SessionPlayer.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

// The project's version, which OrdinateMarker.dll's version resource carries too.
inline constexpr char kVersion[] = OM_VERSION;

// Asked once the script has been read and understood; nothing (and a message in
// `error`) when the plug-in cannot be had.
using StartupProvider = std::function<StartupFunction(std::string& error)>;

// A session made ready before anything runs, as ryn-host and the page do it. Its lines,
// the refused ones in `errors` as shown ("SESSION:LINE: ..."), one each:
SessionScript ParseSessionText(const std::string& sessionPath, std::string_view text,
                               std::vector<std::string>& errors);
// Then each "drawing FILE" line's file, beside the session, read into its step (named by
// its file's name); `mayRead` may refuse a path first (saying why itself). False at the
// first that cannot be used, the reader's message in `error`; its warnings in `warnings`.
bool ReadSessionDrawings(SessionScript& script, const std::string& sessionPath, std::string& error,
                         std::vector<std::string>& warnings,
                         const std::function<bool(const std::string& path)>& mayRead = nullptr);

// The journal's last line: "session: done", with the count of contract misuse if any.
std::string SessionDoneNote(const SimHost& host);

int RunHost(int argc, char** argv, const StartupProvider& provider);

// RunHost for a program's main: an exception that escapes it is reported on stderr and
// ends the run with kExitFailure, never silently and never as a crash.
int RunHostReportingErrors(int argc, char** argv, const StartupProvider& provider) noexcept;

}  // namespace simhost
