// The host library's functions, each routed to the one SimHost: it acts on the
// drawing and the command's state, and keeps the call, decoded, in the journal.
// Nothing may leave these functions as an exception: the caller is the plug-in.
#include "host/RynLib.h"
#include "simhost/core/Cp949Text.h"
#include "simhost/core/JournalFormat.h"
#include "simhost/core/SimHost.h"
#include "simhost/core/SimHostState.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace simhost {

// The functions' way into the host's state: the one SimHost's, as the facade keeps it.
struct RynLibAccess {
    using Host = HostState;
    // Guarded calls this inside its try block, so an exception from reaching the host also becomes
    // the fallback answer.
    static Host& Inner() { return *SimHost::Instance().inner_; }
};

}  // namespace simhost

using simhost::HandlerAddress;
using simhost::HandlerKind;
using simhost::HostCall;
using simhost::HostEvent;
using simhost::SimHost;

namespace {

using Host = simhost::RynLibAccess::Host;

// Runs the body on the host's state and answers with the fallback if anything is thrown. What the
// body changed before the throw stays changed. The answer's type is taken from the fallback, not
// from the body.
template <typename Answer, typename Body>
Answer Guarded(Answer fallback, Body&& body) noexcept {
    try {
        return body(simhost::RynLibAccess::Inner());
    } catch (...) {
        return fallback;
    }
}

// Fills in the call's text forms and writes its line, only while the journal is
// written: arguments() and result() make them.
template <typename Arguments, typename Result>
void Keep(Host& host, HostCall& call, Arguments&& arguments, Result&& result) {
    // Returning before either callable runs spares the formatting when no journal is written. It
    // also means that the names asked for inside those callables, and the numbers that go with
    // them, are asked for only while journaling.
    if (!host.Journaling()) return;
    call.arguments = arguments();
    call.result = result();
    host.WriteCall(call);
}

// The same, with the answer as the result.
template <typename Arguments>
void Keep(Host& host, HostCall& call, Arguments&& arguments) {
    const int answer = call.answer;
    Keep(host, call, arguments, [answer] { return std::to_string(answer); });
}

// A null name becomes the bare word null instead of being handed on as a text.
std::string QuoteName(const char* name) { return name == nullptr ? "null" : simhost::QuoteCp949(name); }

// A field's bytes in its record, [begin, end).
using ByteRange = std::pair<size_t, size_t>;
// The end is exclusive: offset 4 and size 4 give {4, 8}, which NonzeroRanges reports as "4..7"
// when the four bytes are nonzero.
constexpr ByteRange Bytes(size_t offset, size_t size) { return {offset, offset + size}; }

// The fields the plug-in leaves unset, from the record layouts of host/RynLib.h.
constexpr ByteRange kEchoReserved = Bytes(offsetof(EchoRecord, reserved), sizeof(EchoRecord::reserved));
constexpr ByteRange kAdditionPointReserved =
    Bytes(offsetof(AdditionPointRecord, reserved), sizeof(AdditionPointRecord::reserved));
// Shifts the block's reserved field by the block's own place in the record, because CheckUnset is
// given the start of the whole record.
constexpr ByteRange BlockReserved(size_t blockOffset) {
    return Bytes(blockOffset + offsetof(AdditionPointBlock, reserved), sizeof(AdditionPointBlock::reserved));
}
// The record holds two blocks of the same type, so each needs its own range.
constexpr ByteRange kOriginReserved = BlockReserved(offsetof(AdditionPointRecord, originPoint));
constexpr ByteRange kMeasuredReserved = BlockReserved(offsetof(AdditionPointRecord, measuredPoint));
constexpr ByteRange kFigureReserved0 =
    Bytes(offsetof(FigureRecord, reserved0), sizeof(FigureRecord::reserved0));
constexpr ByteRange kFigureReserved1 =
    Bytes(offsetof(FigureRecord, reserved1), sizeof(FigureRecord::reserved1));

// Bytes the plug-in does not set must be zero; the host says so when they are not.
void CheckUnset(Host& host, const char* function, const void* record,
                std::initializer_list<ByteRange> ranges) {
    std::string found;
    // The findings of all ranges are gathered first, so one call yields at most one such
    // violation, with the offsets joined by commas.
    for (const auto& [begin, end] : ranges) {
        const std::string nonzero = simhost::NonzeroRanges(record, begin, end);
        if (nonzero.empty()) continue;
        if (!found.empty()) found += ", ";
        found += nonzero;
    }
    if (!found.empty())
        host.Violation(std::string(function) + ": unset bytes " + found + " of the record are not zero");
}

void NullArgument(Host& host, const char* function, const char* what) {
    host.Violation(std::string(function) + " got a null " + what);
}

std::string CodeAndHandle(int code, intptr_t handle) {
    return std::to_string(code) + ", " + std::to_string(handle);
}

// Ids of the current event's point; 0 for any other.
int EventIdQuery(const char* function, int code, intptr_t handle, int simhost::EventIds::*id) {
    // The three id functions share this body and differ in the name they journal and in the member
    // pointer that picks the id.
    return Guarded(0, [&](Host& host) {
        std::string problem;
        const HostEvent* event = host.EventFor(function, code, handle, problem);
        // A missing event and one without a point both answer 0, so the caller cannot tell them
        // from a point whose id is 0.
        const int answer = event != nullptr && event->HasPoint() ? event->ids.*id : 0;
        Keep(host, host.AddCall(function, answer, {code, handle}),
             [&] { return CodeAndHandle(code, handle); });
        // Reported after the call has been kept, so that the violation follows the line of the
        // call it is about.
        if (!problem.empty()) host.Violation(problem);
        return answer;
    });
}

int PutText(const char* function, std::string simhost::HostMessages::*line, const char* text) {
    // The member pointer picks which of the host's message lines is replaced.
    return Guarded(-1, [&](Host& host) {
        // A null text leaves the message line as it was. It has to be caught here, since a
        // std::string cannot be made from a null pointer.
        if (text == nullptr) {
            Keep(host, host.AddCall(function, -1), [] { return "null"; });
            NullArgument(host, function, "text");
            return -1;
        }
        HostCall& call = host.AddCall(function, 0);
        // The raw bytes are kept with the call only for the journal; the message line below is set
        // either way.
        if (host.Journaling()) call.text = text;
        host.messages.*line = text;
        Keep(host, call, [&] { return simhost::QuoteCp949(text); });
        return 0;
    });
}

// The fault counter that applies to a segment of these arguments, if any.
int* SegmentFault(simhost::HostFaults& faults, int first, int second) {
    // Returns a pointer so that the caller can count the fault down in place. Null means the pair
    // is none of these three, which RynSgmCreateSegment also uses to decide on its note.
    if (first == 1 && second == 2) return &faults.failPreviewSegments;
    if (first == 1 && second == 0) return &faults.failFinalSegments;
    if (first == 0 && second == 0) return &faults.failFigureSegments;
    return nullptr;
}

}  // namespace

