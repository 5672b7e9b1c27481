// The stand-in CAD host: drawing model, call journal and event delivery.
// The RynLib functions (RynLibFunctions.cpp) route every call to the one
// SimHost instance; tests and the session runner drive it through this class.
#pragma once

#include "host/RynLib.h"
#include "simhost/core/HostValues.h"
#include "simhost/dxfreader/DxfDrawing.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// The state behind the facade (SimHostState.h), which knows nothing of the facade.
struct HostState;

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
    // A drawing read from a file (ryn-host --drawing): sketch geometry too, so only one
    // host line says what it holds. It replaces the one loaded before, if any.
    // `bytes`: the file's own, which --dxf writes the new entities into.
    void LoadDrawing(std::shared_ptr<const dxfreader::DxfDrawing> drawing, const std::string& name,
                     std::shared_ptr<const std::string> bytes = nullptr);
    void SetCurrentLayer(int layer);
    int CurrentLayer() const;
    // Undo, as a CAD host's, which the plug-in never hears of: in the middle of a use
    // (past its first step) that use is left at its step and what it made so far is
    // removed; otherwise the last completed use that made something is taken back, its
    // segments with their dimensions and figures removed. False when nothing was taken back.
    bool Undo();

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
    // Its name in the journal (NameHandler's, or its number); "null" for none.
    std::string CurrentReadyName();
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
    const dxfreader::DxfDrawing* LoadedDrawing() const;  // null when none is loaded
    const std::string& LoadedDrawingName() const;        // the file's name, without its folder
    const std::string* LoadedDrawingBytes() const;       // the file's bytes; null when not given
    const Segment* FindSegment(int number) const;

private:
    // The RynLib functions act on the state directly, through RynLibAccess
    // (RynLibFunctions.cpp) alone.
    friend struct RynLibAccess;

    SimHost();
    HostState* inner_;
};

}  // namespace simhost
