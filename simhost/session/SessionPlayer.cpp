/*
 * Plays script lines and live events against a SimHost and gathers what did not go as asked into
 * warnings and a shortfall. Play hands each step to Step; a step that drives the command goes on
 * through Deliver, which passes along the waiting dialog actions, to DeliverEvent. Live events
 * skip Deliver unless they are picks the host works out itself. The dialog observer set in the
 * constructor counts snapshots while an event runs, and Deliver reads that count to tell which
 * actions were used. Finish comes last, since it adds the leftover warnings and sorts them.
 */
#include "simhost/session/SessionPlayer.h"

#include "simhost/core/Cp949Text.h"
#include "simhost/dialoguser/DisplayCheck.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/DrawingPicks.h"
#include "simhost/session/PluginKey.h"
#include "simhost/session/ScriptLines.h"
#include "simhost/session/ShownText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace simhost {
namespace {

// A script may ask for any count of refused segments, also twice: they add up to
// at most the largest int (which no session reaches).
void AddCount(int& count, int more) {
    // Compares before adding, because a signed overflow is undefined: with count at the largest
    // int less 1 and more at 2, the room left is 1, so count becomes the largest int. This needs a
    // count that is not negative, or the subtraction itself could overflow.
    count = more > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max() : count + more;
}

}  // namespace

// The caption and focus come first, then the controls in the snapshot's order, so that two
// journals of the same dialog compare line by line. Texts go through QuoteUtf8, and "checked" is
// added only when it applies.
std::vector<std::string> DescribeDialog(const DialogSnapshot& snapshot) {
    std::vector<std::string> lines = {"dialog: " + QuoteUtf8(snapshot.caption) + ", focus on " +
                                      std::to_string(snapshot.focusedId)};
    for (const DialogControlState& control : snapshot.controls) {
        lines.push_back("dialog: control " + std::to_string(control.id) + " " + QuoteUtf8(control.text) +
                        (control.enabled ? " enabled" : " disabled") + (control.checked ? " checked" : ""));
    }
    return lines;
}

// The observer captures `this`, so the player must stay at one address while it is set; the
// deleted copy operations keep that so. It counts a snapshot before journaling it, and the count
// is what Deliver looks at after the event.
SessionPlayer::SessionPlayer(SimHost& host, StartupFunction startup) : host_(host), startup_(startup) {
    SetDialogObserver([this](const DialogSnapshot& snapshot) {
        ++dialogSnapshots_;
        for (const std::string& line : DescribeDialog(snapshot)) host_.Note(line);
    });
}

// Takes the observer away, which would otherwise call into a player that is gone.
SessionPlayer::~SessionPlayer() { SetDialogObserver(nullptr); }

void SessionPlayer::Play(const SessionScript& script) {
    for (const SessionStep& step : script.steps) {
        if (shortfall_.ended.line != 0) break;
        Step(step);
    }
}

void SessionPlayer::PlayLive(const SessionStep& step) {
    // Undo is handled ahead of the DrivesCommand test and does not bring Startup about, just as
    // for an undo line in a script.
    if (step.kind == SessionStep::Kind::Undo) {
        host_.Undo();
        return;
    }
    if (!step.DrivesCommand()) return;
    EnsureStartup();
    const bool placed = step.kind == SessionStep::Kind::PickCorner || step.kind == SessionStep::Kind::PickRow;
    if (step.kind != SessionStep::Kind::PickCentres && !placed) {
        // Goes past Deliver, so dialog actions still waiting from the script are neither scheduled
        // nor dropped by a live event.
        DeliverEvent(step);
        return;
    }
    // The person uses the dialog: no dialog actions are scheduled for its picks.
    live_ = true;
    if (placed)
        PickPlaced(step);
    else
        PickCentres(step);
    live_ = false;
}

