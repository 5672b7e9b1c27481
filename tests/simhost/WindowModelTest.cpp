// The window's model, which needs no window: where the drawing lies in it, what a click
// picks, the lines the record writes (and that they read back to what was delivered),
// how the person's dialog becomes the runner's actions, and the info file's text.
#include "simhost/SessionPlayer.h"
#include "simhost/SessionScript.h"
#include "simhost/window/DialogActionLog.h"
#include "simhost/window/PickTargets.h"
#include "simhost/window/SessionRecording.h"
#include "simhost/window/WindowInfo.h"
#include "simhost/window/WindowView.h"
#include "tests/simhost/FakeCommandFixture.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

using simhost::DialogActionLog;
using simhost::PickChoice;
using simhost::WindowView;

// --- the view ---

simhost::SceneBounds Bounds(double minX, double minY, double maxX, double maxY) {
    simhost::SceneBounds bounds;
    bounds.Include(minX, minY);
    bounds.Include(maxX, maxY);
    return bounds;
}

TEST(WindowViewTest, TheBoundsWithTheirRoomFillTheClientCentred) {
    // 0..100 x 0..50 with 8 % room: -8..108 x -4..54, 116 x 58. In 580 x 580 pixels the
    // width decides: 5 pixels per unit, the middle (50, 25) at the client's middle.
    const WindowView view = WindowView::Fit(Bounds(0, 0, 100, 50), 580, 580);
    EXPECT_DOUBLE_EQ(5.0, view.Scale());
    EXPECT_DOUBLE_EQ(290.0, view.ToPixels(50, 25).x);
    EXPECT_DOUBLE_EQ(290.0, view.ToPixels(50, 25).y);
    EXPECT_DOUBLE_EQ(0.0, view.ToPixels(-8, 25).x);
    EXPECT_DOUBLE_EQ(580.0, view.ToPixels(108, 25).x);
    EXPECT_DOUBLE_EQ(290.0 - 29 * 5.0, view.ToPixels(50, 54).y) << "Y up: larger y is higher on the screen";
    // Taller than wide: the height decides (58 units in 290 pixels).
    EXPECT_DOUBLE_EQ(5.0, WindowView::Fit(Bounds(0, 0, 100, 50), 1000, 290).Scale());
}

TEST(WindowViewTest, PixelsAndDrawingPointsConvertBothWays) {
    const WindowView view = WindowView::Fit(Bounds(-3, 7, 41, 19), 777, 333);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {-3.0, 19.0}, {12.5, 8.25}}) {
        const simhost::PixelPoint pixel = view.ToPixels(x, y);
        const simhost::ScenePoint back = view.ToDrawing(pixel.x, pixel.y);
        EXPECT_NEAR(x, back.x, 1e-12);
        EXPECT_NEAR(y, back.y, 1e-12);
    }
}

TEST(WindowViewTest, TheWheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
    WindowView view = WindowView::Fit(Bounds(0, 0, 100, 50), 580, 580);
    const simhost::ScenePoint under = view.ToDrawing(100, 400);
    view.ZoomAbout(100, 400, 1.2);
    EXPECT_DOUBLE_EQ(6.0, view.Scale());
    EXPECT_NEAR(100.0, view.ToPixels(under.x, under.y).x, 1e-9);
    EXPECT_NEAR(400.0, view.ToPixels(under.x, under.y).y, 1e-9);

    const simhost::PixelPoint before = view.ToPixels(10, 10);
    view.Pan(15, -7);
    EXPECT_DOUBLE_EQ(before.x + 15, view.ToPixels(10, 10).x);
    EXPECT_DOUBLE_EQ(before.y - 7, view.ToPixels(10, 10).y);
}

TEST(WindowViewTest, AZoomToNothingOrToInfinityIsIgnored) {
    WindowView view = WindowView::Fit(Bounds(0, 0, 100, 50), 580, 580);
    for (const double factor : {0.0, -1.0, std::numeric_limits<double>::infinity(), 1e308}) {
        view.ZoomAbout(10, 10, factor);
        EXPECT_DOUBLE_EQ(5.0, view.Scale()) << factor;
    }
}

