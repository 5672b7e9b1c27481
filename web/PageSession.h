// The page's session: the stand-in host with the plug-in linked in, a session played
// first (an example, a session or a drawing the person opened, or both), then the
// person's input through the person's session, as the Windows window hands it over.
// The page's files (the examples' drawings, what the person opened) are in the
// module's memory, in kPageFolder, which is the module's working folder: a session's
// drawing line names its file there, and a message names a file by its own name.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/person/PersonSession.h"
#include "simhost/person/WindowView.h"
#include "simhost/scene/Scene.h"
#include "simhost/session/SessionPlayer.h"

#include <memory>
#include <set>
#include <string>

namespace page {

enum class PersonEvent { Move, Pick, Confirm, Undo };

inline constexpr char kPageFolder[] = "/page";

class PageSession {
public:
    explicit PageSession(simhost::SimHost& host);

    // An example's session on a new drawing; what the person opened is forgotten. False
    // (and nothing changed) when its lines are not all understood or its drawing cannot
    // be used, said in `errors`.
    bool Start(const std::string& name, const std::string& text, std::string& errors);
    // A session the person opened: played on the drawing the person opened, which then
    // stands for its drawing line (as ryn-host --drawing does). Without one, a session
    // whose drawing line names a file the page does not have waits for it: false, with
    // `errors` asking for it, and the drawing opened next plays it.
    bool OpenSession(const std::string& name, const std::string& text, std::string& errors);
    // A drawing the person opened (kept as kPageFolder/NAME): with the session the person
    // opened before, if any, else alone.
    bool OpenDrawing(const std::string& name, std::string& errors);

    // The person's event at (x, y) in drawing units; pixelsPerUnit: the page's scale,
    // for the snap. False when not taken (an event is being handled: the settings
    // dialog waits inside one).
    bool Deliver(PersonEvent event, double x, double y, double pixelsPerUnit);
    simhost::AllHolesOutcome AllHoles();
    bool Busy() const { return person_->Busy(); }
    int Inputs() const { return person_->Inputs(); }
    int PickedPoints() const { return person_->PickedPointCount(); }
    // What a click at (x, y) would pick now.
    simhost::PickChoice Aim(double x, double y, double pixelsPerUnit) {
        return person_->Aim(Scene(), x, y, pixelsPerUnit);
    }

    // The view fitted to all that is drawn, into width x height pixels; and after an
    // event, the view given grown so that what the event made appear stays in it.
    simhost::WindowView Fit(int width, int height);
    simhost::WindowView KeepShown(const simhost::WindowView& view, int width, int height);

    const std::string& SessionName() const { return sessionName_; }
    const std::string& DrawingName() const { return drawingName_; }  // the drawing the person opened
    const std::string& WaitingFor() const { return waitingFor_; }    // the drawing a session waits for

    // The journal as the runner ends it: every line so far, the plug-in's key and
    // "session: done".
    std::string Journal();
    // What was done, as a session script that the runner plays to the same host calls,
    // kept beside the drawing.
    std::string Record() const { return record_; }

private:
    // The session on a new drawing; `drawing`: a file of the page that stands for its
    // drawing line, or empty.
    bool Play(const std::string& name, const std::string& text, const std::string& drawing,
              std::string& errors);
    simhost::PersonScreen Screen();
    // The host's scene now: what lasts built again only when it changed (a motion changes
    // only the previews, and a loaded drawing may have thousands of entities).
    const simhost::DrawingScene& Scene();

    simhost::SimHost& host_;
    std::unique_ptr<simhost::SessionPlayer> player_;
    std::unique_ptr<simhost::PersonSession> person_;
    std::string record_;
    std::string sessionName_;                 // the session played, as the person opened or chose it
    std::string openedSession_, openedText_;  // the session the person opened, if any
    std::string drawingName_;
    std::string waitingFor_;
    std::set<int> seen_;  // the dimensions the view has kept in view
    simhost::DrawingScene scene_;
    std::string sceneKey_;
    int starts_ = 0;  // sessions played: a new one is a new drawing, whatever it holds
};

}  // namespace page
