// The host library's functions, each routed to the one SimHost: it acts on the
// drawing and the command's state, and keeps the call, decoded, in the journal.
// Nothing may leave these functions as an exception: the caller is the plug-in.
#include "host/RynLib.h"
#include "simhost/Cp949Text.h"
#include "simhost/JournalFormat.h"
#include "simhost/SimHostState.h"

#include <cstring>
#include <utility>

using simhost::HandlerAddress;
using simhost::HandlerKind;
using simhost::HostCall;
using simhost::HostEvent;
using simhost::SimHost;

namespace {

using Host = SimHost::Internals;

// Runs body on the host's internals and answers fallback if anything throws. Each caller picks the
// fallback its function uses for failure: 0 for registration, the id queries and the motion test,
// -1 for the rest. It is noexcept because the extern "C" callers must not unwind into the plug-in.
template <typename Answer, typename Body>
Answer Guarded(Answer fallback, Body&& body) noexcept {
    try {
        // Instance() and Inner() are called inside the try, so an exception from reaching the host
        // is answered with the fallback as well.
        return body(SimHost::Instance().Inner());
    } catch (...) {
        // Nothing is undone or journaled here: state that body changed before the throw stays
        // changed, and the plug-in sees only the fallback.
        return fallback;
    }
}

// Copies the record's memory as it lies, padding included, so the journal entry keeps what the
// decoded text may leave out. This suits plain data only; a record that held pointers would be
// kept as addresses, not contents.
template <typename Record>
std::vector<unsigned char> BytesOf(const Record& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(bytes, bytes + sizeof record);
}

// HostCall::function is a string_view, so the name is not copied and must outlive the journal.
// Callers therefore pass string literals, directly or through EventIdQuery and PutText.
HostCall MakeCall(const char* function, std::string arguments, std::string result) {
    HostCall call;
    call.function = function;
    call.arguments = std::move(arguments);
    call.result = std::move(result);
    return call;
}

// A null name is shown as the word null and is accepted, unlike a null text in PutText, which is a
// violation.
std::string QuoteName(const char* name) { return name == nullptr ? "null" : simhost::QuoteCp949(name); }

// Bytes the plug-in does not set must be zero; the host says so when they are not.
void CheckUnset(Host& host, const char* function, const void* record,
                std::initializer_list<std::pair<size_t, size_t>> ranges) {
    // Findings from all ranges are joined first, so one call gives at most one violation: with {0,
    // 8} and {36, 40} both nonzero, the message names the two parts separated by a comma.
    std::string found;
    for (const auto& [begin, end] : ranges) {
        const std::string nonzero = simhost::NonzeroRanges(record, begin, end);
        if (nonzero.empty()) continue;
        if (!found.empty()) found += ", ";
        found += nonzero;
    }
    if (!found.empty())
        host.Violation(std::string(function) + ": unset bytes " + found + " of the record are not zero");
}

// Only reports the violation. Callers record the call beforehand and choose their own answer, so a
// null argument still leaves a complete entry in the journal.
void NullArgument(Host& host, const char* function, const char* what) {
    host.Violation(std::string(function) + " got a null " + what);
}

// Code 7 with handle 12 gives "7, 12", the argument text shared by the functions that query an
// event.
std::string CodeAndHandle(int code, intptr_t handle) {
    return std::to_string(code) + ", " + std::to_string(handle);
}

// Ids of the current event's point; 0 for any other.
int EventIdQuery(const char* function, int code, intptr_t handle, int simhost::EventIds::*id) {
    // The member pointer id selects the field, so the three id functions share this body. An
    // answer of 0 is ambiguous to the plug-in: no matching event, an event without a point, a
    // point that carries no such id, or an exception.
    return Guarded(0, [&](Host& host) {
        std::string problem;
        // EventFor may answer null and may fill problem; the two are tested separately, so a
        // problem is reported whatever the answer was.
        const HostEvent* event = host.EventFor(function, code, handle, problem);
        const int answer = event != nullptr && event->HasPoint() ? event->ids.*id : 0;
        // The call is recorded before its violation is reported, and the other event queries keep
        // the same order.
        host.Record(MakeCall(function, CodeAndHandle(code, handle), std::to_string(answer)));
        if (!problem.empty()) host.Violation(problem);
        return answer;
    });
}

// The member pointer line selects which of the host's message lines is replaced. A null text
// answers -1 and leaves the previous message in place; an empty text is accepted and clears it.
int PutText(const char* function, std::string simhost::HostMessages::*line, const char* text) {
    return Guarded(-1, [&](Host& host) {
        if (text == nullptr) {
            host.Record(MakeCall(function, "null", "-1"));
            NullArgument(host, function, "text");
            return -1;
        }
        HostCall call = MakeCall(function, simhost::QuoteCp949(text), "0");
        // The undecoded bytes are kept beside the quoted form, since the arguments string holds
        // the text only as QuoteCp949 renders it.
        call.text = text;
        host.messages.*line = text;
        host.Record(std::move(call));
        return 0;
    });
}

// The fault counter that applies to a segment of these arguments, if any.
int* SegmentFault(simhost::HostFaults& faults, int first, int second) {
    // The answer points into the host's own counters, so the caller can count one down in place. A
    // pair such as (0, 2) matches none and gives null, which RynSgmCreateSegment also takes to
    // mean that the pair is unknown.
    if (first == 1 && second == 2) return &faults.failPreviewSegments;
    if (first == 1 && second == 0) return &faults.failFinalSegments;
    if (first == 0 && second == 0) return &faults.failFigureSegments;
    return nullptr;
}

}  // namespace

