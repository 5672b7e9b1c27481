// ryn-host --window --record FILE: what the person did, as a session script that the
// scripted runner plays back with the same host calls. The session given is copied
// first, as written; then one line per event the window handed to the host, each
// event's dialog actions before it (the dialog opened inside it). Numbers are written
// in the shortest form that reads back to the same double.
#pragma once

#include "simhost/dialoguser/DialogAutomation.h"
#include "simhost/session/ScriptLines.h"

#include <cstdio>
#include <string>
#include <vector>

namespace simhost {

// dialog click ID | dialog type ID "TEXT" | dialog key KEY | dialog close; TEXT (code
// page 949) escaped as the session format reads it back to the same bytes.
std::string DialogActionLine(const DialogAction& action);

// The record file, written as it goes, so that what was done survives a crash.
class SessionRecording {
public:
    SessionRecording() = default;
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // Creates FILE with the session's text; false (and `error`) when it cannot.
    bool Open(const std::string& path, const std::string& sessionText, std::string& error);
    void Append(const std::vector<std::string>& lines);
    // False when a line could not be written or the file not closed.
    bool Close(std::string& error);

private:
    bool Write(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool written_ = true;
};

}  // namespace simhost
