// The window's model, which needs no window: where the drawing lies in it, what a click
// picks, the lines the record writes (and that they read back to what was delivered),
// how the person's dialog becomes the runner's actions, and the info file's text.
#include "simhost/person/DialogActionLog.h"
#include "simhost/person/PickTargets.h"
#include "simhost/person/SessionRecording.h"
#include "simhost/person/WindowContent.h"
#include "simhost/person/WindowInfo.h"
#include "simhost/person/WindowView.h"
#include "simhost/scene/TextMetrics.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"
#include "tests/simhost/FakeCommandFixture.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace {

using simhost::DialogActionLog;
using simhost::PickChoice;
using simhost::WindowView;

// --- the view ---

simhost::SceneBounds Bounds(double minX, double minY, double maxX, double maxY) {
    // Include grows the box to hold the point, so the two corners suffice. SceneBounds{} with no
    // Include at all stays empty, which is the case AnEmptyOrHugeDrawingStillGivesAFiniteView
    // fits.
    simhost::SceneBounds bounds;
    bounds.Include(minX, minY);
    bounds.Include(maxX, maxY);
    return bounds;
}

TEST(WindowViewTest, TheBoundsWithTheirRoomFillTheClientCentred) {
    // 0..100 x 0..50 with 8 % room: -8..108 x -4..54, 116 x 58. In 580 x 580 pixels the
    // width decides: 5 pixels per unit, the middle (50, 25) at the client's middle.
    const WindowView view = WindowView::Fit(Bounds(0, 0, 100, 50), 580, 580);
    // The smaller of the two ratios wins: 580 / 116 = 5 across against 580 / 58 = 10 upwards.
    EXPECT_DOUBLE_EQ(5.0, view.Scale());
    EXPECT_DOUBLE_EQ(290.0, view.ToPixels(50, 25).x);
    EXPECT_DOUBLE_EQ(290.0, view.ToPixels(50, 25).y);
    // The padded sides land on the client's sides: 58 units either way from the middle at 50,
    // times 5, are the 290 pixels to 0 and to 580.
    EXPECT_DOUBLE_EQ(0.0, view.ToPixels(-8, 25).x);
    EXPECT_DOUBLE_EQ(580.0, view.ToPixels(108, 25).x);
    EXPECT_DOUBLE_EQ(290.0 - 29 * 5.0, view.ToPixels(50, 54).y) << "Y up: larger y is higher on the screen";
    // Taller than wide: the height decides (58 units in 290 pixels).
    EXPECT_DOUBLE_EQ(5.0, WindowView::Fit(Bounds(0, 0, 100, 50), 1000, 290).Scale());
}

TEST(WindowViewTest, PixelsAndDrawingPointsConvertBothWays) {
    // Bounds away from the origin and a client that is not square, so that neither the scale nor
    // the offsets come out round. Of the points below, (0, 0) lies outside the bounds, (-3, 19) on
    // their corner and (12.5, 8.25) inside: the conversion does not clip.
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
    // The drawing point under the cursor has to be taken before the zoom. Here it is (12, 3): 100
    // pixels are 20 units right of -8, and 400 is 110 pixels, so 22 units, below the middle at 25.
    const simhost::ScenePoint under = view.ToDrawing(100, 400);
    view.ZoomAbout(100, 400, 1.2);
    // The factor multiplies the scale, 5 * 1.2 = 6. The offsets have to change with it, or (12, 3)
    // would slide away from pixel (100, 400).
    EXPECT_DOUBLE_EQ(6.0, view.Scale());
    EXPECT_NEAR(100.0, view.ToPixels(under.x, under.y).x, 1e-9);
    EXPECT_NEAR(400.0, view.ToPixels(under.x, under.y).y, 1e-9);

    const simhost::PixelPoint before = view.ToPixels(10, 10);
    // Pan takes pixels, not drawing units, and y counts downwards as on the screen: -7 moves the
    // picture up by 7 pixels whatever the scale is.
    view.Pan(15, -7);
    EXPECT_DOUBLE_EQ(before.x + 15, view.ToPixels(10, 10).x);
    EXPECT_DOUBLE_EQ(before.y - 7, view.ToPixels(10, 10).y);
}

