// The page's session: the stand-in host with the plug-in linked in, a session played
// first (an example, a file the person opened, or none), then the person's events one
// at a time, each as the session line it stands for, played and recorded, as the
// Windows window does. One session at a time; the page holds one.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"

#include <memory>
#include <string>
#include <vector>

namespace page {

enum class PersonEvent { Move, Pick, Confirm };

// Where the page's files are, in the module's memory: a session's drawing line names its
// file relative to this folder, as the runner's relative to the session's.
inline constexpr char kPageFolder[] = "/page";

class PageSession {
public:
    explicit PageSession(simhost::SimHost& host);

    // A new drawing with the session played on it; false (and nothing changed) when the
    // script has lines not understood or its drawing line names a drawing that cannot be
    // used, said in `errors`, one line each. A drawing line's file is one of the page's
    // files (kPageFolder: the examples' drawings, a drawing the person opened).
    bool Start(const std::string& name, const std::string& text, std::string& errors);
    // The person's event at (x, y) in drawing units; a pick snaps within `tolerance`
    // (drawing units) as the window's does. False when not taken: an event is already
    // being handled (the settings dialog waits inside one).
    bool Deliver(PersonEvent event, double x, double y, double tolerance);
    bool Busy() const { return busy_; }
    int Inputs() const { return inputs_; }

    // The journal as the runner ends it: every line so far, the plug-in's key and
    // "session: done".
    std::string Journal();
    // What was done, as a session script that the runner plays to the same host calls.
    std::string Record() const { return record_; }

private:
    void Perform(const std::string& line);

    simhost::SimHost& host_;
    std::unique_ptr<simhost::SessionPlayer> player_;
    std::string record_;
    int inputs_ = 0;
    bool busy_ = false;
};

}  // namespace page