TEST(WindowViewTest, AnEmptyOrHugeDrawingStillGivesAFiniteView) {
    const WindowView empty = WindowView::Fit(simhost::SceneBounds{}, 500, 500);
    EXPECT_GT(empty.Scale(), 0.0);
    const WindowView huge = WindowView::Fit(Bounds(-1e308, -1e308, 1e308, 1e308), 500, 500);
    EXPECT_TRUE(std::isfinite(huge.OffsetX()) && std::isfinite(huge.OffsetY()) && huge.Scale() > 0.0);
}

// --- what a click picks ---

simhost::DrawingScene PickScene() {
    simhost::DrawingScene scene;
    simhost::Sketch circle;
    circle.kind = simhost::Sketch::Kind::Circle;
    circle.x1 = 20;
    circle.y1 = 20;
    circle.radius = 3;
    scene.sketches.push_back(circle);
    circle.x1 = 21.5;  // a second hole beside the first
    scene.sketches.push_back(circle);
    simhost::Sketch line;
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 100;
    line.y2 = 0;
    scene.sketches.push_back(line);
    scene.placed.push_back({101, {30, 10}, {70, 10}});
    scene.placed.push_back({102, {20, 20}, {20, 40}});  // from the first hole's centre upwards
    simhost::SceneDimension dimension;
    dimension.elementId = 103;
    dimension.axis = simhost::DimensionAxis::X;
    dimension.measured = {60, 20};
    dimension.rowEnd = {60, 80};
    scene.dimensions.push_back(dimension);
    scene.figures.push_back({104, 0, {5, 5}});
    return scene;
}

struct PickCase {
    const char* what;
    double x, y;
    bool elementsFirst;
    PickChoice::Kind kind;
    double pickedX, pickedY;
    int elementId;
};

TEST(PickTargetsTest, AClickSnapsToTheNearestSketchPointOrPicksTheNearestElement) {
    const PickCase cases[] = {
        {"near a circle's centre", 19.6, 20.3, false, PickChoice::Kind::Point, 20, 20, 0},
        {"nearer the second circle", 21.0, 20.0, false, PickChoice::Kind::Point, 21.5, 20, 0},
        {"near a line's end", 99.5, -0.4, false, PickChoice::Kind::Point, 100, 0, 0},
        {"near a line's start", 0.3, 0.3, false, PickChoice::Kind::Point, 0, 0, 0},
        {"beyond the tolerance of everything", 45, 45, false, PickChoice::Kind::Point, 45, 45, 0},
        {"in the middle of a line: no point there", 50, 0.2, false, PickChoice::Kind::Point, 50, 0.2, 0},
        {"on a placed dimension", 50, 10.5, false, PickChoice::Kind::Element, 50, 10.5, 101},
        {"on an ordinate dimension's leader", 60.5, 50, false, PickChoice::Kind::Element, 60.5, 50, 103},
        {"on a figure", 5.5, 4.5, false, PickChoice::Kind::Element, 5.5, 4.5, 104},
        {"a centre and an element: a point where points are wanted", 20, 20.2, false, PickChoice::Kind::Point,
         20, 20, 0},
        {"a centre and an element: the element in shape indication", 20, 20.2, true,
         PickChoice::Kind::Element, 20, 20.2, 102},
        {"no element near in shape indication: still a snapped point", 99.5, -0.4, true,
         PickChoice::Kind::Point, 100, 0, 0},
    };
    const simhost::DrawingScene scene = PickScene();
    for (const PickCase& c : cases) {
        const PickChoice choice = simhost::ChoosePick(scene, c.x, c.y, 1.0, c.elementsFirst);
        EXPECT_EQ(c.kind, choice.kind) << c.what;
        EXPECT_EQ(c.pickedX, choice.x) << c.what;
        EXPECT_EQ(c.pickedY, choice.y) << c.what;
        EXPECT_EQ(c.elementId, choice.elementId) << c.what;
    }
}

