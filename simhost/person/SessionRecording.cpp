/*
 * Writes a session record piece by piece, flushing each piece as it is written and remembering any
 * failure until the end. Append returns nothing and does nothing while no file is open, so a line
 * that could not be written shows up only in the result of Close.
 */
#include "simhost/person/SessionRecording.h"

#include "simhost/core/Cp949Text.h"

namespace simhost {

std::string DialogActionLine(const DialogAction& action) {
    switch (action.kind) {
        case DialogAction::Kind::Click:
            return "dialog click " + std::to_string(action.controlId);
        case DialogAction::Kind::Type:
            return "dialog type " + std::to_string(action.controlId) + " " + QuoteCp949(action.text);
        case DialogAction::Kind::Key:
            return "dialog key " + action.key;
        case DialogAction::Kind::Close:
            break;
    }
    return "dialog close";
}

SessionRecording::~SessionRecording() {
    if (file_ != nullptr) std::fclose(file_);
}

bool SessionRecording::Open(const std::string& path, const std::string& sessionText, std::string& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write the record " + path;
        return false;
    }
    std::string text = sessionText;
    // Without a final newline the marker comment below would run on from the script's last line.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += "# from here on, what was done in the window\n";
    if (!Write(text)) {
        error = "cannot write the record " + path;
        return false;
    }
    return true;
}

void SessionRecording::Append(const std::vector<std::string>& lines) {
    if (file_ == nullptr) return;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    Write(text);
}

bool SessionRecording::Write(const std::string& text) {
    const bool done =
        std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    // One failed write keeps this false even when later ones succeed, because the record then has
    // a gap.
    written_ = written_ && done;
    return done;
}

bool SessionRecording::Close(std::string& error) {
    if (file_ == nullptr) return true;
    // The stream is gone even when fclose fails, so file_ is cleared either way and the destructor
    // does not close it twice.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written_ && closed) return true;
    error = "the record could not be written whole to " + path_;
    return false;
}

}  // namespace simhost