TEST(WindowViewTest, AZoomToNothingOrToInfinityIsIgnored) {
    WindowView view = WindowView::Fit(Bounds(0, 0, 100, 50), 580, 580);
    // 1e308 is itself finite, but 5 * 1e308 overflows to infinity, so it is the resulting scale
    // that has to be checked and not just the factor. All four factors meet the same view, so one
    // wrongly accepted would also fail the checks after it.
    for (const double factor : {0.0, -1.0, std::numeric_limits<double>::infinity(), 1e308}) {
        view.ZoomAbout(10, 10, factor);
        EXPECT_DOUBLE_EQ(5.0, view.Scale()) << factor;
    }
}

TEST(WindowViewTest, AnEmptyOrHugeDrawingStillGivesAFiniteView) {
    // No point was ever included, so there is no width or height to divide by. The fit must still
    // give a scale above zero, as ToDrawing has to undo it.
    const WindowView empty = WindowView::Fit(simhost::SceneBounds{}, 500, 500);
    EXPECT_GT(empty.Scale(), 0.0);
    // Each bound is a finite double, but their distance of 2e308 is not. A fit that simply
    // subtracts them would get an infinite extent and offsets that are not finite.
    const WindowView huge = WindowView::Fit(Bounds(-1e308, -1e308, 1e308, 1e308), 500, 500);
    EXPECT_TRUE(std::isfinite(huge.OffsetX()) && std::isfinite(huge.OffsetY()) && huge.Scale() > 0.0);
}

// --- what the view keeps visible ---

constexpr int kAreaWidth = 960;
constexpr int kAreaHeight = 634;  // the client area less the status bar

simhost::SceneDimension XDimension(int id, double measuredX, double rowY, const char* value) {
    simhost::SceneDimension dimension;
    dimension.elementId = id;
    dimension.axis = simhost::DimensionAxis::X;
    dimension.origin = {99.875, 0};
    dimension.measured = {measuredX, 20};
    // The label stands on the row end, so the leader is straight.
    // AJoggedLabelIsKeptVisibleWhereItStands moves labelAt away afterwards.
    dimension.rowEnd = dimension.labelAt = {measuredX, rowY};
    // The text is taken as given, not computed from the points. Callers pass the measured x less
    // the origin's 99.875, such as 20 - 99.875 = -79.875, and its length matters because the
    // texts' room in the view is measured from it.
    dimension.valueText = value;
    dimension.labelRunsPositive = rowY >= 20;  // below the point the value runs down
    return dimension;
}

// The plate 0..100 x 0..70 with its X row far below it, at -150.
simhost::DrawingScene FarRowScene() {
    simhost::DrawingScene scene;
    // The bounds reach down to the rows themselves. What they do not hold is the value texts below
    // the rows, whose length is in pixels and so has no fixed size in drawing units.
    scene.bounds = Bounds(0, -150, 100, 70);
    scene.dimensions = {XDimension(101, 20, -150, "-79.875"), XDimension(102, 60, -150, "-39.875")};
    scene.origins = {{99.875, 0}};
    return scene;
}

// Where the X value below the row ends: it reads upwards, so it runs down from
// kLabelBeyondRow pixels below the row end, as long as its text at the window's 12 pixels.
double XValueBottom(const WindowView& view, const simhost::SceneDimension& dimension) {
    // Pixel y grows downwards, so the gap and the text's length are added. Neither depends on the
    // view's scale: zooming out moves the row end but does not shorten the text.
    return view.ToPixels(dimension.rowEnd.x, dimension.rowEnd.y).y + simhost::kLabelBeyondRow +
           simhost::TextWidth(dimension.valueText, 12);
}