TEST(PickTargetsTest, GeometryThatIsNotFiniteIsNeverPicked) {
    simhost::DrawingScene scene;
    simhost::Sketch line;
    line.x1 = std::numeric_limits<double>::quiet_NaN();
    line.x2 = std::numeric_limits<double>::infinity();
    scene.sketches.push_back(line);
    scene.placed.push_back({101, {std::numeric_limits<double>::quiet_NaN(), 0}, {1, 0}});
    const PickChoice choice = simhost::ChoosePick(scene, 0.5, 0, 10.0, true);
    EXPECT_EQ(PickChoice::Kind::Point, choice.kind);
    EXPECT_EQ(0.5, choice.x);
}

// --- the record's lines ---

// The one step a recorded line parses to.
simhost::SessionStep Parsed(const std::string& line) {
    const simhost::SessionScript script = simhost::ParseSession(line + "\n");
    EXPECT_TRUE(script.errors.empty())
        << line << ": " << (script.errors.empty() ? "" : script.errors[0].message);
    EXPECT_EQ(1u, script.steps.size()) << line;
    return script.steps.empty() ? simhost::SessionStep{} : script.steps[0];
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SessionRecordingTest, EventLinesReadBackToTheSameDoubles) {
    const double values[] = {0.1 + 0.2, -0.0, 1e300, -2.5e-310, 1.0 / 3.0, 45, -9.939432176656142};
    for (const double x : values) {
        for (const double y : values) {
            const simhost::SessionStep pick = Parsed(simhost::PickLine(x, y));
            EXPECT_EQ(simhost::SessionStep::Kind::Pick, pick.kind);
            EXPECT_TRUE(SameBits(x, pick.x) && SameBits(y, pick.y)) << simhost::PickLine(x, y);
            const simhost::SessionStep move = Parsed(simhost::MoveLine(x, y));
            EXPECT_EQ(simhost::SessionStep::Kind::Move, move.kind);
            EXPECT_TRUE(SameBits(x, move.x) && SameBits(y, move.y)) << simhost::MoveLine(x, y);
        }
    }
    EXPECT_EQ("pick 0.30000000000000004 -0", simhost::PickLine(0.1 + 0.2, -0.0));
    const simhost::SessionStep element = Parsed(simhost::ElementPickLine(101, 1.0 / 3.0, -7));
    EXPECT_EQ(simhost::SessionStep::Kind::PickElement, element.kind);
    EXPECT_EQ(101, element.ids.elementId);
    EXPECT_TRUE(SameBits(1.0 / 3.0, element.x) && SameBits(-7.0, element.y));
    EXPECT_EQ("pick-element 101 at 1.5 2", simhost::ElementPickLine(101, 1.5, 2));
    EXPECT_EQ(simhost::SessionStep::Kind::Confirm, Parsed(simhost::kConfirmLine).kind);
}

DialogAction Action(DialogAction::Kind kind, int id = 0, std::string text = "", std::string key = "") {
    DialogAction action;
    action.kind = kind;
    action.controlId = id;
    action.text = std::move(text);
    action.key = std::move(key);
    return action;
}

