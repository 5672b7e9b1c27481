// The state behind SimHost, shared by the class's files and the RynLib functions; the
// facade includes it, never the other way round.
#pragma once

#include "simhost/core/Document.h"
#include "simhost/core/HandlerNames.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// Answer of a Deliver* call whose event reached no execute handler.
inline constexpr int kNotDelivered = -1;

// What the host is calling of the plug-in: a handler of this kind, or (handler null,
// kind Other) Startup.
struct RunningCall {
    bool any = false;
    const void* handler = nullptr;
    HandlerKind kind = HandlerKind::Other;
};

// Marks a handler of the plug-in as running while the host calls it.
class RunningHandler {
public:
    RunningHandler(RunningCall& running, const void* handler, HandlerKind kind) : running_(running) {
        running_ = {true, handler, kind};
    }
    ~RunningHandler() { running_ = {}; }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

private:
    RunningCall& running_;
};

struct HostEvent {
    enum class Kind { Pick, ElementPick, Motion, Confirm, Other };
    Kind kind = Kind::Other;
    int code = 0;
    intptr_t handle = 0;
    double x = 0.0;
    double y = 0.0;
    EventIds ids;

    bool HasPoint() const { return kind == Kind::Pick || kind == Kind::ElementPick || kind == Kind::Motion; }
};

struct HostState {
    ReadyHandler firstReady = nullptr;
    ReadyHandler pendingReady = nullptr;
    ExecuteHandler installedExecute = nullptr;
    ReadyHandler currentReady = nullptr;  // set up the step the command waits in
    bool running = false;
    int eventMask = 0;
    std::optional<PointModeRecord> pointMode;
    std::optional<EchoRecord> echo;
    std::optional<HostEvent> current;
    intptr_t lastHandle = 0;
    HostMessages messages;

    Document drawing;
    HostFaults faults;
    HandlerNames names;
    std::vector<HostCall> calls;
    std::vector<std::string> journal;
    std::vector<std::string> violations;
    std::function<void(const std::string&)> sink;
    bool keepJournal = true;
    // The plug-in's handler (or Startup) the host is calling: the plug-in relies on the
    // host calling one handler at a time.
    RunningCall runningHandler;

    // Whether journal lines are wanted at all: kept, or streamed to a sink.
    bool Journaling() const { return keepJournal || sink; }
    // A host line of the journal.
    void Write(const std::string& line);
    // A host line that makeLine() makes, only while the journal is written.
    template <typename MakeLine>
    void WriteIfJournaling(MakeLine&& makeLine) {
        if (Journaling()) Write(makeLine());
    }
    // A new call of the plug-in, at the end of calls, with its structured part; the
    // caller fills in the rest (the reference lasts until the next call is added).
    HostCall& AddCall(const char* function, int answer, std::initializer_list<intptr_t> numbers = {});
    // The call's line, written indented, once its text forms are filled.
    void WriteCall(const HostCall& call);
    void Violation(const std::string& what);
    std::string Name(const void* function, HandlerKind kind) { return names.NameOf(function, kind); }

    // The event a query names, or nothing when its handle is not the current
    // event's; `problem` then says what was wrong (also for a wrong code).
    const HostEvent* EventFor(const char* function, int code, intptr_t handle, std::string& problem);

    // Contract misuse when a handler of the plug-in is still running; what() says the call
    // the host was about to make, which it then does not make.
    template <typename What>
    bool Reentered(What&& what) {
        if (!runningHandler.any) return false;
        Violation(what() + " while " + RunningName() +
                  " is still running: the host calls one handler at a time");
        return true;
    }
    // "Startup", "the ready handler ready#1", ...
    std::string RunningName();

    int StartCommand();
    int RunReady(ReadyHandler handler);
    int Deliver(HostEvent event);
    void EndCommand();
};

}  // namespace simhost
