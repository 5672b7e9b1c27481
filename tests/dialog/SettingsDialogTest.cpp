// The settings dialog as the user meets it: what it shows on opening, how the check box
// governs the layer field, which keys close it, and what reaches the registry. Natively
// on the headless backend; in the windows builds with the real dialog manager.
#include "tests/dialog/DialogDriver.h"

#include <optional>
#include <string>

namespace {

using std::optional;
using std::string;

// Seen() gets one snapshot on opening and one after each action that leaves the dialog open, so a
// lone Cancel leaves just one. The defaults "1" and "7" are written while the dialog opens, before
// any button, which is why they outlast the cancel.
TEST_F(SettingsDialogTest, WithNoKeyOpensOnTheCurrentLayerAndWritesTheDefaultsEvenOnCancel) {
    EXPECT_EQ(Open({Click(kCancel)}), IDCANCEL);
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(View(0), kOnWith7);
    const DialogSnapshot& shown = Seen()[0];
    EXPECT_EQ(shown.caption, "OrdinateMarker");
    EXPECT_EQ(shown.focusedId, kOk);
    EXPECT_EQ(shown.Find(kOk)->text, "확인");
    EXPECT_EQ(shown.Find(kCancel)->text, "취소");
    EXPECT_EQ(shown.Find(kCheckBox)->text, "현재 시스템 레이어로 작성");
    EXPECT_EQ(shown.Find(kLabel)->text, "레이어명 : ");
    EXPECT_TRUE(shown.Find(kCheckBox)->enabled);
    EXPECT_TRUE(shown.Find(kOk)->enabled);
    EXPECT_TRUE(shown.Find(kCancel)->enabled);
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("1"));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("7"));
}

TEST_F(SettingsDialogTest, StoredValuesAreShownAndNothingIsWrittenOnOpening) {
    Store("0", "12");
    // With no actions left the driver closes the dialog itself, and that counts as a cancel.
    EXPECT_EQ(Open({}), IDCANCEL);
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(View(0), (LayerView{false, true, true, "12"}));
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("0"));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("12"));
    EXPECT_EQ(PluginValue("CursorTypeMsg"), std::nullopt);
}

// A dialog opened again after one whose controls were changed and then cancelled
// shows exactly what the first showed: nothing of the last one stays behind.
TEST_F(SettingsDialogTest, AReopenedDialogShowsWhatTheFirstShowed) {
    Store("0", "12");
    EXPECT_EQ(Open({Type(kEdit, "345"), Click(kCheckBox), Key("tab"), Click(kCancel)}), IDCANCEL);
    ASSERT_EQ(Seen().size(), 4u);
    // Has to be a copy: every Open starts Seen() afresh, as the size of 1 below shows, so a
    // reference would not keep the first dialog's state.
    const DialogSnapshot first = Seen()[0];
    // Snapshot 2 follows the typing and the click: the field is disabled but keeps the typed
    // "345". This is the state that must not show up in the dialogs opened next.
    EXPECT_EQ(View(2), (LayerView{true, false, false, "345"}));
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        EXPECT_EQ(Open({}), IDCANCEL);
        ASSERT_EQ(Seen().size(), 1u);
        const DialogSnapshot& shown = Seen()[0];
        EXPECT_EQ(shown.caption, first.caption);
        EXPECT_EQ(shown.focusedId, first.focusedId);
        ASSERT_EQ(shown.controls.size(), first.controls.size());
        for (size_t i = 0; i < shown.controls.size(); ++i) {
            SCOPED_TRACE(first.controls[i].id);
            EXPECT_EQ(shown.controls[i].id, first.controls[i].id);
            EXPECT_EQ(shown.controls[i].text, first.controls[i].text);
            EXPECT_EQ(shown.controls[i].enabled, first.controls[i].enabled);
            EXPECT_EQ(shown.controls[i].checked, first.controls[i].checked);
        }
        EXPECT_EQ(View(0), (LayerView{false, true, true, "12"}));
    }
}

// The stored text is compared as text, not as a number: "01" and " 1" would both count as 1 if
// they were parsed, yet they leave the box off. An empty value is off too, but it is present, so
// the default does not replace it.
TEST_F(SettingsDialogTest, OnlyTheSingleCharacterOneTurnsTheBoxOn) {
    const struct {
        string stored;
        bool on;
    } cases[] = {{"1", true}, {"yes", false}, {"01", false}, {"", false}, {" 1", false}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mIsCurLayer \"" + c.stored + "\"");
        Store(c.stored, "5");
        EXPECT_EQ(Open({}), IDCANCEL);
        EXPECT_EQ(View(0), (LayerView{c.on, !c.on, !c.on, "5"}));
        EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>(c.stored));  // present: no default
    }
}

