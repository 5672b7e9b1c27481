// A tiny command of the test's own, to drive the stand-in host without the
// plug-in: its handlers do what the running test tells them.
#pragma once

#include "host/RynLib.h"

#include <functional>
#include <optional>

namespace fake {

struct Behaviour {
    int mask = EVENT_MASK_POINT;
    std::optional<int> echoKind;  // RynEvtSetEcho in the ready handler when set
    bool installExecute = true;
    int readyAnswer = 0;
    // The execute handler's work and answer; EXEC_CONTINUE when empty.
    std::function<int(int code, intptr_t handle)> execute;
};

Behaviour& Current();
// Back to the defaults, and no call counts.
void Reset();
int ReadyCalls();
int ExecuteCalls();

int RYN_CALL Ready(void);
int RYN_CALL OtherReady(void);  // the same as Ready, under another address
int RYN_CALL Execute(int eventCode, intptr_t eventHandle);
int RYN_CALL Zero(void);
void RYN_CALL Empty(void);
// Registers Ready, Zero and Empty; 0 when the host accepts, else -1.
int RYN_CALL Startup(void);

// Names the handlers in the host's journal: Ready, OtherReady, Execute, Zero, Empty.
void NameHandlers();

}  // namespace fake
