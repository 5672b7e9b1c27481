// What a person does at the host's screen, for the window and the page alike: a click
// hit-tested against elements, then points, and snapped; a motion; the confirm; undo;
// All holes. Each input becomes the session line it stands for, which is parsed as any
// script line and played, so that the record reads back to exactly what was delivered;
// the screen only turns its platform's input into these calls and draws what follows.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/dialoguser/DialogAutomation.h"
#include "simhost/person/PickTargets.h"
#include "simhost/person/PickedPoints.h"
#include "simhost/scene/Scene.h"
#include "simhost/session/SessionPlayer.h"

#include <functional>
#include <string>
#include <vector>

namespace simhost {

// How near the cursor, in screen pixels, a point or an element must be for a click to
// pick it.
inline constexpr double kSnapPixels = 6.0;

// What the screen does around each line it hands over.
struct PersonScreen {
    std::string word;  // the journal's name for it: "window: pick 1 2", "page: confirm"
    // Before the line is played: the person's dialog, should one open, is watched.
    std::function<void()> beforeLine;
    // After it: what the person did in that dialog, in order.
    std::function<std::vector<DialogAction>()> dialogActions;
    // The lines for the record: the dialog actions, then the line itself.
    std::function<void(const std::vector<std::string>&)> record;
};

enum class AllHolesOutcome {
    Done,             // the corner, every centre and the confirm handed over
    NoHoles,          // the drawing has no circle: nothing was handed over
    NotAtOrigin,      // past the origin with points picked, or at the rows: nothing handed over
    ShapeIndication,  // the corner taken, but the command wants elements: a confirm goes back
    NotTaken,         // busy: a handler runs or a line is being played
};

class PersonSession {
public:
    PersonSession(SimHost& host, SessionPlayer& player, PersonScreen screen);

    // A handler of the plug-in runs (the settings dialog waits inside one) or a line is
    // being played: the person's input is not taken then.
    bool Busy() const;

    // Each false when not taken. (x, y) in drawing units; pixelsPerUnit: the screen's
    // scale, which makes kSnapPixels a distance in the drawing.
    bool Move(double x, double y);
    bool Pick(double x, double y, double pixelsPerUnit);
    bool Confirm();
    bool Undo();
    // At the origin step: the drawing's lower-left corner as the origin, every circle's
    // centre (pick-centres), the confirm; the person goes on at the X row's step. When the
    // corner leads to shape indication (the mode the command remembers), it stops there:
    // the confirm goes back to point indication, and All holes again goes on from the
    // origin already taken.
    AllHolesOutcome AllHoles();
    // Any session line, as the person's; false when it is not one line the format reads.
    bool Perform(const std::string& line);

    // What a click at (x, y) would pick in `scene`.
    PickChoice Aim(const DrawingScene& scene, double x, double y, double pixelsPerUnit) const;

    int Inputs() const { return inputs_; }
    // The points the person has picked in this use of the command, as the host saw them.
    int PickedPointCount() const { return picked_.Count(); }

private:
    SimHost& host_;
    SessionPlayer& player_;
    PersonScreen screen_;
    PickedPoints picked_;
    bool performing_ = false;
    int inputs_ = 0;
};

}  // namespace simhost