extern "C" {

// Here 1 is success and 0 is failure, unlike the functions below that answer 0 and -1; hence the
// fallback of 0. The second and third handlers are named in the journal but not stored.
int RYN_CALL RynCtlRegisterRynLib2(ReadyHandler first, ZeroAnswerHandler second, VoidHandler third) {
    return Guarded(0, [&](Host& host) {
        const bool refused = host.faults.refuseRegistration || first == nullptr;
        // A refused registration leaves the ready handler of an earlier one in place.
        if (!refused) host.firstReady = first;
        Keep(host, host.AddCall("RynCtlRegisterRynLib2", refused ? 0 : 1), [&] {
            // One statement each: unnamed handlers are numbered in argument order.
            std::string arguments = host.Name(HandlerAddress(first), HandlerKind::Ready);
            arguments += ", " + host.Name(HandlerAddress(second), HandlerKind::Other);
            arguments += ", " + host.Name(HandlerAddress(third), HandlerKind::Other);
            return arguments;
        });
        // When a fault is injected and the first handler is null as well, the fault alone is
        // reported.
        if (host.faults.refuseRegistration) {
            host.WriteIfJournaling([] { return "fault: an injected fault refuses the registration"; });
        } else if (first == nullptr) {
            NullArgument(host, "RynCtlRegisterRynLib2", "first ready handler");
        }
        return refused ? 0 : 1;
    });
}

int RYN_CALL RynCtlSetReadyFunc(ReadyHandler handler, const char* name) {
    return Guarded(-1, [&](Host& host) {
        // A null handler is stored like any other and replaces the one before it. The name serves
        // the journal line.
        host.pendingReady = handler;
        Keep(host, host.AddCall("RynCtlSetReadyFunc", 0),
             [&] { return host.Name(HandlerAddress(handler), HandlerKind::Ready) + ", " + QuoteName(name); });
        return 0;
    });
}

int RYN_CALL RynCtlSetExecuteFunc(ExecuteHandler handler, const char* name) {
    return Guarded(-1, [&](Host& host) {
        // As with the ready handler, the last call wins, and null replaces an earlier handler.
        host.installedExecute = handler;
        Keep(host, host.AddCall("RynCtlSetExecuteFunc", 0), [&] {
            return host.Name(HandlerAddress(handler), HandlerKind::Execute) + ", " + QuoteName(name);
        });
        return 0;
    });
}

int RYN_CALL RynEvtSetEventMask(int mask) {
    return Guarded(-1, [&](Host& host) {
        // The mask is taken as it is, with no check of its bits.
        host.eventMask = mask;
        Keep(host, host.AddCall("RynEvtSetEventMask", 0, {mask}), [&] { return simhost::FormatMask(mask); });
        return 0;
    });
}

int RYN_CALL RynEvtSetPoint(const PointModeRecord* mode) {
    return Guarded(-1, [&](Host& host) {
        // A null record is journaled with the answer -1 and reported, and the current point mode
        // stays in force.
        if (mode == nullptr) {
            Keep(host, host.AddCall("RynEvtSetPoint", -1), [] { return "null"; });
            NullArgument(host, "RynEvtSetPoint", "record");
            return -1;
        }
        host.pointMode = *mode;
        HostCall& call = host.AddCall("RynEvtSetPoint", 0);
        // The raw bytes are kept even when no journal is written, unlike the text forms that Keep
        // fills in.
        call.record = simhost::RecordBytes(*mode);
        Keep(host, call, [&] { return simhost::FormatPointMode(*mode); });
        return 0;
    });
}

int RYN_CALL RynEvtSetEcho(const EchoRecord* echo) {
    return Guarded(-1, [&](Host& host) {
        if (echo == nullptr) {
            Keep(host, host.AddCall("RynEvtSetEcho", -1), [] { return "null"; });
            NullArgument(host, "RynEvtSetEcho", "record");
            return -1;
        }
        // The record is copied, so the plug-in may reuse its own once the call returns.
        host.echo = *echo;
        HostCall& call = host.AddCall("RynEvtSetEcho", 0);
        call.record = simhost::RecordBytes(*echo);
        Keep(host, call, [&] { return simhost::FormatEcho(*echo); });
        // Nonzero reserved bytes are reported but do not fail the call: the echo is already set
        // and the answer is still 0.
        CheckUnset(host, "RynEvtSetEcho", echo, {kEchoReserved});
        return 0;
    });
}

int RYN_CALL RynEvtGetPoint(int eventCode, intptr_t eventHandle, double point[2]) {
    return Guarded(-1, [&](Host& host) {
        std::string problem;
        const HostEvent* event = host.EventFor("RynEvtGetPoint", eventCode, eventHandle, problem);
        // All three must hold before the buffer is written; otherwise the caller's two doubles
        // stay as they were.
        const bool answered = event != nullptr && event->HasPoint() && point != nullptr;
        if (answered) {
            point[0] = event->x;
            point[1] = event->y;
        }
        Keep(
            host, host.AddCall("RynEvtGetPoint", answered ? 0 : -1, {eventCode, eventHandle}),
            [&] { return CodeAndHandle(eventCode, eventHandle); },
            [&] { return answered ? "0 " + simhost::FormatPoint(event->x, event->y) : "-1"; });
        if (!problem.empty()) host.Violation(problem);
        // Separate from the check above: a call with both a wrong event and a null buffer gets two
        // reports.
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
    // The cast makes Guarded's answer an unsigned char, as this function returns.
    return Guarded(static_cast<unsigned char>(0), [&](Host& host) {
        std::string problem;
        const HostEvent* event = host.EventFor("RynEvtIsMouseMotion", eventCode, eventHandle, problem);
        // Goes by the kind of the event alone, so it does not ask whether the event has a point.
        const unsigned char answer = event != nullptr && event->kind == HostEvent::Kind::Motion ? 1 : 0;
        Keep(host, host.AddCall("RynEvtIsMouseMotion", answer, {eventCode, eventHandle}),
             [&] { return CodeAndHandle(eventCode, eventHandle); });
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
        const auto arguments = [&] { return std::to_string(first) + ", " + std::to_string(second); };
        int* fault = SegmentFault(host.faults, first, second);
        // Checked before the drawing is touched, so a refused call creates no segment and uses up
        // no segment number.
        if (fault != nullptr && *fault > 0) {
            // Counted down before the note is written, so the note tells what is left. With a
            // counter of 2, the first refusal says "1 more to refuse", the second "0 more", and
            // the third call makes a segment.
            --*fault;
            Keep(host, host.AddCall("RynSgmCreateSegment", -1, {first, second}), arguments);
            host.WriteIfJournaling([&] {
                return "fault: an injected fault refuses the segment (" + arguments() + "), " +
                       std::to_string(*fault) + " more to refuse";
            });
            return -1;
        }
        // The segment takes the layer that is current now; RynSgmChangeLayer can change it
        // afterwards.
        const int number = host.drawing.CreateSegment(first, second, host.drawing.CurrentLayer());
        Keep(host, host.AddCall("RynSgmCreateSegment", number, {first, second}), arguments);
        // No fault counter means an unknown pair such as (2, 0). The segment is made all the same,
        // and since only (1, 2) is a preview, it is permanent.
        if (fault == nullptr) {
            host.WriteIfJournaling([&] {
                return "note: segment arguments (" + arguments() + ") are none this host knows; segment " +
                       std::to_string(number) + " is permanent";
            });
        }
        return number;
    });
}

int RYN_CALL RynDimCreateAdditionPoint(int segment, const AdditionPointRecord* record, int flags) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            Keep(host, host.AddCall("RynDimCreateAdditionPoint", -1, {segment, flags}),
                 [&] { return std::to_string(segment) + ", null, " + std::to_string(flags); });
            NullArgument(host, "RynDimCreateAdditionPoint", "record");
            return -1;
        }
        // Gives -1 when the segment does not exist. The call is still recorded in full, so the
        // journal shows what was asked for.
        const int id = host.drawing.AddDimension(segment, *record);
        HostCall& call = host.AddCall("RynDimCreateAdditionPoint", id, {segment, flags});
        call.record = simhost::RecordBytes(*record);
        Keep(host, call, [&] {
            return std::to_string(segment) + ", " + simhost::FormatAdditionPoint(*record) + ", " +
                   std::to_string(flags);
        });
        // Runs whether or not a dimension was made, so an unknown segment does not hide nonzero
        // reserved bytes. The three ranges are the record's own reserved field and the one in each
        // of its two blocks.
        CheckUnset(host, "RynDimCreateAdditionPoint", record,
                   {kAdditionPointReserved, kOriginReserved, kMeasuredReserved});
        // The note comes last, after the call's line and any violation.
        if (id < 0) {
            host.WriteIfJournaling([&] {
                return "note: there is no segment " + std::to_string(segment) + "; no dimension is made";
            });
        }
        return id;
    });
}

