/*
 * Turns a person's input into session lines and plays them one at a time. Moves, picks, confirms,
 * undo and the lines of the all-holes sequence go through Perform, which parses the line, plays
 * its step, hands the lines to the recorder and updates the picked points. The busy check at its
 * start refuses input while a handler runs or another line is still in progress.
 */
#include "simhost/person/PersonSession.h"

#include "simhost/person/SessionRecording.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/ScriptLines.h"

#include <cmath>
#include <limits>

namespace simhost {
namespace {

constexpr char kUndoLine[] = "undo";
constexpr char kAllCentresLine[] = "pick-centres";
constexpr char kLowerLeftLine[] = "pick-corner lower-left";

// The command waits at its first step, or has not started: the next pick is an origin.
bool AtFirstStep(const SimHost& host) {
    return !host.CommandRunning() || host.CurrentReady() == host.RegisteredFirstReady();
}

}  // namespace

PersonSession::PersonSession(SimHost& host, SessionPlayer& player, PersonScreen screen)
    : host_(host), player_(player), screen_(std::move(screen)) {}

bool PersonSession::Busy() const { return performing_ || host_.HandlerRunning(); }

bool PersonSession::Move(double x, double y) { return Perform(MoveLine(x, y)); }

PickChoice PersonSession::Aim(const DrawingScene& scene, double x, double y, double pixelsPerUnit) const {
    const int mask = host_.EventMask();
    // In shape indication the command wants elements; otherwise points.
    const bool elementsFirst = (mask & EVENT_MASK_SHAPE) != 0 && (mask & EVENT_MASK_POINT) == 0;
    // 6 pixels at 2 pixels per unit give a tolerance of 3 units; a zero, negative or non-finite
    // scale gives 0.
    const double tolerance =
        std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0 ? kSnapPixels / pixelsPerUnit : 0.0;
    return ChoosePick(scene, x, y, tolerance, elementsFirst);
}

bool PersonSession::Pick(double x, double y, double pixelsPerUnit) {
    if (Busy()) return false;
    const PickChoice choice = Aim(BuildDrawingScene(host_), x, y, pixelsPerUnit);
    return Perform(choice.kind == PickChoice::Kind::Element
                       ? ElementPickLine(choice.elementId, choice.x, choice.y)
                       : PickLine(choice.x, choice.y));
}

bool PersonSession::Confirm() { return Perform(kConfirmLine); }

bool PersonSession::Undo() { return Perform(kUndoLine); }

AllHolesOutcome PersonSession::AllHoles() {
    if (Busy()) return AllHolesOutcome::NotTaken;
    const bool atOrigin = AtFirstStep(host_);
    // Past the first step this goes on only while the first point is still awaited; the corner
    // line is then skipped.
    if (!atOrigin && !picked_.AwaitsFirstPoint()) return AllHolesOutcome::NotAtOrigin;
    // Looked up before anything is played, so a drawing without circles leaves the command where
    // it was.
    const std::vector<ScenePoint> centres =
        CircleCentres(BuildDrawingScene(host_), 0.0, std::numeric_limits<double>::infinity());
    if (centres.empty()) return AllHolesOutcome::NoHoles;
    // The event mask is read after this line has played, because the corner can change what the
    // command waits for.
    if (atOrigin) Perform(kLowerLeftLine);
    // Picks of centres mean nothing to a step that wants elements.
    if ((host_.EventMask() & EVENT_MASK_POINT) == 0) return AllHolesOutcome::ShapeIndication;
    Perform(kAllCentresLine);
    Perform(kConfirmLine);
    return AllHolesOutcome::Done;
}

bool PersonSession::Perform(const std::string& line) {
    if (Busy()) return false;
    const SessionScript parsed = ParseSession(line);
    // Only the first step is played below, so a line that parses to none or several is refused and
    // noted.
    if (!parsed.errors.empty() || parsed.steps.size() != 1) {
        host_.Note("note: the " + screen_.word + " made a line it cannot read back: " + line);
        return false;
    }
    const SessionStep& step = parsed.steps.front();
    // Busy until handed over, also should anything throw on the way; the dialog's watch
    // ends either way.
    struct Performing {
        PersonSession& session;
        bool ended = false;
        explicit Performing(PersonSession& s) : session(s) { session.performing_ = true; }
        std::vector<DialogAction> End() {
            // Set before the callback runs, so that if it throws, the destructor does not ask for
            // the actions a second time.
            ended = true;
            return session.screen_.dialogActions ? session.screen_.dialogActions()
                                                 : std::vector<DialogAction>();
        }
        ~Performing() {
            session.performing_ = false;
            if (ended) return;
            try {
                End();
            } catch (...) {
            }
        }
    } performing(*this);
    // Checked before playing, since the line itself may move the command past its first step.
    if (AtFirstStep(host_)) picked_.NewUse();
    std::vector<ScenePoint> centres;
    if (step.kind == SessionStep::Kind::PickCentres)
        centres = CircleCentres(BuildDrawingScene(host_), step.minRadius, step.maxRadius);
    // Taken before the line plays and passed on below with the mask's state afterwards.
    const bool wantedPoints = (host_.EventMask() & EVENT_MASK_POINT) != 0;
    host_.Note(screen_.word + ": " + line);
    if (screen_.beforeLine) screen_.beforeLine();
    player_.PlayLive(step);
    std::vector<std::string> lines;
    for (const DialogAction& action : performing.End()) lines.push_back(DialogActionLine(action));
    lines.push_back(line);
    // The busy flag is still set here, so a recorder that calls Perform is refused.
    if (screen_.record) screen_.record(lines);
    if (step.kind == SessionStep::Kind::Undo)
        picked_.NewUse();
    else
        picked_.Handed(step, centres, wantedPoints, (host_.EventMask() & EVENT_MASK_POINT) != 0);
    ++inputs_;
    return true;
}

}  // namespace simhost