// Startup runs before the key is dumped, so the journal shows the key as Startup left it even for
// a session that never reached the command.
void SessionPlayer::Finish(bool scripted) {
    EnsureStartup();
    for (const std::string& line : DumpPluginKey()) host_.Note(line);

    // The reason is asked for only when actions are left over: a session that wanted no dialog
    // loses nothing by having no display.
    if (!dialogActions_.empty()) noDisplay_ = NoDisplayReason();
    for (const PendingDialogAction& pending : dialogActions_)
        warnings_.push_back(
            {pending.line, ShownText(pending.content) + " was not used: no settings dialog opened after it"});
    dialogActions_.clear();
    // A session ended early says why itself.
    if (scripted && shortfall_.ended.line == 0 && host_.CommandRunning() &&
        host_.CurrentReady() != host_.RegisteredFirstReady()) {
        std::string prompt;
        // Walks the calls from the newest back and stops at the first message call, so the warning
        // quotes the latest prompt. With no such call the prompt stays empty and the sentence
        // simply leaves it out.
        for (auto call = host_.Calls().rbegin(); call != host_.Calls().rend() && prompt.empty(); ++call) {
            if (call->function == "RynMsgPutMessage") prompt = ", prompt " + call->arguments;
        }
        const std::string step = host_.CurrentReadyName();
        // Laid to the last line that drove the command, not the script's last line, which may be a
        // note or a registry line.
        warnings_.push_back({lastDrivingLine_, "the session ends in the middle of the command (its step " +
                                                   step + " waits for input" + prompt + ")"});
    }
    // Leftover actions are appended here though their lines may be early ones, hence the sort. It
    // is stable so that several warnings of one line keep the order they arose in.
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const SessionWarning& a, const SessionWarning& b) { return a.line < b.line; });
}

std::vector<SessionWarning> SessionPlayer::Warnings() const { return warnings_; }

void SessionPlayer::EnsureStartup() {
    if (startupDone_) return;
    // Set before the call, so that Startup is called at most once even if something it does leads
    // back here.
    startupDone_ = true;
    host_.RunStartup(startup_);
}

void SessionPlayer::Step(const SessionStep& step) {
    // A note is journaled as its text alone, without the "script N:" prefix, and does nothing
    // else.
    if (step.kind == SessionStep::Kind::Note) {
        host_.Note("note: " + step.text);
        return;
    }
    // Journaled before the step acts, so that whatever the step causes stands below its own line
    // in the journal.
    host_.Note("script " + std::to_string(step.line) + ": " + step.content);
    if (step.DrivesCommand()) {
        // Remembered for Finish, which lays the warning about an unfinished command to this line.
        lastDrivingLine_ = step.line;
        EnsureStartup();
        if (step.kind == SessionStep::Kind::PickCentres)
            PickCentres(step);
        else if (step.kind == SessionStep::Kind::PickCorner || step.kind == SessionStep::Kind::PickRow)
            PickPlaced(step);
        else
            Deliver(step);
        return;
    }
    // From here on the lines only set the scene. None of them calls EnsureStartup, so a script can
    // prepare the drawing, faults and registry before Startup sees them.
    switch (step.kind) {
        case SessionStep::Kind::PlaceDimension:
            host_.PlaceDimension(step.dimension);
            break;
        case SessionStep::Kind::PlaceElement:
            host_.PlaceOtherElement();
            break;
        case SessionStep::Kind::Sketch:
            host_.AddSketch(step.sketch);
            break;
        case SessionStep::Kind::Drawing:
            if (step.drawing)
                host_.LoadDrawing(step.drawing, step.name, step.drawingBytes);
            else
                host_.Note("note: this line loads nothing: --drawing gives the drawing");
            break;
        case SessionStep::Kind::Layer:
            host_.SetCurrentLayer(step.number);
            break;
        case SessionStep::Kind::Fault:
            ApplyFault(step);
            break;
        case SessionStep::Kind::Dialog:
            // Only queued: the action waits for a later event that opens a dialog. Line and
            // content go along for the warning in case none does.
            dialogActions_.push_back({step.dialog, step.line, step.content});
            break;
        case SessionStep::Kind::Undo:
            host_.Undo();
            break;
        // The registry kinds come here; ApplyRegistry ignores a kind it does not know.
        default:
            ApplyRegistry(step);
            break;
    }
}