int RYN_CALL RynElmGetSegment(int elementId) {
    return Guarded(-1, [&](Host& host) {
        // The answer is -1 both for a placed element, which is in no segment, and for an id that
        // does not exist, so it does not tell the two apart.
        const int segment = host.drawing.SegmentOf(elementId);
        Keep(host, host.AddCall("RynElmGetSegment", segment, {elementId}),
             [&] { return std::to_string(elementId); });
        return segment;
    });
}

int RYN_CALL RynSgmChangeLayer(int segment, int layer) {
    return Guarded(-1, [&](Host& host) {
        simhost::Segment* found = host.drawing.FindSegment(segment);
        // Changes the segment in place through the pointer. The layer number is stored unchecked.
        if (found != nullptr) found->layer = layer;
        const int answer = found != nullptr ? 0 : -1;
        Keep(host, host.AddCall("RynSgmChangeLayer", answer, {segment, layer}),
             [&] { return std::to_string(segment) + ", " + std::to_string(layer); });
        return answer;
    });
}

int RYN_CALL RynIddClearSysIdData(void) {
    return Guarded(-1, [&](Host& host) {
        // Changes nothing in the drawing or the command's state here; the call is recorded and
        // answered with success.
        Keep(host, host.AddCall("RynIddClearSysIdData", 0), [] { return std::string(); });
        return 0;
    });
}

