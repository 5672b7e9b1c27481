// Watches the person's settings dialog from the host's side, on this thread: a
// WH_GETMESSAGE hook sees each message as the dialog's modal loop takes it from the
// queue (the person's keys and clicks, a posted close command), a WH_CALLWNDPROC hook
// the messages sent to the dialog (its showing, a button's BN_CLICKED, the edit's
// EN_CHANGE, the close command, its end). A DialogActionLog turns them into actions.
#pragma once

#include "simhost/person/DialogActionLog.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <vector>

namespace simhost {

class DialogWatch {
public:
    DialogWatch();  // installs the hooks on this thread
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    bool Installed() const;
    // From now until End, a dialog that opens is the person's. `shown` is called once it
    // is on the screen (its first paint) and when it has gone.
    void Begin(DialogActionLog::Sink sink, std::function<void()> shown);
    std::vector<DialogAction> End();
    // The person's dialog while it is open and painted, else null.
    HWND ShownDialog() const;
};

}  // namespace simhost