TEST(WindowViewTest, HomeFitsTheRowsWithTheirValueTextsWhole) {
    const simhost::DrawingScene scene = FarRowScene();
    // The content is a list of items, each a point of the drawing with an extent in pixels around
    // it. A fit over such items can keep room for texts that stay the same size at every scale,
    // which plain bounds cannot express.
    const simhost::ViewContent content = simhost::WholeContent(scene);
    const WindowView fitted = WindowView::Fit(content, kAreaWidth, kAreaHeight);
    EXPECT_TRUE(fitted.Shows(content, kAreaWidth, kAreaHeight));
    // The tall drawing fills the height: the value texts below the row end on its bottom edge.
    EXPECT_NEAR(kAreaHeight, XValueBottom(fitted, scene.dimensions[0]), 1e-6);
    // BoxOf gives the content's box in pixels under this view. It touches the top edge while the
    // text touches the bottom one, so the height is used up and the width left over is split
    // evenly.
    const simhost::SceneBounds box = fitted.BoxOf(content);
    EXPECT_NEAR(0.0, box.minY, 1e-6);
    EXPECT_NEAR(kAreaWidth / 2.0, (box.minX + box.maxX) / 2, 1e-6) << "centred";
    // The drawing's bounds alone leave the texts under the status bar.
    const WindowView bare = WindowView::Fit(scene.bounds, kAreaWidth, kAreaHeight);
    // The 8 % room is 17.6 units below the row. At 634 / 255.2, about 2.5 pixels per unit, that is
    // some 44 pixels, less than the gap and the text need.
    EXPECT_GT(XValueBottom(bare, scene.dimensions[0]), kAreaHeight);
    EXPECT_FALSE(bare.Shows(content, kAreaWidth, kAreaHeight));
}

TEST(WindowViewTest, HomeFitsThePreviewsToo) {
    simhost::DrawingScene scene;
    scene.bounds = Bounds(0, 0, 100, 70);
    simhost::SceneDimension preview;  // a Y row far right of the plate: not in the bounds
    preview.axis = simhost::DimensionAxis::Y;
    preview.origin = {0, 0};
    preview.measured = {80, 40};
    preview.rowEnd = preview.labelAt = {400, 40};
    preview.valueText = "40";
    scene.previews = {preview};
    // The copy keeps the value text \"40\", so this preview still has something to draw but
    // nowhere to draw it.
    simhost::SceneDimension lost = preview;  // nothing of it is finite but its text
    // A NaN that got into the box would spoil the scale and offsets for everything else. The fit
    // and Shows must pass over such an item, so the checks below hold as if it were not there.
    lost.measured = lost.rowEnd = lost.labelAt = lost.origin = {std::nan(""), 1};
    scene.previews.push_back(lost);
    const simhost::ViewContent content = simhost::WholeContent(scene);
    const WindowView fitted = WindowView::Fit(content, kAreaWidth, kAreaHeight);
    EXPECT_TRUE(fitted.Shows(content, kAreaWidth, kAreaHeight));
    // The value runs right from kLabelBeyondRow pixels beyond the row end, at 13 pixels.
    const double right = fitted.ToPixels(400, 40).x + simhost::kLabelBeyondRow + simhost::TextWidth("40", 13);
    EXPECT_LE(right, kAreaWidth);
    // By the bounds alone the height decides, 634 / 81.2, about 7.8 pixels per unit. The row end
    // at 400 is 350 units right of the middle and lands near pixel 3200, far beyond 960.
    EXPECT_GT(WindowView::Fit(scene.bounds, kAreaWidth, kAreaHeight).ToPixels(400, 40).x, kAreaWidth)
        << "the bounds alone leave the preview out";
}