void SessionPlayer::Deliver(const SessionStep& step) {
    if (live_) {
        DeliverEvent(step);
        return;
    }
    // Always scheduled, also when empty: a dialog with no actions left is
    // cancelled, so a session never waits for a user.
    std::vector<DialogAction> actions;
    for (const PendingDialogAction& pending : dialogActions_) actions.push_back(pending.action);
    ScheduleDialogActions(std::move(actions));
    // Zeroed right before the event, since the observer raises it while DeliverEvent runs.
    dialogSnapshots_ = 0;
    DeliverEvent(step);
    // The dialog that opened took the actions; a later one starts with none.
    if (dialogSnapshots_ == 0) return;
    // Take three actions where the second closes the dialog: one snapshot at opening and one after
    // the first action make 2, so actions 0 and 1 were played and the third is warned about. If
    // all three leave it open there are 4 snapshots, and the minimum holds the count to 3.
    const size_t played = std::min(dialogActions_.size(), static_cast<size_t>(dialogSnapshots_));
    for (size_t i = played; i < dialogActions_.size(); ++i) {
        warnings_.push_back({dialogActions_[i].line, ShownText(dialogActions_[i].content) +
                                                         " was not used: the dialog had closed before it"});
    }
    dialogActions_.clear();
}

// Copies the step to keep its line number but turns it into a plain Pick. The kind matters:
// DeliverEvent counts a Pick as a point and sends it by its coordinates. The ids are emptied, so
// the pick names no element.
void SessionPlayer::DeliverHostPick(const SessionStep& step, const std::string& word, const ScenePoint& at) {
    const std::string line = PickLine(at.x, at.y);
    host_.Note(word + ": " + line);
    SessionStep pick = step;
    pick.kind = SessionStep::Kind::Pick;
    pick.content = line;
    pick.x = at.x;
    pick.y = at.y;
    pick.ids = {};
    Deliver(pick);
}

// True when no command runs, when it waits in its first step, or when no pick has followed the
// origin. A stale pointsInUse_ does no harm in the first two cases, as it is not looked at.
bool SessionPlayer::NoPointYet() const {
    return !host_.CommandRunning() || host_.CurrentReady() == host_.RegisteredFirstReady() ||
           pointsInUse_ == 0;
}

void SessionPlayer::EndSession(int line, const std::string& why) {
    if (live_) return;  // a person at a screen goes on as they see fit
    host_.Note("session: ends at line " + std::to_string(line) + ": " + why);
    // The line set here is what makes Play stop and Finish leave out its own warning about an
    // unfinished command.
    shortfall_.ended = {line, why + ": the session ends here, and no later line is played"};
}

void SessionPlayer::PickCentres(const SessionStep& step) {
    // The centres are worked out once, before the first pick, so dimensions the picks add cannot
    // change the list being walked.
    const std::vector<ScenePoint> centres =
        CircleCentres(BuildDrawingScene(host_), step.minRadius, step.maxRadius);
    if (centres.empty()) {
        // A confirm after it would switch an empty command to shape indication, and a
        // registry file would keep that mode for the next run: nothing after it is played.
        if (NoPointYet()) {
            shortfall_.foundNoneLine = step.line;
            return EndSession(step.line,
                              "pick-centres found no circle's centre while no point is picked yet");
        }
        // The default range, 0 to infinity, counts as unbounded. A range such as 2 to infinity is
        // bounded: finding nothing in it gives a warning but no shortfall, while an unbounded
        // search that finds nothing also sets foundNoneLine.
        const bool bounded = step.minRadius > 0.0 || std::isfinite(step.maxRadius);
        if (!bounded) shortfall_.foundNoneLine = step.line;
        warnings_.push_back({step.line, bounded
                                            ? "pick-centres found no circle's centre in its range of radii"
                                            : "pick-centres found no circle's centre"});
        return;
    }
    int refused = 0;
    std::string refusal;
    for (const ScenePoint& centre : centres) {
        // Each pick as the line a person's pick would be, so that the journal reads as a
        // session of picks does.
        DeliverHostPick(step, "pick-centres", centre);
        // Looked at after each pick, so a refusal is counted for its own centre. The last text
        // found is the one the warning quotes.
        if (!host_.Messages().error.empty()) {
            ++refused;
            refusal = host_.Messages().error;
        }
    }
    shortfall_.holes += static_cast<int>(centres.size());
    shortfall_.holesRefused += refused;
    if (refused != 0) {
        warnings_.push_back({step.line, "pick-centres: " + std::to_string(refused) + " of the " +
                                            std::to_string(centres.size()) +
                                            " centres lay beyond the point table's 50 points; the plug-in "
                                            "refused each: " +
                                            QuoteCp949(refusal)});
    }
}