extern "C" {

int RYN_CALL RynCtlRegisterRynLib2(ReadyHandler first, ZeroAnswerHandler second, VoidHandler third) {
    return Guarded(0, [&](Host& host) {
        // One statement each: unnamed handlers are numbered in argument order.
        std::string arguments = host.Name(HandlerAddress(first), HandlerKind::Ready);
        arguments += ", " + host.Name(HandlerAddress(second), HandlerKind::Other);
        arguments += ", " + host.Name(HandlerAddress(third), HandlerKind::Other);
        // Only a null first handler refuses the registration; null second or third handlers pass.
        // A refused call leaves an earlier firstReady as it was.
        const bool refused = host.faults.refuseRegistration || first == nullptr;
        if (!refused) host.firstReady = first;
        host.Record(MakeCall("RynCtlRegisterRynLib2", arguments, refused ? "0" : "1"));
        // The injected fault is tested first, so when it is set and the first handler is also
        // null, only the fault is written and no violation is reported.
        if (host.faults.refuseRegistration) {
            host.Write("fault: an injected fault refuses the registration");
        } else if (first == nullptr) {
            NullArgument(host, "RynCtlRegisterRynLib2", "first ready handler");
        }
        return refused ? 0 : 1;
    });
}

int RYN_CALL RynCtlSetReadyFunc(ReadyHandler handler, const char* name) {
    return Guarded(-1, [&](Host& host) {
        // Only stored here, not called: the host runs it before it delivers the next event. A
        // second call before then replaces the first, and a null handler is stored like any other.
        host.pendingReady = handler;
        host.Record(MakeCall("RynCtlSetReadyFunc",
                             host.Name(HandlerAddress(handler), HandlerKind::Ready) + ", " + QuoteName(name),
                             "0"));
        return 0;
    });
}

int RYN_CALL RynCtlSetExecuteFunc(ExecuteHandler handler, const char* name) {
    return Guarded(-1, [&](Host& host) {
        // Replaces the previous execute handler at once, and a null one is stored too. Events
        // delivered from then on go to this handler.
        host.installedExecute = handler;
        host.Record(
            MakeCall("RynCtlSetExecuteFunc",
                     host.Name(HandlerAddress(handler), HandlerKind::Execute) + ", " + QuoteName(name), "0"));
        return 0;
    });
}

int RYN_CALL RynEvtSetEventMask(int mask) {
    return Guarded(-1, [&](Host& host) {
        // The mask is stored unchecked: any value is accepted, answered with 0 and shown in the
        // journal through FormatMask.
        host.eventMask = mask;
        host.Record(MakeCall("RynEvtSetEventMask", simhost::FormatMask(mask), "0"));
        return 0;
    });
}

int RYN_CALL RynEvtSetPoint(const PointModeRecord* mode) {
    return Guarded(-1, [&](Host& host) {
        if (mode == nullptr) {
            host.Record(MakeCall("RynEvtSetPoint", "null", "-1"));
            NullArgument(host, "RynEvtSetPoint", "record");
            return -1;
        }
        // The host keeps its own copy, so the plug-in may pass a local record and reuse or drop it
        // after the call. The null test above must come first, as this line reads through the
        // pointer.
        host.pointMode = *mode;
        HostCall call = MakeCall("RynEvtSetPoint", simhost::FormatPointMode(*mode), "0");
        call.record = BytesOf(*mode);
        host.Record(std::move(call));
        return 0;
    });
}

int RYN_CALL RynEvtSetEcho(const EchoRecord* echo) {
    return Guarded(-1, [&](Host& host) {
        if (echo == nullptr) {
            host.Record(MakeCall("RynEvtSetEcho", "null", "-1"));
            NullArgument(host, "RynEvtSetEcho", "record");
            return -1;
        }
        // A new echo replaces the whole previous one; fields are not merged. A null record
        // returned above, so it leaves the earlier echo in force.
        host.echo = *echo;
        HostCall call = MakeCall("RynEvtSetEcho", simhost::FormatEcho(*echo), "0");
        call.record = BytesOf(*echo);
        host.Record(std::move(call));
        // The check reads the plug-in's record, not the host's copy, because assigning a struct
        // need not carry padding bytes across. Nonzero bytes are reported but do not change the
        // answer: the echo is already set and the call still gives 0.
        CheckUnset(host, "RynEvtSetEcho", echo, {{4, 8}});
        return 0;
    });
}

int RYN_CALL RynEvtGetPoint(int eventCode, intptr_t eventHandle, double point[2]) {
    return Guarded(-1, [&](Host& host) {
        std::string problem;
        const HostEvent* event = host.EventFor("RynEvtGetPoint", eventCode, eventHandle, problem);
        // All three conditions must hold before the buffer is written. Otherwise the plug-in's two
        // doubles keep their old values and the answer is -1.
        const bool answered = event != nullptr && event->HasPoint() && point != nullptr;
        if (answered) {
            point[0] = event->x;
            point[1] = event->y;
        }
        // The event is read for the result text only when answered is true, which implies that it
        // is not null.
        host.Record(MakeCall("RynEvtGetPoint", CodeAndHandle(eventCode, eventHandle),
                             answered ? "0 " + simhost::FormatPoint(event->x, event->y) : "-1"));
        if (!problem.empty()) host.Violation(problem);
        // Independent of the problem above: a call with a wrong handle and a null buffer can
        // report two violations.
        if (point == nullptr) NullArgument(host, "RynEvtGetPoint", "point buffer");
        return answered ? 0 : -1;
    });
}

int RYN_CALL RynEvtGetElementId(int eventCode, intptr_t eventHandle) {
    return EventIdQuery("RynEvtGetElementId", eventCode, eventHandle, &simhost::EventIds::elementId);
}

int RYN_CALL RynEvtGetInstanceId(int eventCode, intptr_t eventHandle) {
    return EventIdQuery("RynEvtGetInstanceId", eventCode, eventHandle, &simhost::EventIds::instanceId);
}

int RYN_CALL RynEvtGetDetailId(int eventCode, intptr_t eventHandle) {
    return EventIdQuery("RynEvtGetDetailId", eventCode, eventHandle, &simhost::EventIds::detailId);
}

unsigned char RYN_CALL RynEvtIsMouseMotion(int eventCode, intptr_t eventHandle) {
    // The cast makes Guarded deduce unsigned char as its answer type; a plain 0 would make it int.
    return Guarded(static_cast<unsigned char>(0), [&](Host& host) {
        std::string problem;
        const HostEvent* event = host.EventFor("RynEvtIsMouseMotion", eventCode, eventHandle, problem);
        // A pick, any other kind of event, or no matching event all answer 0. Asking during a
        // non-motion event is therefore a normal question, and only a problem from EventFor makes
        // it a violation.
        const unsigned char answer = event != nullptr && event->kind == HostEvent::Kind::Motion ? 1 : 0;
        // std::to_string promotes the unsigned char to int, so the journal shows the digit 0 or 1
        // and not a control character.
        host.Record(
            MakeCall("RynEvtIsMouseMotion", CodeAndHandle(eventCode, eventHandle), std::to_string(answer)));
        if (!problem.empty()) host.Violation(problem);
        return answer;
    });
}

int RYN_CALL RynMsgPutMessage(const char* text) {
    return PutText("RynMsgPutMessage", &simhost::HostMessages::prompt, text);
}

int RYN_CALL RynMsgPutCursorMessage(const char* text) {
    return PutText("RynMsgPutCursorMessage", &simhost::HostMessages::cursorText, text);
}

int RYN_CALL RynMsgPutErrorMessage(const char* text) {
    return PutText("RynMsgPutErrorMessage", &simhost::HostMessages::error, text);
}

int RYN_CALL RynSgmCreateSegment(int first, int second) {
    return Guarded(-1, [&](Host& host) {
        const std::string arguments = std::to_string(first) + ", " + std::to_string(second);
        int* fault = SegmentFault(host.faults, first, second);
        // With failPreviewSegments at 2, the first (1, 2) call leaves 1, the second leaves 0, and
        // the third gets a segment. A refused call never reaches the drawing. The test for > 0
        // keeps a counter from going negative.
        if (fault != nullptr && *fault > 0) {
            --*fault;
            host.Record(MakeCall("RynSgmCreateSegment", arguments, "-1"));
            host.Write("fault: an injected fault refuses the segment (" + arguments + "), " +
                       std::to_string(*fault) + " more to refuse");
            return -1;
        }
        // The segment takes the layer that is current at this moment; RynSgmChangeLayer can move
        // it to another one later.
        const int number = host.drawing.CreateSegment(first, second, host.drawing.CurrentLayer());
        host.Record(MakeCall("RynSgmCreateSegment", arguments, std::to_string(number)));
        // A null fault means that the pair is not one of the three in SegmentFault. The segment is
        // still made and its number answered; the note only makes the odd pair visible.
        if (fault == nullptr) {
            host.Write("note: segment arguments (" + arguments + ") are none this host knows; segment " +
                       std::to_string(number) + " is permanent");
        }
        return number;
    });
}

int RYN_CALL RynDimCreateAdditionPoint(int segment, const AdditionPointRecord* record, int flags) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            host.Record(MakeCall("RynDimCreateAdditionPoint",
                                 std::to_string(segment) + ", null, " + std::to_string(flags), "-1"));
            NullArgument(host, "RynDimCreateAdditionPoint", "record");
            return -1;
        }
        // The drawing gets the segment and the record, while flags goes to the journal only. A
        // negative id means that no such segment exists.
        const int id = host.drawing.AddDimension(segment, *record);
        HostCall call = MakeCall("RynDimCreateAdditionPoint",
                                 std::to_string(segment) + ", " + simhost::FormatAdditionPoint(*record) +
                                     ", " + std::to_string(flags),
                                 std::to_string(id));
        call.record = BytesOf(*record);
        host.Record(std::move(call));
        // The three ranges are checked even when no dimension was made, so a bad segment number
        // does not hide a badly filled record.
        CheckUnset(host, "RynDimCreateAdditionPoint", record, {{0, 8}, {36, 40}, {68, 72}});
        if (id < 0)
            host.Write("note: there is no segment " + std::to_string(segment) + "; no dimension is made");
        return id;
    });
}

