// The state behind SimHost, shared by the class's files and the RynLib functions.
#pragma once

#include "simhost/Drawing.h"
#include "simhost/HandlerNames.h"
#include "simhost/SimHost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// Answer of a Deliver* call whose event reached no execute handler.
inline constexpr int kNotDelivered = -1;

// Marks a handler of the plug-in as running while the host calls it.
class RunningHandler {
public:
    RunningHandler(std::string& running, const std::string& name) : running_(running) { running_ = name; }
    ~RunningHandler() { running_.clear(); }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

private:
    std::string& running_;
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

struct SimHost::Internals {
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

    Drawing drawing;
    HostFaults faults;
    HandlerNames names;
    std::vector<HostCall> calls;
    std::vector<std::string> journal;
    std::vector<std::string> violations;
    std::function<void(const std::string&)> sink;
    // The plug-in's handler (or Startup) the host is calling, empty when none: the
    // plug-in relies on the host calling one handler at a time.
    std::string runningHandler;

    // A host line of the journal.
    void Write(const std::string& line);
    // A call of the plug-in: kept, and written indented.
    void Record(HostCall call);
    void Violation(const std::string& what);
    std::string Name(const void* function, HandlerKind kind) { return names.NameOf(function, kind); }

    // The event a query names, or nothing when its handle is not the current
    // event's; `problem` then says what was wrong (also for a wrong code).
    const HostEvent* EventFor(const std::string& function, int code, intptr_t handle, std::string& problem);

    // Contract misuse when a handler of the plug-in is still running; `what` is the call
    // the host was about to make, which it then does not make.
    bool Reentered(const std::string& what);

    int StartCommand();
    int RunReady(ReadyHandler handler);
    int Deliver(HostEvent event);
    void EndCommand();
};

}  // namespace simhost