void SessionPlayer::PickPlaced(const SessionStep& step) {
    // Step and PlayLive send just two kinds here, so whatever is not PickCorner is PickRow.
    const char* const word = step.kind == SessionStep::Kind::PickCorner ? "pick-corner" : "pick-row";
    // Without extents there is no place to pick, and the later lines would then act on a command
    // lacking this point; so the session ends instead of skipping the line.
    const std::optional<ScenePoint> at =
        PlacedPick(DrawingExtents(BuildLastingScene(host_)), step.place, step.margin);
    if (!at)
        return EndSession(step.line, std::string(word) + ": the drawing has nothing drawn, so no extents");
    DeliverHostPick(step, word, *at);
}

void SessionPlayer::DeliverEvent(const SessionStep& step) {
    // Decided before the event is delivered, since delivery may move the command to another step.
    // A pick in the first step leaves the count at 0, the next makes it 1; moves and confirms
    // after the origin leave it as it is.
    if (!host_.CommandRunning() || host_.CurrentReady() == host_.RegisteredFirstReady())
        pointsInUse_ = 0;  // a pick here is the origin of a new use
    else if (step.kind == SessionStep::Kind::Pick || step.kind == SessionStep::Kind::PickElement)
        ++pointsInUse_;
    switch (step.kind) {
        case SessionStep::Kind::Pick:
            host_.DeliverPick(step.x, step.y, step.ids);
            break;
        case SessionStep::Kind::Move:
            host_.DeliverMotion(step.x, step.y);
            break;
        case SessionStep::Kind::Confirm:
            host_.DeliverConfirm();
            break;
        case SessionStep::Kind::Event:
            host_.DeliverOtherEvent(step.number);
            break;
        case SessionStep::Kind::PickElement:
            host_.DeliverElementPick(step.ids.elementId, step.x, step.y);
            break;
        default:
            host_.StartCommand();
            break;
    }
}

// The three segment counts add up over several fault lines. The other two faults are switches: the
// line's number is not used, and nothing here turns them off again.
void SessionPlayer::ApplyFault(const SessionStep& step) {
    HostFaults& faults = host_.Faults();
    switch (step.fault) {
        case SessionStep::FaultKind::PreviewSegment:
            AddCount(faults.failPreviewSegments, step.number);
            break;
        case SessionStep::FaultKind::FinalSegment:
            AddCount(faults.failFinalSegments, step.number);
            break;
        case SessionStep::FaultKind::FigureSegment:
            AddCount(faults.failFigureSegments, step.number);
            break;
        case SessionStep::FaultKind::Registration:
            faults.refuseRegistration = true;
            break;
        case SessionStep::FaultKind::DimensionLookup:
            faults.failDimensionLookup = true;
            break;
    }
}

void SessionPlayer::ApplyRegistry(const SessionStep& step) {
    bool done = false;
    switch (step.kind) {
        case SessionStep::Kind::RegistryClear:
            done = ClearPluginKey();
            break;
        case SessionStep::Kind::RegistrySet:
            done = SetPluginText(step.name, step.data);
            break;
        case SessionStep::Kind::RegistrySetDword:
            done = SetPluginDword(step.name, step.dword);
            break;
        case SessionStep::Kind::RegistrySetBinary:
            done = SetPluginBinary(step.name, step.data);
            break;
        // Leaves before the check below, so that a kind that is no registry line is not journaled
        // as refused.
        default:
            return;
    }
    if (!done) host_.Note("note: the registry refused this line");
}

}  // namespace simhost
