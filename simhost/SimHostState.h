// The state behind SimHost, shared by the class's files and the RynLib functions.
#pragma once

#include "simhost/Drawing.h"
#include "simhost/HandlerNames.h"
#include "simhost/SimHost.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// Answer of a Deliver* call whose event reached no execute handler.
inline constexpr int kNotDelivered = -1;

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
    bool running = false;
    int eventMask = 0;
    std::optional<PointModeRecord> pointMode;
    std::optional<EchoRecord> echo;
    std::optional<HostEvent> current;
    intptr_t lastHandle = 0;

    Drawing drawing;
    HostFaults faults;
    HandlerNames names;
    std::vector<HostCall> calls;
    std::vector<std::string> journal;
    std::vector<std::string> violations;
    std::function<void(const std::string&)> sink;
    bool keepJournal = true;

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

    int StartCommand();
    int RunReady(ReadyHandler handler);
    int Deliver(HostEvent event);
    void EndCommand();
};

}  // namespace simhost
