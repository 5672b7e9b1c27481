/*
 * Forwards the host's driving, drawing and query calls to one HostState, which holds the handlers,
 * the drawing and the records of what happened. State changes take effect whether or not a journal
 * is wanted; most journal lines are built in lambdas that run only while lines are kept or
 * streamed. RunStartup and Undo first check that none of the plug-in's code is still running, and
 * otherwise record a violation and do nothing else. Reset assigns a new state into the same
 * HostState object, so a sink or a handler name has to be set again after it.
 */
#include "simhost/core/SimHost.h"

#include "simhost/core/DrawingSummary.h"
#include "simhost/core/JournalFormat.h"
#include "simhost/core/SimHostState.h"

#include <algorithm>
#include <utility>

namespace simhost {

// For function "F", arguments "1, 2" and result "0" this gives "F(1, 2) = 0"; with an empty result
// it ends at the parenthesis.
std::string HostCall::Line() const {
    std::string line = std::string(function) + "(" + arguments + ")";
    if (!result.empty()) line += " = " + result;
    return line;
}

// Keeping and streaming are independent: a line can go to both, to one or to neither.
void HostState::Write(const std::string& line) {
    if (keepJournal) journal.push_back(line);
    if (sink) sink(line);
}

HostCall& HostState::AddCall(const char* function, int answer, std::initializer_list<intptr_t> numbers) {
    HostCall& call = calls.emplace_back();
    call.function = function;
    call.answer = answer;
    // The smaller of the two sizes bounds the copy: surplus numbers are dropped, and slots without
    // a number keep their initial value.
    std::copy_n(numbers.begin(), std::min(numbers.size(), call.numbers.size()), call.numbers.begin());
    return call;
}

void HostState::WriteCall(const HostCall& call) { Write("  " + call.Line()); }

void HostState::Violation(const std::string& what) {
    // Recorded before and apart from the journal, so ContractViolations() is complete even with
    // journaling off.
    violations.push_back(what);
    Write("contract: " + what);
}

SimHost& SimHost::Instance() {
    static SimHost host;
    return host;
}

SimHost::SimHost() : inner_(new HostState) {}

namespace {

// The vector emptied, its storage handed on.
template <typename Element>
std::vector<Element> Emptied(std::vector<Element>& elements) {
    // Clearing destroys the elements but keeps the capacity, which the move then passes to the
    // caller's vector.
    elements.clear();
    return std::move(elements);
}

}  // namespace

void SimHost::Reset() {
    // Everything as new, but the containers keep their storage for the next use:
    // a fuzzer resets the host thousands of times a second.
    HostState fresh;
    fresh.calls = Emptied(inner_->calls);
    fresh.journal = Emptied(inner_->journal);
    fresh.violations = Emptied(inner_->violations);
    fresh.drawing = std::move(inner_->drawing);
    // The drawing is moved over whole, contents included, so it has to be cleared before it
    // becomes part of the new state.
    fresh.drawing.Clear();
    *inner_ = std::move(fresh);
}

void SimHost::NameHandler(const void* function, const std::string& name) {
    inner_->names.Name(function, name);
}

std::string HostState::RunningName() {
    // A null handler reads as Startup even when nothing runs, so the answer means something only
    // while runningHandler.any is set, which Reentered tests first.
    if (runningHandler.handler == nullptr) return "Startup";
    const char* kind =
        runningHandler.kind == HandlerKind::Ready ? "the ready handler " : "the execute handler ";
    return kind + Name(runningHandler.handler, runningHandler.kind);
}

int SimHost::RunStartup(int(RYN_CALL* startup)(void)) {
    // Answers -1 without calling Startup. The same value comes back when Startup throws or itself
    // answers -1; a new violation tells the first two from the last.
    if (inner_->Reentered([] { return std::string("Startup"); })) return -1;
    inner_->WriteIfJournaling([] { return "startup: Startup()"; });
    int answer = -1;
    try {
        // The guard's scope is the try block, so runningHandler is cleared both on return and, by
        // unwinding, before the catch block runs. Otherwise later calls would be refused as
        // reentrant.
        const RunningHandler running(inner_->runningHandler, nullptr, HandlerKind::Other);
        answer = startup();
    } catch (...) {
        inner_->Violation("an exception left Startup");
        return -1;
    }
    inner_->WriteIfJournaling([&] { return "startup: Startup answered " + std::to_string(answer); });
    return answer;
}

void SimHost::SetCurrentLayer(int layer) {
    inner_->drawing.SetCurrentLayer(layer);
    inner_->WriteIfJournaling([&] { return "layer: the current layer is " + std::to_string(layer); });
}

int SimHost::CurrentLayer() const { return inner_->drawing.CurrentLayer(); }

int SimHost::PlaceDimension(const DimensionRecord& record) {
    // Placed outside the lambda, because the element must exist and get its id even when no
    // journal line is made.
    const int id = inner_->drawing.PlaceDimension(record);
    inner_->WriteIfJournaling(
        [&] { return "placed: dimension " + std::to_string(id) + " " + FormatDimension(record); });
    return id;
}

int SimHost::PlaceOtherElement() {
    const int id = inner_->drawing.PlaceOtherElement();
    inner_->WriteIfJournaling([&] { return "placed: element " + std::to_string(id) + ", not a dimension"; });
    return id;
}

void SimHost::AddSketch(const Sketch& sketch) { inner_->drawing.AddSketch(sketch); }

void SimHost::LoadDrawing(std::shared_ptr<const dxfreader::DxfDrawing> drawing, const std::string& name,
                          std::shared_ptr<const std::string> bytes) {
    // Written before the load, since the move below leaves the local pointer null and the summary
    // needs the drawing.
    inner_->WriteIfJournaling([&] { return "drawing: " + name + ", " + DrawingSummary(*drawing); });
    inner_->drawing.LoadBackground(std::move(drawing), name, std::move(bytes));
}

namespace {

// Counts of 2, 4 and 1 read "2 segment(s) with 4 dimension(s) and 1 figure(s) removed".
std::string Removed(const Document::Discarded& removed) {
    return std::to_string(removed.segments) + " segment(s) with " + std::to_string(removed.dimensions) +
           " dimension(s) and " + std::to_string(removed.figures) + " figure(s) removed";
}

}  // namespace

bool SimHost::Undo() {
    HostState& host = *inner_;
    if (host.Reentered([] { return std::string("an undo"); })) return false;
    // Only a command past its first step has a use to abandon. One still waiting in its first step
    // keeps running, and the undo goes to the last completed use below.
    if (host.running && host.currentReady != host.firstReady) {
        // Taken before EndCommand, while currentReady still names the step being left.
        const std::string step = CurrentReadyName();
        host.EndCommand();
        // Previews are discarded ahead of GiveUpUse, so that their counts are reported separately
        // from those of the elements the use had made.
        const Document::Discarded previews = host.drawing.DiscardPreviews();
        if (previews.segments > 0)
            host.WriteIfJournaling([&] {
                return "discard: " + std::to_string(previews.segments) + " preview segment(s) with " +
                       std::to_string(previews.dimensions) + " dimension(s) and " +
                       std::to_string(previews.figures) + " figure(s)";
            });
        const Document::Discarded removed = host.drawing.GiveUpUse();
        host.WriteIfJournaling(
            [&] { return "undo: the command leaves its step " + step + "; this use's " + Removed(removed); });
        // True even if the counts are all zero, because the command has left its step.
        return true;
    }
    // An empty optional means there was no use to take back, and becomes the answer false.
    const std::optional<Document::Discarded> removed = host.drawing.UndoLastUse();
    host.WriteIfJournaling([&] {
        return removed ? "undo: the last use of the command is taken back, " + Removed(*removed)
                       : std::string("undo: nothing to take back");
    });
    return removed.has_value();
}

HostFaults& SimHost::Faults() { return inner_->faults; }

// A reference to the live list, not a copy: later calls of the plug-in, ClearCalls and Reset
// change what it shows.
const std::vector<HostCall>& SimHost::Calls() const { return inner_->calls; }
void SimHost::ClearCalls() { inner_->calls.clear(); }
const std::vector<std::string>& SimHost::Journal() const { return inner_->journal; }

void SimHost::Note(const std::string& line) {
    if (!inner_->Journaling()) return;
    // A host line never starts with a space: that marks the plug-in's calls.
    const size_t start = line.find_first_not_of(' ');
    // "  note: a" becomes "note: a". A line of spaces alone, or an empty one, is still written, as
    // an empty line; substr would throw if given npos.
    inner_->Write(start == std::string::npos ? std::string() : line.substr(start));
}

void SimHost::SetJournalSink(std::function<void(const std::string&)> sink) { inner_->sink = std::move(sink); }
// Turning this off leaves the lines already kept in place and does not stop the sink.
void SimHost::KeepJournal(bool keep) { inner_->keepJournal = keep; }

const std::vector<std::string>& SimHost::ContractViolations() const { return inner_->violations; }

ReadyHandler SimHost::RegisteredFirstReady() const { return inner_->firstReady; }
ReadyHandler SimHost::PendingReady() const { return inner_->pendingReady; }
ExecuteHandler SimHost::InstalledExecute() const { return inner_->installedExecute; }
ReadyHandler SimHost::CurrentReady() const { return inner_->currentReady; }
// Not const, because asking for the name of a handler not seen before can give it its number.
std::string SimHost::CurrentReadyName() {
    return inner_->Name(HandlerAddress(inner_->currentReady), HandlerKind::Ready);
}
int SimHost::EventMask() const { return inner_->eventMask; }
std::optional<EchoRecord> SimHost::Echo() const { return inner_->echo; }
bool SimHost::CommandRunning() const { return inner_->running; }
bool SimHost::HandlerRunning() const { return inner_->runningHandler.any; }
const HostMessages& SimHost::Messages() const { return inner_->messages; }

const std::vector<Segment>& SimHost::Segments() const { return inner_->drawing.Segments(); }
const std::vector<OrdinateDimension>& SimHost::Dimensions() const { return inner_->drawing.Dimensions(); }
const std::vector<OrdinateDimension>& SimHost::PreviewDimensions() const {
    return inner_->drawing.PreviewDimensions();
}
const std::vector<Figure>& SimHost::Figures() const { return inner_->drawing.Figures(); }
const std::vector<PlacedDimension>& SimHost::PlacedDimensions() const {
    return inner_->drawing.PlacedDimensions();
}
const std::vector<int>& SimHost::PlacedOtherElements() const { return inner_->drawing.PlacedOtherElements(); }
const std::vector<Sketch>& SimHost::Sketches() const { return inner_->drawing.Sketches(); }
const dxfreader::DxfDrawing* SimHost::LoadedDrawing() const { return inner_->drawing.Background(); }
const std::string& SimHost::LoadedDrawingName() const { return inner_->drawing.BackgroundName(); }
const std::string* SimHost::LoadedDrawingBytes() const { return inner_->drawing.BackgroundBytes(); }
const Segment* SimHost::FindSegment(int number) const { return inner_->drawing.FindSegment(number); }

}  // namespace simhost