// For a stored "1" the box goes on, off, on over the three snapshots, and the two enabled flags
// are its opposite each time. The text "12" stays through both flips, so disabling the field does
// not clear it.
TEST_F(SettingsDialogTest, AClickFlipsTheBoxAndTheLayerFieldTogether) {
    for (const string stored : {"1", "0"}) {
        SCOPED_TRACE("mIsCurLayer \"" + stored + "\"");
        const bool on = stored == "1";
        Store(stored, "12");
        EXPECT_EQ(Open({Click(kCheckBox), Click(kCheckBox)}), IDCANCEL);
        ASSERT_EQ(Seen().size(), 3u);
        EXPECT_EQ(View(0), (LayerView{on, !on, !on, "12"}));
        EXPECT_EQ(View(1), (LayerView{!on, on, on, "12"}));
        EXPECT_EQ(View(2), (LayerView{on, !on, !on, "12"}));
        // The click also moves the focus, which was on OK when the dialog opened.
        EXPECT_EQ(Seen()[1].focusedId, kCheckBox);
    }
}

// By default a Windows dialog turns Enter into a button press and Escape into IDCANCEL. If either
// still worked here, the dialog would close early and the list of snapshots would be too short.
TEST_F(SettingsDialogTest, EnterAndEscapeDoNothingAnywhereInTheDialog) {
    Store("0", "12");
    // At each tab stop in turn: OK, the check box, the edit, Cancel.
    EXPECT_EQ(Open({Key("enter"), Key("escape"), Key("tab"), Key("enter"), Key("escape"), Key("tab"),
                    Key("enter"), Key("escape"), Key("tab"), Key("enter"), Key("escape"), Click(kCancel)}),
              IDCANCEL);
    // Three snapshots for each tab stop: on arriving there, after Enter and after Escape. That
    // makes twelve, the opening plus eleven keys; the final click on Cancel closes the dialog and
    // adds none.
    const int focus[] = {kOk,   kOk,   kOk,   kCheckBox, kCheckBox, kCheckBox,
                         kEdit, kEdit, kEdit, kCancel,   kCancel,   kCancel};
    ASSERT_EQ(Seen().size(), std::size(focus));  // still open after every key
    for (std::size_t i = 0; i < std::size(focus); ++i) {
        EXPECT_EQ(Seen()[i].focusedId, focus[i]) << "snapshot " << i;
        EXPECT_EQ(View(i), (LayerView{false, true, true, "12"})) << "snapshot " << i;
    }
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("0"));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("12"));
}

TEST_F(SettingsDialogTest, SpacePressesTheFocusedControl) {
    Store("0", "12");
    EXPECT_EQ(Open({Key("space")}), IDOK);  // the focus starts on OK
    EXPECT_EQ(Seen().size(), 1u);

    // The box is now on in the dialog only. Running out of actions cancels, so the third opening
    // starts from the stored "0" and "12" again.
    EXPECT_EQ(Open({Key("tab"), Key("space")}), IDCANCEL);  // the check box, then the actions run out
    ASSERT_EQ(Seen().size(), 3u);
    EXPECT_EQ(View(2), (LayerView{true, false, false, "12"}));

    // Three tabs lead from OK over the check box and the edit to Cancel. IDCANCEL alone proves
    // nothing, since running out of actions gives it too; if the space had not closed the dialog
    // there would be a fifth snapshot.
    EXPECT_EQ(Open({Key("tab"), Key("tab"), Key("tab"), Key("space")}), IDCANCEL);
    ASSERT_EQ(Seen().size(), 4u);  // closed by the space, not by running out
    EXPECT_EQ(Seen()[3].focusedId, kCancel);
}

TEST_F(SettingsDialogTest, SpaceInTheLayerEditTypesASpaceOverTheSelection) {
    // Tab into an edit selects its whole text, so the first space replaces it.
    Store("0", "12");
    // Snapshot 2 is the arrival in the edit with "12" selected, snapshot 3 the space that replaced
    // it, and snapshot 4 the second space, added behind the first.
    EXPECT_EQ(Open({Key("tab"), Key("tab"), Key("space"), Key("space"), Click(kOk)}), IDOK);
    ASSERT_EQ(Seen().size(), 5u);
    EXPECT_EQ(Seen()[2].focusedId, kEdit);
    EXPECT_EQ(View(3), (LayerView{false, true, true, " "}));
    EXPECT_EQ(View(4), (LayerView{false, true, true, "  "}));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>("  "));

    // A text set as a whole leaves the caret at its start.
    Store("0", "12");
    EXPECT_EQ(Open({Type(kEdit, "41"), Key("space"), Click(kOk)}), IDOK);
    // No Tab was needed, so Type leaves the focus in the edit. With the caret at the start the
    // space lands before the digits; at the end it would have given "41 ".
    EXPECT_EQ(PluginValue("mLayer"), optional<string>(" 41"));
}

// Each way out is tried on a dialog that shows "99" with the box on, while the registry must still
// hold "0" and "12". The values are stored anew for each case, so one that did save could not
// spoil the next.
TEST_F(SettingsDialogTest, TheCloseCommandAndAltF4CancelAfterChanges) {
    const struct {
        const char* name;
        DialogAction close;
    } closings[] = {{"close command", CloseCommand()}, {"alt+f4", Key("alt+f4")}, {"Cancel", Click(kCancel)}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        Store("0", "12");
        EXPECT_EQ(Open({Type(kEdit, "99"), Click(kCheckBox), closing.close}), IDCANCEL);
        ASSERT_EQ(Seen().size(), 3u);
        EXPECT_EQ(View(2), (LayerView{true, false, false, "99"}));
        EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("0"));
        EXPECT_EQ(PluginValue("mLayer"), optional<string>("12"));
    }
}

