// The native build has no window: ryn-host refuses --window before anything runs.
#include "simhost/runner/ExitCodes.h"
#include "simhost/runner/WindowSession.h"

namespace simhost {

bool WindowAvailable() { return false; }

int RunWindowSession(SimHost&, SessionPlayer&, const SessionScript&, const WindowRequest&,
                     std::string& error) {
    error = "this build has no window";
    return kExitRefused;
}

}  // namespace simhost
