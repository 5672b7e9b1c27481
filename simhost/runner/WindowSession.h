// ryn-host --window: the stand-in host as a window that a person uses with the mouse
// (Windows build). The session given is played first, then the person goes on; what
// the person does can be recorded as a session script for the scripted runner.
// The runner's side of the window: window/ implements it for each build, so that the
// runner never includes window/.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"

#include <string>

namespace simhost {

struct WindowRequest {
    std::string sessionPath;  // empty when none was given
    std::string sessionText;  // its bytes, as read
    std::string recordPath;   // --record FILE; empty: nothing is recorded
};

// False in the native build, which has no window.
bool WindowAvailable();

// Shows the window, plays the script in it, then hands the person's input to the host
// until the window is closed. Answers an exit code of ryn-host (ExitCodes.h): 0, or 1
// when the window or the record cannot be made or written, or 2 when the script leaves
// dialog actions that no dialog took (the person's own dialog would get them in a
// replay); `error` says why.
int RunWindowSession(SimHost& host, SessionPlayer& player, const SessionScript& script,
                     const WindowRequest& request, std::string& error);

}  // namespace simhost
