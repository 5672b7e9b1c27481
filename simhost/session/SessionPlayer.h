// Plays a parsed session against the stand-in host: each line in order, with
// Startup called just before the first line that reaches the command.
#pragma once

#include "simhost/core/SimHost.h"
#include "simhost/scene/Scene.h"
#include "simhost/session/SessionScript.h"

#include <vector>

namespace simhost {

using StartupFunction = int(RYN_CALL*)(void);

// Something the session asked for that did not happen as written; the session
// still plays on. The runner shows these on standard error, never in the journal.
struct SessionWarning {
    int line = 0;
    std::string message;
};

// What the session asked for and did not get: the runner then ends with exit code 4.
struct SessionShortfall {
    int holes = 0;          // the centres pick-centres found, all its lines together
    int holesRefused = 0;   // of them, those the plug-in refused: they got no dimension
    int foundNoneLine = 0;  // a pick-centres without bounds that found no centre, if any
    SessionWarning ended;   // the line that ended the session before its end, and why
    bool Any() const { return holesRefused != 0 || foundNoneLine != 0 || ended.line != 0; }
};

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
    // Startup, if no line needed it yet, and the plug-in's registry key. `scripted`: the
    // session came only from the script, so a command it leaves in the middle is worth a
    // warning (a person at the window may stop where they like).
    void Finish(bool scripted = true);
    // Startup, if no line needed it yet (a page's journal asked for before any event).
    void EnsureStartup();

    // In line order once Finish has run: dialog actions that no dialog used, and
    // a command left in the middle (it has left its first step and not finished).
    std::vector<SessionWarning> Warnings() const;
    const SessionShortfall& Shortfall() const { return shortfall_; }
    // Once Finish has run: why no dialog could open, when the session's dialog actions
    // were not used because no window can be shown (no display); empty otherwise.
    const std::string& NoDisplay() const { return noDisplay_; }

private:
    struct PendingDialogAction {
        DialogAction action;
        int line = 0;
        std::string content;
    };

    void Step(const SessionStep& step);
    void Deliver(const SessionStep& step);
    // pick-centres: one pick a centre, and a warning when the plug-in refused any.
    void PickCentres(const SessionStep& step);
    // pick-corner, pick-row: one pick against the drawing's extents.
    void PickPlaced(const SessionStep& step);
    // A pick the host makes for a line (pick-centres, pick-corner, pick-row), journaled
    // as the pick line a person's pick would be.
    void DeliverHostPick(const SessionStep& step, const std::string& word, const ScenePoint& at);
    // Whether the command has taken no point in this use beyond its origin.
    bool NoPointYet() const;
    void EndSession(int line, const std::string& why);
    void DeliverEvent(const SessionStep& step);
    void ApplyFault(const SessionStep& step);
    void ApplyRegistry(const SessionStep& step);

    SimHost& host_;
    StartupFunction startup_;
    bool startupDone_ = false;
    std::vector<PendingDialogAction> dialogActions_;  // for the next dialog that opens
    // What the dialog showed during the last event: once when it opened, then after
    // each action that left it open, so every action before the count was played.
    int dialogSnapshots_ = 0;
    int lastDrivingLine_ = 0;
    int pointsInUse_ = 0;  // picks delivered in this use after its origin step
    SessionShortfall shortfall_;
    bool live_ = false;  // PlayLive's pick-centres: its picks schedule no dialog actions
    std::vector<SessionWarning> warnings_;
    std::string noDisplay_;
};

// One journal line per part of what the dialog shows.
std::vector<std::string> DescribeDialog(const DialogSnapshot& snapshot);

}  // namespace simhost