int RYN_CALL RynDimGetDimension(int elementId, DimensionRecord* record) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            Keep(host, host.AddCall("RynDimGetDimension", -1, {elementId}),
                 [&] { return std::to_string(elementId) + ", null"; });
            NullArgument(host, "RynDimGetDimension", "record buffer");
            return -1;
        }
        const std::optional<DimensionRecord> dimension = host.drawing.DimensionOf(elementId);
        // A fault counts as a refusal only when there is a dimension to refuse. An id that is no
        // dimension answers -1 without the fault note.
        const bool refused = dimension && host.faults.failDimensionLookup;
        const bool found = dimension && !refused;
        // The caller's buffer is written only on success and keeps its contents otherwise.
        if (found) *record = *dimension;
        HostCall& call = host.AddCall("RynDimGetDimension", found ? 0 : -1, {elementId});
        // Taken after the copy above, so on success it holds the dimension handed out, and on
        // failure whatever the caller's buffer held.
        call.record = simhost::RecordBytes(*record);
        Keep(
            host, call, [&] { return std::to_string(elementId); },
            [&] { return found ? "0 " + simhost::FormatDimension(*dimension) : "-1"; });
        if (refused) {
            host.WriteIfJournaling([&] {
                return "fault: an injected fault refuses the lookup of dimension " +
                       std::to_string(elementId);
            });
        }
        return found ? 0 : -1;
    });
}

int RYN_CALL RynFigCreateFigure(int segment, const FigureRecord* record) {
    return Guarded(-1, [&](Host& host) {
        if (record == nullptr) {
            Keep(host, host.AddCall("RynFigCreateFigure", -1, {segment}),
                 [&] { return std::to_string(segment) + ", null"; });
            NullArgument(host, "RynFigCreateFigure", "record");
            return -1;
        }
        // As with dimensions, an unknown segment gives -1 and the call is kept with that answer.
        const int id = host.drawing.AddFigure(segment, *record);
        HostCall& call = host.AddCall("RynFigCreateFigure", id, {segment});
        call.record = simhost::RecordBytes(*record);
        Keep(host, call, [&] { return std::to_string(segment) + ", " + simhost::FormatFigure(*record); });
        // The record has two separate reserved fields; nonzero bytes in both end up in a single
        // violation.
        CheckUnset(host, "RynFigCreateFigure", record, {kFigureReserved0, kFigureReserved1});
        if (id < 0) {
            host.WriteIfJournaling([&] {
                return "note: there is no segment " + std::to_string(segment) + "; no figure is made";
            });
        }
        return id;
    });
}

}  // extern "C"