int RYN_CALL RynElmGetSegment(int elementId) {
    return Guarded(-1, [&](Host& host) {
        // The drawing's answer is passed on and journaled unchanged, with no note or violation for
        // an element it does not find.
        const int segment = host.drawing.SegmentOf(elementId);
        host.Record(MakeCall("RynElmGetSegment", std::to_string(elementId), std::to_string(segment)));
        return segment;
    });
}

int RYN_CALL RynSgmChangeLayer(int segment, int layer) {
    return Guarded(-1, [&](Host& host) {
        // FindSegment gives a pointer into the drawing, so the layer is changed in place. An
        // unknown segment answers -1 and changes nothing, and it is not reported as a violation.
        simhost::Segment* found = host.drawing.FindSegment(segment);
        if (found != nullptr) found->layer = layer;
        const int answer = found != nullptr ? 0 : -1;
        host.Record(MakeCall("RynSgmChangeLayer", std::to_string(segment) + ", " + std::to_string(layer),
                             std::to_string(answer)));
        return answer;
    });
}

int RYN_CALL RynIddClearSysIdData(void) {
    return Guarded(-1, [&](Host& host) {
        // The call is only journaled; no host state changes, and it answers 0 unless journaling
        // throws.
        host.Record(MakeCall("RynIddClearSysIdData", "", "0"));
        return 0;
    });
}

