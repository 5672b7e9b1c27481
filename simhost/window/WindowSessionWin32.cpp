// ryn-host --window in the Windows build: the session played in the host window, then
// the person's input until the window is closed, recorded when asked.
#include "simhost/runner/ExitCodes.h"
#include "simhost/runner/FileAccess.h"
#include "simhost/runner/WindowSession.h"
#include "simhost/window/HostWindow.h"

namespace simhost {

bool WindowAvailable() { return true; }

int RunWindowSession(SimHost& host, SessionPlayer& player, const SessionScript& script,
                     const WindowRequest& request, std::string& error) {
    SessionRecording recording;
    if (!request.recordPath.empty() && !recording.Open(request.recordPath, request.sessionText, error))
        return kExitFailure;
    HostWindow window(host, player, recording);
    if (!window.Create(BaseName(request.sessionPath), error)) return kExitFailure;
    window.Play(script);
    if (player.DialogActionsPending()) {
        // A replay of the record would give them to the person's first dialog.
        error =
            "the session ends with dialog actions that no dialog took; the window cannot keep them for a "
            "dialog of yours";
        return kExitRefused;
    }
    // From here on a dialog that opens is the person's.
    StopDialogActions();
    window.Run();
    if (!recording.Close(error)) return kExitFailure;
    return kExitOk;
}

}  // namespace simhost
