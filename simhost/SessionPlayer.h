// Plays a parsed session against the stand-in host: each line in order, with
// Startup called just before the first line that reaches the command.
#pragma once

#include "simhost/SessionScript.h"
#include "simhost/SimHost.h"

#include <vector>

namespace simhost {

using StartupFunction = int(RYN_CALL*)(void);

class SessionPlayer {
public:
    SessionPlayer(SimHost& host, StartupFunction startup);
    ~SessionPlayer();
    SessionPlayer(const SessionPlayer&) = delete;
    SessionPlayer& operator=(const SessionPlayer&) = delete;

    void Play(const SessionScript& script);
    // An event given live, by a person at the window: no script line is journaled and
    // no dialog actions are scheduled, since the person uses the dialog.
    void PlayLive(const SessionStep& step);
    // Dialog actions of the script that no event has taken yet.
    bool DialogActionsPending() const { return !dialogActions_.empty(); }
    // Startup, if no line needed it yet, and the plug-in's registry key.
    void Finish();

private:
    void Step(const SessionStep& step);
    void EnsureStartup();
    void Deliver(const SessionStep& step);
    void DeliverEvent(const SessionStep& step);
    void ApplyFault(const SessionStep& step);
    void ApplyRegistry(const SessionStep& step);

    SimHost& host_;
    StartupFunction startup_;
    bool startupDone_ = false;
    std::vector<DialogAction> dialogActions_;  // for the next dialog that opens
    bool dialogSeen_ = false;
};

// One journal line per part of what the dialog shows.
std::vector<std::string> DescribeDialog(const DialogSnapshot& snapshot);

}  // namespace simhost