int RYN_CALL RynDimGetDimension(int elementId, DimensionRecord* record) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            host.Record(MakeCall("RynDimGetDimension", std::to_string(elementId) + ", null", "-1"));
            NullArgument(host, "RynDimGetDimension", "record buffer");
            return -1;
        }
        const std::optional<DimensionRecord> dimension = host.drawing.DimensionOf(elementId);
        // The fault counts only when the dimension exists. An unknown id answers -1 too, but
        // without the fault line, so the journal tells the two apart.
        const bool refused = dimension && host.faults.failDimensionLookup;
        const bool found = dimension && !refused;
        // The buffer is written only on success; after a -1 it still holds what the plug-in had in
        // it.
        if (found) *record = *dimension;
        HostCall call = MakeCall("RynDimGetDimension", std::to_string(elementId),
                                 found ? "0 " + simhost::FormatDimension(*dimension) : "-1");
        // Taken after the fill, so a successful lookup journals the answered record and a failed
        // one the buffer as the plug-in passed it.
        call.record = BytesOf(*record);
        host.Record(std::move(call));
        if (refused)
            host.Write("fault: an injected fault refuses the lookup of dimension " +
                       std::to_string(elementId));
        return found ? 0 : -1;
    });
}

int RYN_CALL RynFigCreateFigure(int segment, const FigureRecord* record) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            host.Record(MakeCall("RynFigCreateFigure", std::to_string(segment) + ", null", "-1"));
            NullArgument(host, "RynFigCreateFigure", "record");
            return -1;
        }
        // AddFigure answers a negative id when the segment does not exist. That id is returned as
        // it is, so the plug-in sees a failure while the call and its record are still journaled.
        const int id = host.drawing.AddFigure(segment, *record);
        HostCall call =
            MakeCall("RynFigCreateFigure", std::to_string(segment) + ", " + simhost::FormatFigure(*record),
                     std::to_string(id));
        call.record = BytesOf(*record);
        host.Record(std::move(call));
        // As with dimensions, nonzero bytes in these ranges are a violation but neither remove the
        // figure nor change the id answered.
        CheckUnset(host, "RynFigCreateFigure", record, {{4, 8}, {40, 96}});
        if (id < 0)
            host.Write("note: there is no segment " + std::to_string(segment) + "; no figure is made");
        return id;
    });
}

}  // extern "C"
