// The stand-in CAD host: drawing model, call journal and event delivery.
// The RynLib functions (RynLibFunctions.cpp) route every call to the one
// SimHost instance; tests and the session runner drive it through this class.
#pragma once

#include "host/RynLib.h"
#include "simhost/RecordBytes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class SimHost {
public:
    static SimHost& Instance();

    // A new drawing: no handlers, empty journal, no elements, no faults, current layer 0.
    void Reset();

    // Gives a handler a readable name in the journal; unnamed ones are numbered
    // in order of first sight ("ready#1", "execute#1", "handler#1").
    void NameHandler(const void* function, const std::string& name);

    // --- driving the command ---
    // Calls the plug-in's Startup; answers what it answered.
    int RunStartup(int(RYN_CALL* startup)(void));
    // Starts the command at its registered first ready handler (also after EXEC_DONE).
    int StartCommand();
    // Delivers one event to the installed execute handler, first running the
    // ready handler that the previous EXEC_NEXT left pending. Answers the
    // execute handler's answer, or -1 when no execute handler is installed.
    int DeliverPick(double x, double y, EventIds ids = {});
    int DeliverMotion(double x, double y);
    int DeliverConfirm();
    int DeliverOtherEvent(int eventCode);
    // A pick on an element of the drawing (shape indication): the event's
    // element id is elementId, its point is (x, y).
    int DeliverElementPick(int elementId, double x, double y);

    // --- the drawing ---
    int PlaceDimension(const DimensionRecord& record);  // answers the element id
    int PlaceOtherElement();                            // an element that is not a dimension
    void AddSketch(const Sketch& sketch);               // not journaled: the plug-in never sees it
    void SetCurrentLayer(int layer);
    int CurrentLayer() const;

    HostFaults& Faults();

    // --- what happened ---
    const std::vector<HostCall>& Calls() const;
    void ClearCalls();
    const std::vector<std::string>& Journal() const;  // every line, host notes included
    void Note(const std::string& line);               // a host line of its own ("word: text")
    // Every journal line also goes here as it is written (the runner streams the
    // journal to its file). Reset removes it.
    void SetJournalSink(std::function<void(const std::string&)> sink);
    // Whether Journal() keeps the lines; on after Reset. With it off and no sink the
    // host formats no journal line at all, and Calls() hold only each call's
    // structured part: for a caller that checks those alone, many runs a second.
    void KeepJournal(bool keep);
    const std::vector<std::string>& ContractViolations() const;

    ReadyHandler RegisteredFirstReady() const;
    ReadyHandler PendingReady() const;  // installed by RynCtlSetReadyFunc, not yet run
    ExecuteHandler InstalledExecute() const;
    // The ready handler that set up the step the command waits in; null when it is not running.
    ReadyHandler CurrentReady() const;
    int EventMask() const;
    std::optional<EchoRecord> Echo() const;
    bool CommandRunning() const;
    // True while the host is calling one of the plug-in's handlers (or Startup): a
    // window must then not deliver anything, only paint.
    bool HandlerRunning() const;
    const HostMessages& Messages() const;

    const std::vector<Segment>& Segments() const;                     // permanent ones
    const std::vector<OrdinateDimension>& Dimensions() const;         // permanent ones
    const std::vector<OrdinateDimension>& PreviewDimensions() const;  // of the last event
    const std::vector<Figure>& Figures() const;
    const std::vector<PlacedDimension>& PlacedDimensions() const;
    const std::vector<int>& PlacedOtherElements() const;
    const std::vector<Sketch>& Sketches() const;
    const Segment* FindSegment(int number) const;

    // Called by the RynLib functions; not for tests.
    struct Internals;
    Internals& Inner();

private:
    SimHost();
    Internals* inner_;
};

}  // namespace simhost