TEST(SessionRecordingTest, DialogActionsAreWrittenAsTheRunnerReadsThem) {
    EXPECT_EQ("dialog click 12014", simhost::DialogActionLine(Action(DialogAction::Kind::Click, 12014)));
    EXPECT_EQ("dialog key tab", simhost::DialogActionLine(Action(DialogAction::Kind::Key, 0, "", "tab")));
    EXPECT_EQ("dialog key alt+f4",
              simhost::DialogActionLine(Action(DialogAction::Kind::Key, 0, "", "alt+f4")));
    EXPECT_EQ("dialog close", simhost::DialogActionLine(Action(DialogAction::Kind::Close)));
    EXPECT_EQ("dialog type 12015 \"12\"",
              simhost::DialogActionLine(Action(DialogAction::Kind::Type, 12015, "12")));

    // Quotes, backslashes, control bytes, Korean and a byte that begins no code page 949
    // character: each typed text reads back to its very bytes.
    const std::string texts[] = {"",  "a \"b\" \\c", "tab\there", Cp949("레이어 12"), std::string("x\x80y"),
                                 "#3"};
    for (const std::string& text : texts) {
        const std::string line = simhost::DialogActionLine(Action(DialogAction::Kind::Type, 12015, text));
        const simhost::SessionStep step = Parsed(line);
        EXPECT_EQ(simhost::SessionStep::Kind::Dialog, step.kind) << line;
        EXPECT_EQ(DialogAction::Kind::Type, step.dialog.kind) << line;
        EXPECT_EQ(12015, step.dialog.controlId) << line;
        EXPECT_EQ(text, step.dialog.text) << line;
    }
    for (const char* key : {"enter", "escape", "tab", "alt+f4"}) {
        const simhost::SessionStep step =
            Parsed(simhost::DialogActionLine(Action(DialogAction::Kind::Key, 0, "", key)));
        EXPECT_EQ(key, step.dialog.key);
    }
}

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "window-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionRecordingTest, TheRecordIsTheSessionAsWrittenThenTheLinesInOrder) {
    const std::string path = TempPath("record.session");
    const std::string session = "registry clear\r\nsketch-circle 1 2 3  # a hole";  // no line end at the end
    std::string error;
    {
        simhost::SessionRecording record;
        ASSERT_TRUE(record.Open(path, session, error)) << error;
        record.Append({"move 1 2"});
        record.Append({"dialog click 1", "confirm"});
        // Written as it goes: a crash would leave this much.
        EXPECT_EQ(
            session + "\n# from here on, what was done in the window\nmove 1 2\ndialog click 1\nconfirm\n",
            Read(path));
        EXPECT_TRUE(record.Close(error)) << error;
    }
    const simhost::SessionScript script = simhost::ParseSession(Read(path));
    EXPECT_TRUE(script.errors.empty());
    EXPECT_EQ(5u, script.steps.size());
    std::remove(path.c_str());
}

TEST(SessionRecordingTest, ARecordThatCannotBeWrittenIsRefusedAtOnce) {
    simhost::SessionRecording record;
    std::string error;
    const std::string path = TempPath("missing-folder") + "/record.session";
    EXPECT_FALSE(record.Open(path, "", error));
    EXPECT_EQ("cannot write the record " + path, error);
}

// --- the person's dialog as actions ---

std::vector<std::string> Lines(const std::vector<DialogAction>& actions) {
    std::vector<std::string> lines;
    for (const DialogAction& action : actions) lines.push_back(simhost::DialogActionLine(action));
    return lines;
}

TEST(DialogActionLogTest, KeystrokesInTheEditAreOneTypingOfTheTextAsItStands) {
    std::vector<std::string> seen;
    DialogActionLog log(
        [&](const DialogAction& action) { seen.push_back(simhost::DialogActionLine(action)); });
    log.Opened({{12015, "7"}});
    log.Clicked(12014);
    log.EditChanged(12015, "");
    log.EditChanged(12015, "1");
    EXPECT_EQ(std::vector<std::string>{"dialog click 12014"}, seen) << "typing is told once it is over";
    log.EditChanged(12015, "12");
    log.Key("tab");
    log.Clicked(1);
    const std::vector<std::string> expected = {"dialog click 12014", "dialog type 12015 \"12\"",
                                               "dialog key tab", "dialog click 1"};
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(expected, Lines(log.Take()));
    EXPECT_TRUE(log.Take().empty()) << "taken once";
}

TEST(DialogActionLogTest, ATextTypedBackToWhatItWasIsNoAction) {
    DialogActionLog log;
    log.Opened({{12015, "7"}});
    log.EditChanged(12015, "");
    log.EditChanged(12015, "7");
    log.CloseCommand();
    EXPECT_EQ(std::vector<std::string>{"dialog close"}, Lines(log.Take()));
}