TEST_F(SettingsDialogTest, OkWritesTheBoxAndTheTextAsTyped) {
    const struct {
        const char* name;
        // Either both are set or neither is: the loop tests only isCurLayer before it reads both.
        optional<string> isCurLayer, layer;  // stored before; nothing: no key
        std::vector<DialogAction> actions;
        string savedIsCurLayer, savedLayer;
    } cases[] = {
        {"box turned on, text untouched", "0", "12", {Click(kCheckBox)}, "1", "12"},
        {"box turned off, edit cleared", {}, {}, {Click(kCheckBox), Type(kEdit, "")}, "0", ""},
        {"any text, spaces kept", "0", "12", {Type(kEdit, " 3 x ")}, "0", " 3 x "},
        {"typed, then the box turned on", "0", "12", {Type(kEdit, "45"), Click(kCheckBox)}, "1", "45"},
        {"nothing changed", "1", "8", {}, "1", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the case with no stored values would open on what the case before it saved.
        // With the key gone it opens on the defaults, box on and "7", so its one click saves "0".
        DeletePluginKey();
        if (c.isCurLayer) Store(*c.isCurLayer, *c.layer);
        std::vector<DialogAction> actions = c.actions;
        actions.push_back(Click(kOk));
        EXPECT_EQ(Open(actions), IDOK);
        EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>(c.savedIsCurLayer));
        EXPECT_EQ(PluginValue("mLayer"), optional<string>(c.savedLayer));
    }
}

// Only a missing value gets the default "7". An empty one counts as the user's choice and survives
// the next opening.
TEST_F(SettingsDialogTest, AnEmptyLayerIsPresentAndStaysEmpty) {
    Store("0", "12");
    EXPECT_EQ(Open({Type(kEdit, ""), Click(kOk)}), IDOK);
    EXPECT_EQ(Open({}), IDCANCEL);
    EXPECT_EQ(View(0), (LayerView{false, true, true, ""}));
    EXPECT_EQ(PluginValue("mLayer"), optional<string>(""));
}

// Saving takes both lengths whole; the limit applies on reading. 254 characters come back as
// typed. 255 do not, so the next opening shows the default "7" and writes it over the stored text,
// even though that dialog is cancelled.
TEST_F(SettingsDialogTest, ALayerTextBeyondTheReadLimitIsSavedButReplacedAtTheNextOpening) {
    for (const std::size_t length : {254u, 255u}) {
        SCOPED_TRACE(std::to_string(length) + " characters");
        const string typed(length, 'x');
        Store("0", "12");
        EXPECT_EQ(Open({Type(kEdit, typed), Click(kOk)}), IDOK);
        EXPECT_EQ(PluginValue("mLayer"), optional<string>(typed));
        EXPECT_EQ(Open({}), IDCANCEL);
        const string shown = length == 254 ? typed : "7";
        EXPECT_EQ(View(0), (LayerView{false, true, true, shown}));
        EXPECT_EQ(PluginValue("mLayer"), optional<string>(shown));
    }
}

// The check box's notification flips the member; the control is not read. A bare
// notification, with the box itself unchanged, therefore enables the layer field.
class ProbedDialog : public OrdinateMarkerDlg {
public:
    // Calls the handler directly, so no click reaches the control and its check mark stays as it
    // was.
    void NotifyCheckBoxClicked() { OnBnClickedCurLayer(); }
};

TEST_F(SettingsDialogTest, TheClickNotificationTogglesTheMemberWithoutReadingTheBox) {
    // Still null when the observer is installed, because the dialog is constructed later; the
    // observer checks for that.
    ProbedDialog* probed = nullptr;
    bool notified = false;
    std::vector<DialogSnapshot> seen;
    SetDialogObserver([&](const DialogSnapshot& snapshot) {
        // Notifies once only: a second call at the next snapshot would flip the member back and
        // hide the effect. The snapshot passed in was taken before the call, so seen[0] still
        // shows the opening state and seen[1], after the Tab, the enabled field.
        if (!notified && probed != nullptr) {
            notified = true;
            probed->NotifyCheckBoxClicked();
        }
        seen.push_back(snapshot);
    });
    ScheduleDialogActions({Key("tab"), Click(kOk)});
    // Must be in place before DoModal, which finds the dialog's template in the current resource
    // module.
    ModuleResourceScope resources;
    ProbedDialog dialog;
    probed = &dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // This test runs DoModal itself instead of going through Open, so it also has to save after
    // OK.
    dialog.SaveSettings();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(ViewOf(seen[0]), kOnWith7);
    EXPECT_EQ(ViewOf(seen[1]), (LayerView{true, true, true, "7"}));
    // The notification had turned the member off, so a "0" here would mean that OK saved the
    // member as it stood.
    EXPECT_EQ(PluginValue("mIsCurLayer"), optional<string>("1"));  // OK reads the box itself
}

}  // namespace