TEST(WindowViewTest, TheViewGrowsOnlyWhenWhatAppearedWouldLeaveIt) {
    simhost::DrawingScene scene;
    scene.bounds = Bounds(0, 0, 100, 70);
    WindowView view = WindowView::Fit(scene.bounds, kAreaWidth, kAreaHeight);
    // NewContent notes here the dimensions it has handed out. The scene in this test has previews
    // alone, which are handed out again on every call.
    std::set<int> seen;

    // A preview well inside: the view stays.
    scene.previews = {XDimension(0, 20, 50, "-79.875")};
    // The copy is taken before the call and compared exactly afterwards: a view that need not grow
    // must be left untouched, not recomputed to nearly the same numbers.
    const WindowView fitted = view;
    EXPECT_FALSE(view.KeepShown(simhost::NewContent(scene, seen), kAreaWidth, kAreaHeight));
    EXPECT_EQ(fitted.Scale(), view.Scale());
    EXPECT_EQ(fitted.OffsetX(), view.OffsetX());
    EXPECT_EQ(fitted.OffsetY(), view.OffsetY());

    // Its row on the area's bottom edge: the value text runs down out of the area.
    const double edge = view.ToDrawing(0, kAreaHeight - 2).y;
    // The edge lies near y = -5.3, below the measured point at 20, so XDimension lets the value
    // run down. With two pixels left under the row end, the text cannot fit.
    scene.previews = {XDimension(0, 20, edge, "-79.875")};
    const simhost::ViewContent content = simhost::NewContent(scene, seen);
    // Fatal, because the checks below say something about growing only if the preview is really
    // out of view at this point.
    ASSERT_FALSE(view.Shows(content, kAreaWidth, kAreaHeight));
    // The corners of what is visible now, as drawing points. They must be taken before KeepShown
    // changes the view, since the same pixels mean other points afterwards.
    const simhost::ScenePoint shownFrom = view.ToDrawing(0, 0);
    const simhost::ScenePoint shownTo = view.ToDrawing(kAreaWidth, kAreaHeight);
    EXPECT_TRUE(view.KeepShown(content, kAreaWidth, kAreaHeight));
    EXPECT_LT(view.Scale(), fitted.Scale()) << "out, never in";
    EXPECT_TRUE(view.Shows(content, kAreaWidth, kAreaHeight));
    // What was shown is still shown, and with the preview kGrowMargin from the edges.
    const double marginX = simhost::kGrowMargin * kAreaWidth;
    const double marginY = simhost::kGrowMargin * kAreaHeight;
    // The new content's box in the grown view. Its top and bottom are checked here, as it was the
    // bottom edge that the text crossed.
    const simhost::SceneBounds box = view.BoxOf(content);
    EXPECT_GE(box.minY, marginY - 1e-6);
    EXPECT_LE(box.maxY, kAreaHeight - marginY + 1e-6);
    // Both old corners must lie inside the margins too: the view grows around what the person was
    // looking at together with the new content, and does not jump to the new content alone.
    for (const simhost::ScenePoint& corner : {shownFrom, shownTo}) {
        const simhost::PixelPoint at = view.ToPixels(corner.x, corner.y);
        EXPECT_GE(at.x, marginX - 1e-6);
        EXPECT_LE(at.x, kAreaWidth - marginX + 1e-6);
        EXPECT_GE(at.y, marginY - 1e-6);
        EXPECT_LE(at.y, kAreaHeight - marginY + 1e-6);
    }
    // The same preview at the next event: shown, so the view stays.
    const WindowView grown = view;
    // The margin left by the first growth is what makes this settle. Without it a preview that
    // follows the cursor would push the view out a little at event after event.
    EXPECT_FALSE(view.KeepShown(simhost::NewContent(scene, seen), kAreaWidth, kAreaHeight));
    EXPECT_EQ(grown.Scale(), view.Scale());
    EXPECT_EQ(grown.OffsetY(), view.OffsetY());
}

