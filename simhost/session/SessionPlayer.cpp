#include "simhost/session/SessionPlayer.h"

#include "simhost/core/Cp949Text.h"
#include "simhost/dialoguser/DisplayCheck.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/PluginKey.h"
#include "simhost/session/ScriptLines.h"
#include "simhost/session/ShownText.h"

#include <algorithm>
#include <limits>

namespace simhost {
namespace {

// A script may ask for any count of refused segments, also twice: they add up to
// at most the largest int (which no session reaches).
void AddCount(int& count, int more) {
    count = more > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max() : count + more;
}

}  // namespace

std::vector<std::string> DescribeDialog(const DialogSnapshot& snapshot) {
    std::vector<std::string> lines = {"dialog: " + QuoteUtf8(snapshot.caption) + ", focus on " +
                                      std::to_string(snapshot.focusedId)};
    for (const DialogControlState& control : snapshot.controls) {
        lines.push_back("dialog: control " + std::to_string(control.id) + " " + QuoteUtf8(control.text) +
                        (control.enabled ? " enabled" : " disabled") + (control.checked ? " checked" : ""));
    }
    return lines;
}

SessionPlayer::SessionPlayer(SimHost& host, StartupFunction startup) : host_(host), startup_(startup) {
    SetDialogObserver([this](const DialogSnapshot& snapshot) {
        ++dialogSnapshots_;
        for (const std::string& line : DescribeDialog(snapshot)) host_.Note(line);
    });
}

SessionPlayer::~SessionPlayer() { SetDialogObserver(nullptr); }

void SessionPlayer::Play(const SessionScript& script) {
    for (const SessionStep& step : script.steps) Step(step);
}

void SessionPlayer::PlayLive(const SessionStep& step) {
    if (!step.DrivesCommand()) return;
    EnsureStartup();
    DeliverEvent(step);
}

void SessionPlayer::Finish(bool scripted) {
    EnsureStartup();
    for (const std::string& line : DumpPluginKey()) host_.Note(line);

    if (!dialogActions_.empty()) noDisplay_ = NoDisplayReason();
    for (const PendingDialogAction& pending : dialogActions_)
        warnings_.push_back(
            {pending.line, ShownText(pending.content) + " was not used: no settings dialog opened after it"});
    dialogActions_.clear();
    if (scripted && host_.CommandRunning() && host_.CurrentReady() != host_.RegisteredFirstReady()) {
        std::string prompt;
        for (auto call = host_.Calls().rbegin(); call != host_.Calls().rend() && prompt.empty(); ++call) {
            if (call->function == "RynMsgPutMessage") prompt = ", prompt " + call->arguments;
        }
        const std::string step = host_.CurrentReadyName();
        warnings_.push_back({lastDrivingLine_, "the session ends in the middle of the command (its step " +
                                                   step + " waits for input" + prompt + ")"});
    }
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const SessionWarning& a, const SessionWarning& b) { return a.line < b.line; });
}

std::vector<SessionWarning> SessionPlayer::Warnings() const { return warnings_; }

void SessionPlayer::EnsureStartup() {
    if (startupDone_) return;
    startupDone_ = true;
    host_.RunStartup(startup_);
}

void SessionPlayer::Step(const SessionStep& step) {
    if (step.kind == SessionStep::Kind::Note) {
        host_.Note("note: " + step.text);
        return;
    }
    host_.Note("script " + std::to_string(step.line) + ": " + step.content);
    if (step.DrivesCommand()) {
        lastDrivingLine_ = step.line;
        EnsureStartup();
        if (step.kind == SessionStep::Kind::PickCentres)
            PickCentres(step);
        else
            Deliver(step);
        return;
    }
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
                host_.LoadDrawing(step.drawing, step.name);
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
            dialogActions_.push_back({step.dialog, step.line, step.content});
            break;
        default:
            ApplyRegistry(step);
            break;
    }
}

void SessionPlayer::Deliver(const SessionStep& step) {
    // Always scheduled, also when empty: a dialog with no actions left is
    // cancelled, so a session never waits for a user.
    std::vector<DialogAction> actions;
    for (const PendingDialogAction& pending : dialogActions_) actions.push_back(pending.action);
    ScheduleDialogActions(std::move(actions));
    dialogSnapshots_ = 0;
    DeliverEvent(step);
    // The dialog that opened took the actions; a later one starts with none.
    if (dialogSnapshots_ == 0) return;
    const size_t played = std::min(dialogActions_.size(), static_cast<size_t>(dialogSnapshots_));
    for (size_t i = played; i < dialogActions_.size(); ++i) {
        warnings_.push_back({dialogActions_[i].line, ShownText(dialogActions_[i].content) +
                                                         " was not used: the dialog had closed before it"});
    }
    dialogActions_.clear();
}

void SessionPlayer::PickCentres(const SessionStep& step) {
    const std::vector<ScenePoint> centres =
        CircleCentres(BuildDrawingScene(host_), step.minRadius, step.maxRadius);
    int refused = 0;
    std::string refusal;
    for (const ScenePoint& centre : centres) {
        // Each pick as the line a person's pick would be, so that the journal reads as a
        // session of picks does.
        const std::string line = PickLine(centre.x, centre.y);
        host_.Note("pick-centres: " + line);
        SessionStep pick = step;
        pick.kind = SessionStep::Kind::Pick;
        pick.content = line;
        pick.x = centre.x;
        pick.y = centre.y;
        pick.ids = {};
        Deliver(pick);
        if (!host_.Messages().error.empty()) {
            ++refused;
            refusal = host_.Messages().error;
        }
    }
    if (refused != 0) {
        warnings_.push_back({step.line, "pick-centres: " + std::to_string(refused) + " of the " +
                                            std::to_string(centres.size()) +
                                            " centres lay beyond the point table's 50 points; the plug-in "
                                            "refused each: " +
                                            QuoteCp949(refusal)});
    }
}

void SessionPlayer::DeliverEvent(const SessionStep& step) {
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
        default:
            return;
    }
    if (!done) host_.Note("note: the registry refused this line");
}

}  // namespace simhost
