// Runs the settings dialog as the origin step does, with scripted user actions, and
// records what the user saw after opening and after each action.
#pragma once

#include "settings/OrdinateMarkerDlg.h"
#include "settings/resource.h"
#include "simhost/dialoguser/DialogAutomation.h"
#include "tests/support/NoCaughtExceptions.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Scripts a run of the settings dialog and keeps what it showed. The small factories build
// actions, and Open hands them over before DoModal, which blocks until the dialog ends. Meanwhile
// the observer appends each snapshot to seen_, and View reduces one to the LayerView that tests
// compare and print.
inline DialogAction Click(int id) { return {DialogAction::Kind::Click, id, {}, {}}; }
inline DialogAction Type(int id, std::string text) {
    return {DialogAction::Kind::Type, id, std::move(text), {}};
}
inline DialogAction Key(std::string key) { return {DialogAction::Kind::Key, 0, {}, std::move(key)}; }
inline DialogAction CloseCommand() { return {DialogAction::Kind::Close, 0, {}, {}}; }

inline constexpr int kCheckBox = IDC_CUR_LAYER_CHECK;
inline constexpr int kLabel = IDC_LAYER_LABEL;
inline constexpr int kEdit = IDC_LAYER_EDIT;
inline constexpr int kOk = IDOK;
inline constexpr int kCancel = IDCANCEL;

// What matters of one look at the dialog.
struct LayerView {
    bool checked;
    bool labelEnabled;
    bool editEnabled;
    std::string editText;
};

// A missing control records a test failure and gives an all-false view with empty text, so the
// test goes on without following a null pointer.
inline LayerView ViewOf(const DialogSnapshot& snapshot) {
    const DialogControlState* box = snapshot.Find(kCheckBox);
    const DialogControlState* label = snapshot.Find(kLabel);
    const DialogControlState* edit = snapshot.Find(kEdit);
    if (box == nullptr || label == nullptr || edit == nullptr) {
        ADD_FAILURE() << "a control is missing";
        return {};
    }
    return {box->checked, label->enabled, edit->enabled, edit->text};
}

inline bool operator==(const LayerView& a, const LayerView& b) {
    return a.checked == b.checked && a.labelEnabled == b.labelEnabled && a.editEnabled == b.editEnabled &&
           a.editText == b.editText;
}

inline std::ostream& operator<<(std::ostream& out, const LayerView& v) {
    return out << "{box " << (v.checked ? "on" : "off") << ", label "
               << (v.labelEnabled ? "enabled" : "disabled") << ", edit "
               << (v.editEnabled ? "enabled" : "disabled") << " \"" << v.editText << "\"}";
}

inline const LayerView kOnWith7{true, false, false, "7"};

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is deleted before and after each test, so stored settings cannot leak from one
        // test into another.
        DeletePluginKey();
        SetDialogObserver([this](const DialogSnapshot& snapshot) { seen_.push_back(snapshot); });
    }
    void TearDown() override {
        // The observer holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        SetDialogObserver({});
        DeletePluginKey();
        caught_.Check();
    }

    // The origin step's confirm: own resources, a local dialog, DoModal, save after OK.
    INT_PTR Open(std::vector<DialogAction> actions) {
        seen_.clear();
        ScheduleDialogActions(std::move(actions));
        // Must stay alive across DoModal: the template is looked up in the module current at that
        // time.
        ModuleResourceScope resources;
        OrdinateMarkerDlg dialog;
        const INT_PTR result = dialog.DoModal();
        // A cancel, or -1 from a dialog that never opened, skips the save.
        if (result == IDOK) dialog.SaveSettings();
        return result;
    }

    // Call it before Open and after SetUp, which deletes the key.
    void Store(const std::string& isCurLayer, const std::string& layer) {
        SetPluginValue("mIsCurLayer", isCurLayer);
        SetPluginValue("mLayer", layer);
    }

    // Snapshot 0: just opened; snapshot k: after action k while it stayed open.
    const std::vector<DialogSnapshot>& Seen() const { return seen_; }
    // Open clears seen_, so indexes count from the latest run. After Click(kCheckBox), Click(kOk)
    // there are two snapshots, 0 and 1, and View(2) records a failure.
    LayerView View(std::size_t index) const {
        if (index >= seen_.size()) {
            ADD_FAILURE() << "no snapshot " << index << " (" << seen_.size() << " seen)";
            return {};
        }
        return ViewOf(seen_[index]);
    }

private:
    std::vector<DialogSnapshot> seen_;
    NoCaughtExceptions caught_;
};
