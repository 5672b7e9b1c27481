// The read drawing's new kinds in the scene: filled areas with their loops on their first
// polyline and no outline, the snap points each kind gives, and the SVG's fill.
#include "simhost/scene/LoadedDrawingScene.h"
#include "simhost/svg/SvgWriter.h"
#include "tests/dxfreader/DxfFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using drawing_test::EntitiesOnly;
using drawing_test::Groups;
using drawing_test::Read;

// The search goes on one character past each hit, so overlapping hits would count too. The parts
// searched for below cannot overlap themselves, which makes the result the plain number of
// occurrences.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// One HATCH of two nested square paths, corners at 0 and 10 and at 4 and 6. The argument goes into
// group 70: "1" for a solid fill, "0" for a pattern. Group 91 announces two paths, so it has to
// change with the number of squares added.
std::string Hatch(const char* solid) {
    // A polyline path without bulges (72 is 0), closed by its flag (73 is 1): the four corners
    // counted in 93 are each written once, counter-clockwise from (low, low). The groups are read
    // by position, so their order matters.
    const auto square = [](const char* low, const char* high) {
        return Groups({{92, "2"},
                       {72, "0"},
                       {73, "1"},
                       {93, "4"},
                       {10, low},
                       {20, low},
                       {10, high},
                       {20, low},
                       {10, high},
                       {20, high},
                       {10, low},
                       {20, high},
                       {97, "0"}});
    };
    return Groups({{0, "HATCH"},
                   {8, "0"},
                   {62, "5"},
                   {10, "0"},
                   {20, "0"},
                   {30, "0"},
                   {2, "SOLID"},
                   {70, solid},
                   {71, "0"},
                   {91, "2"}}) +
           square("0", "10") + square("4", "6") + Groups({{75, "0"}, {76, "1"}, {98, "0"}});
}

// Each test gets its own drawing and scene, built afresh in SetUp. The tests address the scene's
// entities by index, so a change to what SetUp reads shifts the numbers they use.
class DrawnScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Degree 1 through (20,0), (25,5) and (30,0), with no knots given. The middle point is
        // there to show that it gives no snap point.
        const std::string spline = Groups({{0, "SPLINE"},
                                           {8, "0"},
                                           {71, "1"},
                                           {10, "20"},
                                           {20, "0"},
                                           {30, "0"},
                                           {10, "25"},
                                           {20, "5"},
                                           {30, "0"},
                                           {10, "30"},
                                           {20, "0"},
                                           {30, "0"}});
        // Three corners and no group 13: the triangle (40,0), (42,0), (40,2).
        const std::string solid = Groups({{0, "SOLID"},
                                          {8, "0"},
                                          {62, "1"},
                                          {10, "40"},
                                          {20, "0"},
                                          {11, "42"},
                                          {21, "0"},
                                          {12, "40"},
                                          {22, "2"}});
        // The order fixes the indices: 0 and 1 are the solid hatch's paths, 2 and 3 the pattern
        // hatch's, 4 the spline, 5 the solid.
        drawing_ = Read(EntitiesOnly(Hatch("1") + Hatch("0") + spline + solid));
        simhost::AddLoadedDrawing(drawing_, "part.dxf", scene_);
    }
    dxfreader::DxfDrawing drawing_;
    simhost::DrawingScene scene_;
};

TEST_F(DrawnScene, AFilledAreaHoldsItsLoopsOnItsFirstPolylineASolidHatchIsNotOutlined) {
    ASSERT_EQ(scene_.drawing.size(), 6u);
    // The solid hatch: two loops, each closed (its first point again at its end), on its first polyline.
    const simhost::SceneDrawingEntity& outer = scene_.drawing[0];
    ASSERT_EQ(outer.fill.size(), 2u);
    // Four corners and the first one again.
    EXPECT_EQ(outer.fill[0].size(), 5u);
    // The inner square starts at (4,4), so the hole belongs to the same fill as the outer square.
    EXPECT_EQ(outer.fill[1][0].x, 4.0);
    EXPECT_TRUE(scene_.drawing[1].fill.empty());
    EXPECT_FALSE(outer.outlined);
    EXPECT_FALSE(scene_.drawing[1].outlined);
    // The pattern hatch: outlines only.
    for (size_t i : {2u, 3u}) {
        EXPECT_TRUE(scene_.drawing[i].fill.empty()) << i;
        EXPECT_TRUE(scene_.drawing[i].outlined) << i;
    }
    // The solid: an area of its own, outlined too (one of no area shows as its line).
    EXPECT_EQ(scene_.drawing[5].fill.size(), 1u);
    EXPECT_TRUE(scene_.drawing[5].outlined);
}

TEST_F(DrawnScene, SplinesSnapAtTheirEndsSolidsAtTheirCornersHatchesNowhere) {
    std::vector<std::pair<double, double>> snaps;
    for (const simhost::ScenePoint& p : scene_.snapPoints) snaps.emplace_back(p.x, p.y);
    // Sorted by x, then y, so that the scene may list its snap points in any order.
    std::sort(snaps.begin(), snaps.end());
    const std::vector<std::pair<double, double>> expected = {{20, 0}, {30, 0}, {40, 0}, {40, 2}, {42, 0}};
    // The whole lists are compared: a snap at the spline's (25,5), at a hatch corner such as
    // (10,10), or a point given twice would fail.
    EXPECT_EQ(snaps, expected);
}

TEST_F(DrawnScene, TheSvgFillsEachAreaOnceByTheEvenOddRule) {
    const std::string svg = simhost::SceneSvg(scene_);
    // One for the solid hatch, whose two loops share a path, and one for the SOLID. The pattern
    // hatch adds none.
    EXPECT_EQ(Count(svg, "fill-rule=\"evenodd\""), 2u);
    // The hatch's path: two loops, each closed.
    const size_t path = svg.find("<path d=\"M");
    ASSERT_NE(path, std::string::npos);
    // The searched text has its M at offset 9, just after the opening quote, so the next quote
    // found from there is the one that ends the path data.
    const std::string d = svg.substr(path, svg.find('"', path + 9) - path);
    EXPECT_EQ(Count(d, "M"), 2u);
    EXPECT_EQ(Count(d, "Z"), 2u);
}

}  // namespace