TEST(WindowViewTest, WhatAppearedIsThePreviewsAndTheDimensionsNotSeenBefore) {
    simhost::DrawingScene scene = FarRowScene();
    // Passed to NewContent and changed by it, so the caller has to keep the one set for as long as
    // the view lives.
    std::set<int> seen;
    const WindowView far = WindowView::Fit(scene.bounds, kAreaWidth, kAreaHeight);
    // Both rows are new, their texts under the status bar in the bounds' fit.
    EXPECT_FALSE(far.Shows(simhost::NewContent(scene, seen), kAreaWidth, kAreaHeight));
    // The call above has already entered both ids. Asking is therefore not free of effect: a
    // second call for the same scene no longer returns these rows, so a result needed twice must
    // be stored, as content is below.
    EXPECT_EQ((std::set<int>{101, 102}), seen);
    EXPECT_TRUE(simhost::NewContent(scene, seen).empty()) << "seen: a view zoomed away from them stays";
    scene.dimensions.push_back(XDimension(103, 80, 90, "-19.875"));
    scene.previews = {XDimension(0, 45, 90, "-54.875")};
    const simhost::ViewContent content = simhost::NewContent(scene, seen);
    // The new row at 90 and the preview beside it; the rows at -150 are not in it.
    const WindowView top = WindowView::Fit(content, kAreaWidth, kAreaHeight);
    EXPECT_TRUE(top.Shows(content, kAreaWidth, kAreaHeight));
    // The rows at -150 were seen before and so did not influence this fit. It leaves them out of
    // view, which shows that they were not in the content.
    EXPECT_FALSE(top.Shows(simhost::WholeContent(scene), kAreaWidth, kAreaHeight));
    // The preview's id 0 is not entered; otherwise the next preview, which has the same id, would
    // count as seen and never move the view.
    EXPECT_EQ((std::set<int>{101, 102, 103}), seen);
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
    // push_back copied the first circle, so changing the same object makes a second one. The
    // centres are 1.5 apart, so with a tolerance of 1 some clicks are near both and the nearer
    // must win.
    circle.x1 = 21.5;  // a second hole beside the first
    scene.sketches.push_back(circle);
    // The kind stays at its default, for which both ends can be snapped to but no point between
    // them.
    simhost::Sketch line;
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 100;
    line.y2 = 0;
    scene.sketches.push_back(line);
    scene.placed.push_back({101, {30, 10}, {70, 10}});
    scene.placed.push_back({102, {20, 20}, {20, 40}});  // from the first hole's centre upwards
    // The leader runs upright at x = 60 from the measured point at y = 20 to the row end at y =
    // 80; a click anywhere along it is near the dimension.
    simhost::SceneDimension dimension;
    dimension.elementId = 103;
    dimension.axis = simhost::DimensionAxis::X;
    dimension.measured = {60, 20};
    dimension.rowEnd = dimension.labelAt = {60, 80};
    scene.dimensions.push_back(dimension);
    scene.figures.push_back({104, 0, {5, 5}});
    return scene;
}

// One click and the choice expected for it. For a point, elementId is 0 and pickedX and pickedY
// are the snapped position, or the click's own if nothing was near; for an element they are the
// click itself, unsnapped.
struct PickCase {
    const char* what;
    double x, y;
    // False while points are wanted, true in shape indication. It decides which kind is tried
    // first when both are near, and does not rule the other kind out.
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
        // The tolerance is 1 drawing unit. At (21, 20) the first centre is exactly 1 away and the
        // second 0.5, so the second is picked; at (50, 0.2) the line is close but its ends are 50
        // away, so the click stays as it is.
        const PickChoice choice = simhost::ChoosePick(scene, c.x, c.y, 1.0, c.elementsFirst);
        EXPECT_EQ(c.kind, choice.kind) << c.what;
        // Compared exactly: a snap must hand over the sketch's own coordinates, not values that
        // went through a conversion.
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
    // The finite end (1, 0) is just 0.5 from the click and well within the tolerance of 10. The
    // dimension must still not be picked, as its other end is NaN. Elements are asked for first,
    // so a wrong pick would show.
    scene.placed.push_back({101, {std::numeric_limits<double>::quiet_NaN(), 0}, {1, 0}});
    const PickChoice choice = simhost::ChoosePick(scene, 0.5, 0, 10.0, true);
    EXPECT_EQ(PickChoice::Kind::Point, choice.kind);
    EXPECT_EQ(0.5, choice.x);
}