TEST(DialogActionLogTest, TypingStillPendingWhenTheDialogEndsIsKept) {
    DialogActionLog log;
    log.Opened({{12015, "7"}, {12016, ""}});
    log.EditChanged(12015, "8");
    log.EditChanged(12016, "a");  // another edit: the first one's typing is over
    log.EditChanged(12016, "ab");
    const std::vector<std::string> expected = {"dialog type 12015 \"8\"", "dialog type 12016 \"ab\""};
    EXPECT_EQ(expected, Lines(log.Take()));
}

TEST(DialogActionLogTest, ASecondTypingComparesWithTheFirstNotWithTheOpening) {
    DialogActionLog log;
    log.Opened({{12015, "7"}});
    log.EditChanged(12015, "9");
    log.Key("enter");
    log.EditChanged(12015, "7");  // back to the opening text, but not to the last typed one
    log.Key("alt+f4");
    const std::vector<std::string> expected = {"dialog type 12015 \"9\"", "dialog key enter",
                                               "dialog type 12015 \"7\"", "dialog key alt+f4"};
    EXPECT_EQ(expected, Lines(log.Take()));
}

// --- the info file ---

TEST(WindowInfoTest, TheInfoFileHasALineForEachPartAndTheDialogOnlyWhileOpen) {
    simhost::WindowInfo info;
    info.frame = {20, 20, 968, 707};
    info.client = {24, 43, 960, 634};
    info.offsetX = 206.5;
    info.offsetY = 0.1 + 0.2;
    info.scale = 5;
    info.inputs = 3;
    EXPECT_EQ("frame 20 20 968 707\nclient 24 43 960 634\nview 206.5 0.30000000000000004 5\ninputs 3\n",
              simhost::WindowInfoText(info));
    info.dialogOpen = true;
    info.dialog = {300, 200, 320, 180};
    info.controls = {{1, {310, 340, 80, 24}}, {-1, {305, 220, 300, 100}}};
    info.closeBoxKnown = true;
    info.closeX = 610;
    info.closeY = 210;
    EXPECT_EQ(
        "frame 20 20 968 707\nclient 24 43 960 634\nview 206.5 0.30000000000000004 5\ninputs 3\n"
        "dialog 300 200 320 180\ncontrol 1 310 340 80 24\ncontrol -1 305 220 300 100\nclose 610 210\n",
        simhost::WindowInfoText(info));
}

}  // namespace

namespace {

// The window hands the person's events to the host through the player, without the
// script's line and with Startup before the first, as a script's first event has it.
class LivePlayTest : public FakeCommandFixture {};

TEST_F(LivePlayTest, ALiveEventCallsStartupOnceAndJournalsNoScriptLine) {
    simhost::SessionPlayer player(Host(), fake::Startup);
    player.PlayLive(Parsed("pick 1 2"));
    player.PlayLive(Parsed("layer 4"));  // not an event: nothing
    player.PlayLive(Parsed("confirm"));
    const std::vector<std::string> expected = {
        "startup: Startup()",
        "  RynCtlRegisterRynLib2(Ready, Zero, Empty) = 1",
        "startup: Startup answered 0",
        "start: the command starts at its first ready handler Ready",
        "ready: Ready()",
        "  RynEvtSetEventMask(0x20000) = 0",
        "  RynCtlSetExecuteFunc(Execute, \"\") = 0",
        "ready: Ready answered 0",
        "event 1: code 1 pick (1, 2), element 0, instance 0, detail 0",
        "execute: Execute(1, 1)",
        "execute: Execute answered 3 (EXEC_CONTINUE)",
        "event 2: code 7 confirm",
        "execute: Execute(7, 2)",
        "execute: Execute answered 3 (EXEC_CONTINUE)",
    };
    EXPECT_EQ(expected, Host().Journal());
    EXPECT_EQ(0, Host().CurrentLayer());
}

}  // namespace
