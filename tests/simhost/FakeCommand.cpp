/*
 * Lets a test play a command towards the host: Startup registers the handlers, the ready handler
 * applies the current Behaviour, and Execute passes events to the test's own function. Behaviour
 * and call counts are shared by the whole process, so Reset has to come before each test.
 */
#include "tests/simhost/FakeCommand.h"

#include "simhost/core/SimHost.h"

#include <cstring>

namespace fake {
namespace {

int readyCalls = 0;
int executeCalls = 0;

// Ready and OtherReady both end here and share one count. Settings are read at the call, so a test
// must change Current() beforehand.
int SetUpStep() {
    ++readyCalls;
    const Behaviour& behaviour = Current();
    RynEvtSetEventMask(behaviour.mask);
    if (behaviour.echoKind) {
        EchoRecord echo;
        std::memset(&echo, 0, sizeof echo);
        echo.kind = *behaviour.echoKind;
        RynEvtSetEcho(&echo);
    }
    if (behaviour.installExecute) RynCtlSetExecuteFunc(Execute, "");
    return behaviour.readyAnswer;
}

}  // namespace

Behaviour& Current() {
    static Behaviour behaviour;
    return behaviour;
}

void Reset() {
    Current() = Behaviour();
    readyCalls = 0;
    executeCalls = 0;
}

int ReadyCalls() { return readyCalls; }
int ExecuteCalls() { return executeCalls; }

int RYN_CALL Ready(void) { return SetUpStep(); }
int RYN_CALL OtherReady(void) { return SetUpStep(); }

int RYN_CALL Execute(int eventCode, intptr_t eventHandle) {
    ++executeCalls;
    const Behaviour& behaviour = Current();
    // Calling an empty std::function would throw, so without a test function the answer is
    // EXEC_CONTINUE.
    return behaviour.execute ? behaviour.execute(eventCode, eventHandle) : EXEC_CONTINUE;
}

int RYN_CALL Zero(void) { return 0; }
void RYN_CALL Empty(void) {}

int RYN_CALL Startup(void) { return RynCtlRegisterRynLib2(Ready, Zero, Empty) > 0 ? 0 : -1; }

void NameHandlers() {
    simhost::SimHost& host = simhost::SimHost::Instance();
    host.NameHandler(reinterpret_cast<const void*>(&Ready), "Ready");
    host.NameHandler(reinterpret_cast<const void*>(&OtherReady), "OtherReady");
    host.NameHandler(reinterpret_cast<const void*>(&Execute), "Execute");
    host.NameHandler(reinterpret_cast<const void*>(&Zero), "Zero");
    host.NameHandler(reinterpret_cast<const void*>(&Empty), "Empty");
}

}  // namespace fake