// --- the record's lines ---

// The one step a recorded line parses to.
simhost::SessionStep Parsed(const std::string& line) {
    // The writer's lines carry no line end, so one is added as in a real session file.
    const simhost::SessionScript script = simhost::ParseSession(line + "\n");
    EXPECT_TRUE(script.errors.empty())
        << line << ": " << (script.errors.empty() ? "" : script.errors[0].message);
    // EXPECT and not ASSERT, which GoogleTest allows only in functions returning void. An empty
    // result therefore has to be handled in the return below, where a default step lets the
    // caller's checks fail instead of reading past the end.
    EXPECT_EQ(1u, script.steps.size()) << line;
    return script.steps.empty() ? simhost::SessionStep{} : script.steps[0];
}

// Compares the bytes because == is too lenient here: it takes -0.0 and 0.0 for equal, and the
// record must keep the sign.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SessionRecordingTest, EventLinesReadBackToTheSameDoubles) {
    // Chosen for what a short decimal text loses: 0.1 + 0.2 needs 17 digits, -0.0 its sign, 1e300
    // and the subnormal -2.5e-310 an exponent, while 45 should come back from a text without a
    // fraction.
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
        // Written and parsed again, since the escapes matter only as far as ParseSession undoes
        // them. \"#3\" is among the texts because an unquoted # begins a comment in a session, and
        // the empty text because it must still be there as an argument.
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

// The running test's name keeps the files of different tests apart. It may be called only from
// inside a test: outside one, current_test_info() is null.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "window-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

