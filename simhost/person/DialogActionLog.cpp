/*
 * Collects what happens in a dialog as an ordered list of actions. Text changes wait in one
 * pending slot, and clicks, keys, closing, opening and taking the list settle that slot first, so
 * typing is listed ahead of whatever followed it.
 */
#include "simhost/person/DialogActionLog.h"

#include <utility>

namespace simhost {

void DialogActionLog::Opened(const std::map<int, std::string>& editTexts) {
    Flush();
    known_ = editTexts;
}

void DialogActionLog::Clicked(int controlId) {
    DialogAction action;
    action.kind = DialogAction::Kind::Click;
    action.controlId = controlId;
    Add(action);
}

void DialogActionLog::EditChanged(int controlId, const std::string& text) {
    // Changes to the same control overwrite the slot: "1", "12", "123" leave only "123".
    if (pending_ && pending_->controlId != controlId) Flush();
    pending_ = Typing{controlId, text};
}

void DialogActionLog::Key(const std::string& key) {
    DialogAction action;
    action.kind = DialogAction::Kind::Key;
    action.key = key;
    Add(action);
}

void DialogActionLog::CloseCommand() {
    DialogAction action;
    action.kind = DialogAction::Kind::Close;
    Add(action);
}

std::vector<DialogAction> DialogActionLog::Take() {
    Flush();
    known_.clear();
    return std::exchange(actions_, {});
}

void DialogActionLog::Flush() {
    if (!pending_) return;
    const Typing typing = std::move(*pending_);
    pending_.reset();
    const auto known = known_.find(typing.controlId);
    // With "12" known, typing "123" and going back to "12" adds nothing; a control without a known
    // text is recorded whatever its text.
    if (known != known_.end() && known->second == typing.text) return;
    known_[typing.controlId] = typing.text;
    DialogAction action;
    action.kind = DialogAction::Kind::Type;
    action.controlId = typing.controlId;
    action.text = typing.text;
    actions_.push_back(action);
    if (sink_) sink_(action);
}

void DialogActionLog::Add(DialogAction action) {
    Flush();
    actions_.push_back(action);
    if (sink_) sink_(actions_.back());
}

}  // namespace simhost
