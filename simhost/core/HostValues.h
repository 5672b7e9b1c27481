// The values the stand-in host keeps and answers with: the calls the plug-in made,
// the drawing's elements, the message lines, the event ids and the faults to inject.
// SimHost (SimHost.h) hands them out; the pictures, the runner and the tests read them.
#pragma once

#include "host/RynLib.h"
#include "simhost/core/RecordBytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace simhost {

// Event codes this host delivers. EVENT_CONFIRM (7) comes from the contract.
enum : int {
    kEventPick = 1,    // a point input; may carry element, instance and detail ids
    kEventMotion = 2,  // cursor motion, only while the step's echo is kind 4
};

// One call the plug-in made into the host. The structured part is always kept; the
// text forms only while the journal is written (SimHost::KeepJournal, a sink).
struct HostCall {
    std::string_view function;          // e.g. "RynEvtSetEventMask"
    std::array<intptr_t, 3> numbers{};  // the integer arguments in order (code and handle, segment
                                        // pair, element id, ...); 0 past the last
    int answer = 0;                     // what the function answered
    RecordBytes record;                 // raw bytes of a record argument (for
                                        // RynDimGetDimension: the record as filled)

    // Text forms, empty while the journal is not written.
    std::string arguments;  // decoded arguments as the journal shows them
    std::string result;     // decoded answer
    std::string text;       // raw bytes of a text argument (code page 949)
    // "function(arguments) = result"
    std::string Line() const;
};

struct Segment {
    int number = 0;
    int first = 0;
    int second = 0;
    int layer = 0;
    bool temporary = false;  // (1, 2): a preview, discarded at the next event
};

struct OrdinateDimension {
    int elementId = 0;
    int segment = 0;
    AdditionPointRecord record{};
};

struct Figure {
    int elementId = 0;
    int segment = 0;
    FigureRecord record{};
};

// A dimension placed in the drawing before the command starts.
struct PlacedDimension {
    int elementId = 0;
    DimensionRecord record{};
};

// Background geometry of the session (plate outline, holes): drawn in the
// picture only. It has no element id, so the plug-in can never pick or query it.
struct Sketch {
    enum class Kind { Line, Circle };
    Kind kind = Kind::Line;
    double x1 = 0.0;  // a line's first end, a circle's centre
    double y1 = 0.0;
    double x2 = 0.0;  // a line's second end
    double y2 = 0.0;
    double radius = 0.0;  // a circle's
};

// What the plug-in last put on the host's message lines, as its code page 949 bytes.
struct HostMessages {
    std::string prompt;      // RynMsgPutMessage: kept until replaced; gone when the command ends
    std::string cursorText;  // RynMsgPutCursorMessage: the step's, forgotten with its echo
    std::string error;       // RynMsgPutErrorMessage: until the next delivered event
};

struct EventIds {
    int elementId = 0;
    int instanceId = 0;
    int detailId = 0;
};

// Faults a test or session can inject into the host.
struct HostFaults {
    bool refuseRegistration = false;   // RynCtlRegisterRynLib2 answers 0
    int failPreviewSegments = 0;       // the next N (1, 2) segments answer -1
    int failFinalSegments = 0;         // the next N (1, 0) segments answer -1
    bool failDimensionLookup = false;  // RynDimGetDimension answers -1 even for a dimension
    int failFigureSegments = 0;        // the next N (0, 0) segments answer -1
};

}  // namespace simhost