std::string Read(const std::string& path) {
    // Binary, so that \r\n reaches the comparison as it is in the file. A file that cannot be
    // opened reads as an empty text, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionRecordingTest, TheRecordIsTheSessionAsWrittenThenTheLinesInOrder) {
    const std::string path = TempPath("record.session");
    // The mixed line ends are deliberate input: the \r\n must be copied unchanged, and the missing
    // last line end must be supplied, or the record's own first line would run into the session's
    // comment.
    const std::string session = "registry clear\r\nsketch-circle 1 2 3  # a hole";  // no line end at the end
    std::string error;
    {
        // In a block of its own, so that the record is closed and destroyed before the file is
        // parsed and removed; Windows normally refuses to remove a file that is still open.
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
    // Two steps from the session, registry clear and sketch-circle, and three appended ones. The
    // separating # line is a comment and counts as none.
    EXPECT_EQ(5u, script.steps.size());
    std::remove(path.c_str());
}

TEST(SessionRecordingTest, ARecordThatCannotBeWrittenIsRefusedAtOnce) {
    simhost::SessionRecording record;
    std::string error;
    // The folder does not exist and Open does not create it. The failure has to show here, before
    // anything is done in the window that would then go unrecorded.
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
    // The callback hears of an action as soon as it is complete, while Take hands over the whole
    // list at the end. The test holds both against the same expected lines.
    DialogActionLog log(
        [&](const DialogAction& action) { seen.push_back(simhost::DialogActionLine(action)); });
    // Gives each edit's id and its text at the opening, which is what the first typing is compared
    // with.
    log.Opened({{12015, "7"}});
    log.Clicked(12014);
    // EditChanged gets the whole text after the change, not the key. Replacing \"7\" by \"12\"
    // passes through \"\" and \"1\", and neither may become an action.
    log.EditChanged(12015, "");
    log.EditChanged(12015, "1");
    EXPECT_EQ(std::vector<std::string>{"dialog click 12014"}, seen) << "typing is told once it is over";
    log.EditChanged(12015, "12");
    // Any other action ends the typing. The type line must come out before the key's, or a replay
    // would press tab first and type into a dialog that has moved on.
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
    // Ends the typing as a key or click does. By then the text is \"7\" again, equal to the one
    // from the opening, so the steps through \"\" leave no line.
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
    // Nothing after \"ab\" ended that typing, so Take itself has to complete it before handing
    // over the list.
    EXPECT_EQ(expected, Lines(log.Take()));
}

TEST(DialogActionLogTest, ASecondTypingComparesWithTheFirstNotWithTheOpening) {
    DialogActionLog log;
    log.Opened({{12015, "7"}});
    log.EditChanged(12015, "9");
    // Completes the typing of \"9\" and makes it the text to compare with from now on. Were it
    // still \"7\", the return to \"7\" below would be dropped and a replay would leave \"9\" in
    // the edit.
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
    // Written with all 17 digits, so that a reader of the file gets back the same double and can
    // compute the same pixels as the window.
    info.offsetY = 0.1 + 0.2;
    info.scale = 5;
    info.inputs = 3;
    EXPECT_EQ("frame 20 20 968 707\nclient 24 43 960 634\nview 206.5 0.30000000000000004 5\ninputs 3\n",
              simhost::WindowInfoText(info));
    // The flag, not the rectangle, decides whether the line is written. It goes between view and
    // inputs.
    info.contentKnown = true;
    info.content = {40, 50, 900, 600};
    EXPECT_EQ(
        "frame 20 20 968 707\nclient 24 43 960 634\nview 206.5 0.30000000000000004 5\ncontent 40 50 900 600\n"
        "inputs 3\n",
        simhost::WindowInfoText(info));
    // The rectangle keeps its old values, yet the line must disappear with the flag.
    info.contentKnown = false;
    info.dialogOpen = true;
    info.dialog = {300, 200, 320, 180};
    // The controls are written in the order given. An id need not be positive or unique: -1 is
    // what Windows dialogs use for static texts.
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
    // The constructor only takes Startup; it is the first live event that runs it, along with the
    // ready handler, before the event itself is delivered.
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
    // The ignored layer step leaves no trace, not even a gap in the numbering: confirm is event 2.
    // Startup and Ready appear once, before event 1.
    EXPECT_EQ(expected, Host().Journal());
    // The layer step would have set 4 had it been carried out.
    EXPECT_EQ(0, Host().CurrentLayer());
}

}  // namespace

// A label that moved clear of its neighbour is kept visible where it is drawn, at the end
// of the jogged leader, not at the row end it left.
TEST(WindowViewTest, AJoggedLabelIsKeptVisibleWhereItStands) {
    simhost::DrawingScene scene;
    simhost::SceneDimension jogged = XDimension(101, 20, -150, "-79.875");
    jogged.labelAt = {35, -150};
    // The leader bends at (20, -140): straight down from the measured point, then aside to the
    // label. It never reaches the row end at (20, -150), so nothing needs to be visible there.
    jogged.leader = {jogged.measured, {20, -140}, jogged.labelAt};
    scene.dimensions = {jogged};
    const simhost::ViewContent content = simhost::WholeContent(scene);
    // Counts the items standing exactly at (x, -150) that have a width in pixels. Items without
    // one are left out by right > left, so mere points do not count as a tick or a text.
    const auto at = [&](double x) {
        return std::count_if(content.begin(), content.end(), [&](const simhost::ViewItem& item) {
            return item.at.x == x && item.at.y == -150 && item.right > item.left;
        });
    };
    EXPECT_EQ(at(35), 2) << "the tick and the value text where the label stands";
    EXPECT_EQ(at(20), 0) << "nothing is drawn at the row end the label left";
}
