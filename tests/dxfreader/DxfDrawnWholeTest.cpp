// The entities a part drawing holds beyond lines, arcs, circles, polylines, ellipses,
// points and texts: splines, hatches, solids, faces, dimensions, tables, leaders,
// attributes, image frames; and bulges whose arcs cannot be drawn.
#include "simhost/dxfreader/Bulge.h"
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/Flattening.h"
#include "tests/dxfreader/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace dxfreader;
using drawing_test::Block;
using drawing_test::Dxf;
using drawing_test::EntitiesOnly;
using drawing_test::Groups;
using drawing_test::Read;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// How far p lies from the polyline through the points.
double DistanceFrom(const std::vector<Vertex>& vertices, Point p) {
    // Stays infinite for fewer than two vertices, so a curve that came out empty fails the
    // distance checks instead of passing them.
    double nearest = INFINITY;
    // Measures straight chords only: bulges are ignored, and so is the closing segment of a closed
    // polyline. That suits the flattened splines it is used for.
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        const Point a = vertices[i].at, b = vertices[i + 1].at;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = dx * dx + dy * dy;
        // The foot of the perpendicular as a fraction of the segment; length holds the squared
        // length. From (0,0) to (10,0) with p at (3,4), t is 30 / 100 = 0.3, the foot is (3,0) and
        // the distance 4. Two equal points give t = 0 instead of a division by zero.
        double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
        // Beyond either end the nearest point is the end itself, not a point on the extended line.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        nearest = std::min(nearest, Distance(p, {a.x + t * dx, a.y + t * dy}));
    }
    return nearest;
}

// For another kind of shape std::get throws, which fails the test at once. The reference points
// into the entity, so the drawing has to outlive it.
const Polyline& PolylineOf(const Entity& entity) { return std::get<Polyline>(entity.shape); }

TEST(DxfDrawnWhole, RationalSplineIsItsCircleWithinAThousandthOfItsSize) {
    // A quarter of the unit circle: degree 2, control points (1,0) (1,1) (0,1), the middle
    // one weighted cos 45 degrees, knots 0 0 0 1 1 1.
    const DxfDrawing d = Read(EntitiesOnly(Groups(
        {{0, "SPLINE"}, {8, "0"},  {70, "4"}, {71, "2"}, {72, "6"}, {73, "3"}, {40, "0"},
         {40, "0"},     {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {41, "1"}, {41, "0.7071067811865476"},
         {41, "1"},     {10, "1"}, {20, "0"}, {30, "0"}, {10, "1"}, {20, "1"}, {30, "0"},
         {10, "0"},     {20, "1"}, {30, "0"}})));
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].role, Role::Spline);
    const Polyline& curve = PolylineOf(d.entities[0]);
    ASSERT_GE(curve.vertices.size(), 3u);
    EXPECT_EQ(curve.vertices.front().at.x, 1.0);
    EXPECT_EQ(curve.vertices.back().at.y, 1.0);
    // This checks that the weight is used. At the middle of the curve the weighted sum gives
    // (0.7071, 0.7071), on the circle; with equal weights it would be (0.75, 0.75), at a radius of
    // about 1.06.
    for (const Vertex& v : curve.vertices) EXPECT_NEAR(std::hypot(v.at.x, v.at.y), 1.0, 1e-12);
    // Between its points the chords stay within 0.001 of the curve's size (1).
    for (double degrees = 0; degrees <= 90; degrees += 0.5) {
        const double r = degrees * drawing_test::kPi / 180;
        // Points on the circle alone do not prove enough of them. Three evenly spaced vertices
        // would pass the checks above, but their 45 degree chords lie up to 1 - cos 22.5 = 0.076
        // inside the circle and fail here.
        EXPECT_LE(DistanceFrom(curve.vertices, {std::cos(r), std::sin(r)}), 0.001) << degrees;
    }
}

TEST(DxfDrawnWhole, FitPointSplinePassesThroughItsPoints) {
    // A zigzag, so that a curve which missed its inner points or cut straight across would be
    // noticed.
    const Point fit[] = {{0, 0}, {10, 5}, {20, 0}, {30, 5}};
    // Group 74 counts the fit points and there are no control points or knots: the reader has to
    // find the curve from the points alone.
    std::string groups = Groups({{0, "SPLINE"}, {8, "0"}, {71, "3"}, {74, "4"}});
    for (const Point& p : fit)
        groups += Groups({{11, std::to_string(p.x)}, {21, std::to_string(p.y)}, {31, "0"}});
    const DxfDrawing d = Read(EntitiesOnly(groups));
    ASSERT_EQ(d.entities.size(), 1u);
    const Polyline& curve = PolylineOf(d.entities[0]);
    // The curve begins exactly at the first fit point; its end may differ by rounding.
    EXPECT_EQ(Distance(curve.vertices.front().at, fit[0]), 0.0);
    EXPECT_NEAR(Distance(curve.vertices.back().at, fit[3]), 0.0, 1e-12);
    // A fit point need not be a vertex of the flattened curve, so its distance to the chords is
    // measured. The 30 is the points' extent along x, which makes the limit a thousandth of the
    // size.
    for (const Point& p : fit) EXPECT_LE(DistanceFrom(curve.vertices, p), 0.001 * 30) << p.x;
}

TEST(DxfDrawnWhole, HatchPathsSolidFilledAsOneAreaAndPatternAsBoundaries) {
    // A closed path of three vertices with bulges (72 is 1). The bulge of 1 on the second vertex
    // makes the side from (10,0) to (10,10) a half circle.
    const std::string polylinePath = Groups({{92, "3"},
                                             {72, "1"},
                                             {73, "1"},
                                             {93, "3"},
                                             {10, "0"},
                                             {20, "0"},
                                             {42, "0"},
                                             {10, "10"},
                                             {20, "0"},
                                             {42, "1"},
                                             {10, "10"},
                                             {20, "10"},
                                             {42, "0"},
                                             {97, "0"}});
    // Edges: a line, a half circle counter-clockwise, a line back.
    const std::string edgePath =
        Groups({{92, "1"}, {93, "3"}, {72, "1"}, {10, "2"}, {20, "2"},   {11, "4"},  {21, "2"},
                {72, "2"}, {10, "4"}, {20, "3"}, {40, "1"}, {50, "270"}, {51, "90"}, {73, "1"},
                {72, "1"}, {10, "4"}, {20, "4"}, {11, "2"}, {21, "4"},   {97, "0"}});
    // The same two paths both times; only group 70 differs, so any difference in the result comes
    // from the solid flag.
    const auto hatch = [&](const char* solid) {
        return Groups({{0, "HATCH"},
                       {8, "0"},
                       {10, "0"},
                       {20, "0"},
                       {30, "0"},
                       {2, "SOLID"},
                       {70, solid},
                       {71, "0"},
                       {91, "2"}}) +
               polylinePath + edgePath + Groups({{75, "0"}, {76, "1"}, {98, "0"}});
    };
    // Entities 0 and 1 come from the solid hatch, 2 and 3 from the pattern one.
    const DxfDrawing d = Read(EntitiesOnly(hatch("1") + hatch("0")));
    ASSERT_EQ(d.entities.size(), 4u);
    EXPECT_TRUE(d.skipped.empty());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.entities[i].role, Role::HatchFill);
        // Both paths carry the same area number, which is what makes the second a hole in the
        // first. A boundary that is not filled has -1.
        EXPECT_EQ(d.entities[i].area, 0);
        EXPECT_EQ(d.entities[i + 2].role, Role::HatchBoundary);
        EXPECT_EQ(d.entities[i + 2].area, -1);
    }
    const Polyline& outer = PolylineOf(d.entities[0]);
    EXPECT_TRUE(outer.closed);
    ASSERT_EQ(outer.vertices.size(), 3u);
    // A bulge is the tangent of a quarter of the arc's angle: tan(180 / 4) = 1 for the half
    // circle.
    EXPECT_EQ(outer.vertices[1].bulge, 1.0);
    // The edge path: (2,2), then the arc's start (4,2) with the bulge of a half turn, (4,4).
    const Polyline& island = PolylineOf(d.entities[1]);
    // Three edges give three vertices, not six: where one edge ends the next begins, and the last
    // end (2,4) joins back to (2,2) through the closed flag or its own side.
    ASSERT_EQ(island.vertices.size(), 3u);
    // The file gives this point only as centre (4,3), radius 1 and angle 270 degrees, so it is
    // computed and compared with a tolerance. The point (4,4) below is also written out as the
    // start of the last line and is compared exactly.
    EXPECT_NEAR(island.vertices[1].at.x, 4.0, 1e-15);
    EXPECT_NEAR(island.vertices[1].at.y, 2.0, 1e-15);
    EXPECT_NEAR(island.vertices[1].bulge, 1.0, 1e-15);
    EXPECT_EQ(island.vertices[2].at.x, 4.0);
    EXPECT_EQ(island.vertices[2].at.y, 4.0);
    // The vertices reach x = 4 at most; the box has to follow the bulge to centre 4 + radius 1 =
    // 5.
    const Extents box = ExtentsOf(d.entities[1].shape);
    EXPECT_NEAR(box.maxX, 5.0, 1e-12);  // the half circle's far side
}

// A map that is no similarity (a plane tilted, seen from above; an insert scaled
// unevenly) would turn a path's arcs into ellipses: the path stays one closed polyline,
// its arcs as points.
TEST(DxfDrawnWhole, AHatchPathStaysOnePolylineThroughAnyMap) {
    // One closed path of three vertices whose first side, from (0,0) to (10,0), is an arc of bulge
    // 0.5. The extrusion is added at the end of the entity and is empty for the insert's case.
    const auto hatch = [](const std::string& extrusion) {
        return Groups({{0, "HATCH"}, {8, "0"},    {10, "0"},  {20, "0"}, {30, "0"}, {2, "SOLID"}, {70, "1"},
                       {71, "0"},    {91, "1"},   {92, "3"},  {72, "1"}, {73, "1"}, {93, "3"},    {10, "0"},
                       {20, "0"},    {42, "0.5"}, {10, "10"}, {20, "0"}, {42, "0"}, {10, "10"},   {20, "10"},
                       {42, "0"},    {97, "0"},   {75, "1"},  {76, "1"}, {98, "0"}}) +
               extrusion;
    };
    // A unit normal (0.36 + 0.64 = 1) leaning towards y. Seen from above, a circle in that plane
    // keeps its width in one direction and shrinks to 0.8 of it in the other.
    const std::string tilted = Groups({{210, "0"}, {220, "0.6"}, {230, "0.8"}});
    // Three times as wide and equally high: the block's arc becomes part of an ellipse.
    const std::string insert =
        Groups({{0, "INSERT"}, {8, "0"}, {2, "H"}, {10, "0"}, {20, "0"}, {41, "3"}, {42, "1"}});
    struct Case {
        const char* name;
        std::string file;
    };
    // The list given to Dxf holds the blocks third and the entities last; the hatch of the second
    // case is drawn through the insert, not by itself.
    const Case cases[] = {
        {"a tilted plane", EntitiesOnly(hatch(tilted))},
        {"an insert scaled unevenly", Dxf({"", "", Block("H", 0, 0, hatch("")), insert})},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = Read(c.file);
        // One entity in both cases: the path must not fall apart into an ellipse arc and two
        // lines, since its area could then no longer be filled as one loop.
        ASSERT_EQ(d.entities.size(), 1u) << c.name;
        EXPECT_EQ(d.entities[0].role, Role::HatchFill) << c.name;
        EXPECT_EQ(d.entities[0].area, 0) << c.name;
        const Polyline& path = PolylineOf(d.entities[0]);
        EXPECT_TRUE(path.closed) << c.name;
        EXPECT_GT(path.vertices.size(), 3u) << c.name << ": the arc as points";
        // A bulge can only say a circular arc. One left on a vertex here would draw the wrong
        // curve between points that are already on the right one.
        for (const Vertex& v : path.vertices) EXPECT_EQ(v.bulge, 0.0) << c.name;
    }
}

TEST(DxfDrawnWhole, SolidAndTraceCornersInTheirOrderFilledEachItsOwnArea) {
    // A SOLID gives its corners in a zigzag: (0,0), (4,0), (0,3), (4,3). Joined in that order the
    // outline would cross itself like a bow tie. The TRACE below repeats its third corner (2,8) as
    // its fourth.
    const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "SOLID"},
                                                   {8, "0"},
                                                   {10, "0"},
                                                   {20, "0"},
                                                   {11, "4"},
                                                   {21, "0"},
                                                   {12, "0"},
                                                   {22, "3"},
                                                   {13, "4"},
                                                   {23, "3"}}) +
                                           Groups({{0, "TRACE"},
                                                   {8, "0"},
                                                   {10, "0"},
                                                   {20, "5"},
                                                   {11, "4"},
                                                   {21, "5"},
                                                   {12, "2"},
                                                   {22, "8"},
                                                   {13, "2"},
                                                   {23, "8"}})));
    ASSERT_EQ(d.entities.size(), 2u);
    // 1, 2, 4, 3: the fourth corner before the third.
    const Polyline& solid = PolylineOf(d.entities[0]);
    ASSERT_EQ(solid.vertices.size(), 4u);
    EXPECT_EQ(solid.vertices[2].at.x, 4.0);
    EXPECT_EQ(solid.vertices[2].at.y, 3.0);
    EXPECT_EQ(solid.vertices[3].at.x, 0.0);
    EXPECT_EQ(PolylineOf(d.entities[1]).vertices.size(), 3u);  // a triangle: the fourth corner is the third
    EXPECT_EQ(d.entities[0].role, Role::SolidFill);
    EXPECT_EQ(d.entities[0].area, 0);
    // The area number goes up with each filled entity, so that two solids are not taken for loops
    // of one area, where an overlap would become a hole.
    EXPECT_EQ(d.entities[1].area, 1);
}

TEST(DxfDrawnWhole, FlatFacesAreTheirVisibleEdgesOthersLeftOut) {
    // The variable part of each case: z3 is the height of the fourth corner (group 33), hidden the
    // edge flags of group 70, and the rest what is expected to come out.
    struct Case {
        const char* name;
        const char* z3;
        const char* hidden;
        size_t lines;
        size_t polylines;
        bool leftOut;
    };
    // The flags count 1, 2, 4, 8 for the edges in order, so 5 = 1 + 4 hides the first and the
    // third. The two sides left do not touch and come as separate lines, while four visible edges
    // make one polyline.
    const Case cases[] = {
        {"all edges", "0", "0", 0, 1, false},
        {"first and third hidden", "0", "5", 2, 0, false},
        {"not flat", "1", "0", 0, 0, true},
    };
    for (const Case& c : cases) {
        // A rectangle of 4 by 3 at height 0. With z3 at 1 only its fourth corner is lifted, and
        // the four corners no longer lie in one plane.
        const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "3DFACE"},
                                                       {8, "0"},
                                                       {10, "0"},
                                                       {20, "0"},
                                                       {30, "0"},
                                                       {11, "4"},
                                                       {21, "0"},
                                                       {31, "0"},
                                                       {12, "4"},
                                                       {22, "3"},
                                                       {32, "0"},
                                                       {13, "0"},
                                                       {23, "3"},
                                                       {33, c.z3},
                                                       {70, c.hidden}})));
        size_t lines = 0, polylines = 0;
        for (const Entity& e : d.entities) {
            // Adds 1 for a match and 0 otherwise.
            lines += std::holds_alternative<Line>(e.shape);
            polylines += std::holds_alternative<Polyline>(e.shape);
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(polylines, c.polylines) << c.name;
        // A face that is left out has to be reported, and a flat one must not be, even when some
        // of its edges are hidden.
        EXPECT_EQ(d.skipped.size(), c.leftOut ? 1u : 0u) << c.name;
    }
}

TEST(DxfDrawnWhole, DimensionAndTableDrawnThroughTheirBlocks) {
    // The first block has a line of layer 0 and colour 0 (by block), which depend on the entity
    // that draws the block, and a solid of three corners as an arrowhead. The second holds the
    // text of a table.
    const std::string blocks =
        Block("*D1", 0, 0,
              Groups({{0, "LINE"}, {8, "0"}, {62, "0"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}}) +
                  Groups({{0, "SOLID"},
                          {8, "0"},
                          {10, "0"},
                          {20, "0"},
                          {11, "1"},
                          {21, "0.2"},
                          {12, "1"},
                          {22, "-0.2"}})) +
        Block("*T1", 0, 0, Groups({{0, "MTEXT"}, {8, "0"}, {10, "1"}, {20, "-1"}, {40, "2"}, {1, "A"}}));
    // The groups that must not be mixed up: the table's place is the (20,30) under
    // AcDbBlockReference, while the 10 and 1 under AcDbTable repeat the codes with other meanings.
    // The last DIMENSION names no block.
    const std::string entities = Groups({{0, "DIMENSION"},
                                         {8, "DIMS"},
                                         {62, "3"},
                                         {2, "*D1"},
                                         {10, "0"},
                                         {20, "0"},
                                         {12, "5"},
                                         {22, "1"},
                                         {70, "32"}}) +
                                 Groups({{0, "ACAD_TABLE"},
                                         {8, "0"},
                                         {100, "AcDbBlockReference"},
                                         {2, "*T1"},
                                         {10, "20"},
                                         {20, "30"},
                                         {100, "AcDbTable"},
                                         {10, "999"},
                                         {1, "cell text, not the table's own"}}) +
                                 Groups({{0, "DIMENSION"}, {8, "0"}, {10, "0"}, {20, "0"}});
    const DxfDrawing d = Read(Dxf({"", "", blocks, entities}));
    // The line and the solid of the first block, then the text of the second. The dimension
    // without a block adds nothing here and is checked below.
    ASSERT_EQ(d.entities.size(), 3u);
    // The block's line on layer 0 takes the dimension's layer, by block its colour, moved by group 12.
    const Line& line = std::get<Line>(d.entities[0].shape);
    // The block's (0,0) moved by (5,1); the line's end (10,0) goes to y = 1 in the same way.
    EXPECT_EQ(line.from.x, 5.0);
    EXPECT_EQ(line.to.y, 1.0);
    EXPECT_EQ(d.layers[static_cast<size_t>(d.entities[0].layer)].name, "DIMS");
    EXPECT_EQ(d.entities[0].colour, 3);
    EXPECT_EQ(d.entities[1].role, Role::SolidFill);
    const Text& cell = std::get<Text>(d.entities[2].shape);
    // The block's text at (1,-1) moved by (20,30) gives (21,29). Had the 999 been taken for the
    // place, x would be 1000.
    EXPECT_EQ(cell.at.x, 21.0);
    EXPECT_EQ(cell.at.y, 29.0);
    EXPECT_EQ(cell.text, "A");
    ASSERT_EQ(d.skipped.size(), 1u);
    // The reason stands beside the type, which tells this case from a type the reader does not
    // know at all.
    EXPECT_EQ(d.skipped[0].first, "DIMENSION (no block)");
}

TEST(DxfDrawnWhole, LeaderAndMLeaderLinesAndText) {
    // The same codes mean different things at each level, so the reader has to follow the markers
    // that open and close them. Outside the leader 304 is the text and 40 a scale; inside it 40 is
    // the dogleg's length and 304 opens a leader line. Likewise 10 and 20 are a base point, then
    // the leader's last point (10,8), then the line's vertices (0,0) and (5,8).
    const std::string mleader = Groups({{0, "MULTILEADER"},  {8, "0"},         {300, "CONTEXT_DATA{"},
                                        {40, "1"},           {10, "0"},        {20, "0"},
                                        {30, "0"},           {41, "2.5"},      {290, "1"},
                                        {304, "NOTE\\PTWO"}, {11, "0"},        {21, "0"},
                                        {31, "1"},           {12, "12"},       {22, "9"},
                                        {32, "0"},           {13, "1"},        {23, "0"},
                                        {33, "0"},           {302, "LEADER{"}, {290, "1"},
                                        {291, "1"},          {10, "10"},       {20, "8"},
                                        {30, "0"},           {11, "1"},        {21, "0"},
                                        {31, "0"},           {40, "2"},        {304, "LEADER_LINE{"},
                                        {10, "0"},           {20, "0"},        {30, "0"},
                                        {10, "5"},           {20, "8"},        {30, "0"},
                                        {91, "0"},           {305, "}"},       {303, "}"},
                                        {301, "}"},          {170, "1"}});
    // The plain LEADER comes first, with its three vertices counted in group 76 and written as
    // repeated 10, 20, 30.
    const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "LEADER"},
                                                   {8, "0"},
                                                   {71, "1"},
                                                   {72, "0"},
                                                   {76, "3"},
                                                   {10, "0"},
                                                   {20, "0"},
                                                   {30, "0"},
                                                   {10, "3"},
                                                   {20, "4"},
                                                   {30, "0"},
                                                   {10, "8"},
                                                   {20, "4"},
                                                   {30, "0"}}) +
                                           mleader));
    // The LEADER gives one entity, the MULTILEADER three: its line, its dogleg and its text, in
    // that order.
    ASSERT_EQ(d.entities.size(), 4u);
    EXPECT_EQ(PolylineOf(d.entities[0]).vertices.size(), 3u);
    // The leader line to its leader's last point, then the dogleg of length 2 along x.
    const Polyline& line = PolylineOf(d.entities[1]);
    // Two vertices are written for the line; the third is the leader's own last point. Without it
    // the line would stop at (5,8), short of the dogleg.
    ASSERT_EQ(line.vertices.size(), 3u);
    EXPECT_EQ(line.vertices[2].at.x, 10.0);
    const Polyline& dogleg = PolylineOf(d.entities[2]);
    // From x = 10 along the direction (1,0) for a length of 2.
    EXPECT_EQ(dogleg.vertices[1].at.x, 12.0);
    const Text& text = std::get<Text>(d.entities[3].shape);
    // The \P in the text is a line break.
    EXPECT_EQ(text.text, "NOTE\nTWO");
    // The text stands at group 12, not at the base point (0,0) of group 10; its height is the 2.5
    // of group 41.
    EXPECT_EQ(text.at.x, 12.0);
    EXPECT_EQ(text.height, 2.5);
}

TEST(DxfDrawnWhole, AttributesOfAnInsertAndConstantDefinitionsOfItsBlock) {
    // One ATTDEF each time, in a block or by itself. The flags are group 70: 1 is invisible, 2
    // constant, so 3 is both.
    struct Case {
        const char* name;
        bool inBlock;
        const char* flags;
        const char* shown;  // nullptr: nothing drawn
    };
    const Case cases[] = {
        {"a constant ATTDEF in a block: its value", true, "2", "ACME"},
        {"an ATTDEF asking for a value: the insert's ATTRIB instead", true, "0", nullptr},
        {"an invisible constant ATTDEF", true, "3", nullptr},
        {"an ATTDEF outside a block: its tag", false, "0", "PARTNO"},
    };
    for (const Case& c : cases) {
        // Value, prompt and tag are all different, so the text found shows which of the groups 1,
        // 3 and 2 was used.
        const std::string attdef = Groups({{0, "ATTDEF"},
                                           {8, "0"},
                                           {10, "1"},
                                           {20, "1"},
                                           {40, "2"},
                                           {1, "ACME"},
                                           {3, "Part number?"},
                                           {2, "PARTNO"},
                                           {70, c.flags}});
        // A block shows nothing by itself, so the first three cases need an INSERT. None of them
        // has an ATTRIB, so an attribute that asks for a value leaves the drawing empty.
        const std::string file =
            c.inBlock ? Dxf({"", "", Block("T", 0, 0, attdef),
                             Groups({{0, "INSERT"}, {8, "0"}, {2, "T"}, {10, "100"}, {20, "0"}})})
                      : EntitiesOnly(attdef);
        const DxfDrawing d = Read(file);
        // An attribute that is not to be shown is no loss and must not be reported as left out.
        EXPECT_TRUE(d.skipped.empty()) << c.name;
        ASSERT_EQ(d.entities.size(), c.shown ? 1u : 0u) << c.name;
        // A null pointer here stands for an empty drawing, where there is no first entity to read
        // and no text to compare with.
        if (c.shown) {
            EXPECT_EQ(std::get<Text>(d.entities[0].shape).text, c.shown) << c.name;
        }
    }
    // An insert's ATTRIBs stand where they are, not moved by the insert; an invisible one is not drawn.
    const DxfDrawing d = Read(
        Dxf({"", "", Block("T", 0, 0, ""),
             Groups({{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "T"}, {10, "100"}, {20, "0"}, {50, "90"}}) +
                 Groups({{0, "ATTRIB"},
                         {8, "0"},
                         {10, "102"},
                         {20, "3"},
                         {40, "3.5"},
                         {1, "OM-0026"},
                         {2, "PARTNO"},
                         {70, "0"}}) +
                 Groups({{0, "ATTRIB"}, {8, "0"}, {10, "0"}, {20, "0"}, {1, "hidden"}, {2, "X"}, {70, "1"}}) +
                 Groups({{0, "SEQEND"}, {8, "0"}})}));
    // Of the two ATTRIBs only the visible one remains. The block is empty, so whatever is drawn
    // comes from the attributes that follow the INSERT (66 is 1) up to SEQEND.
    ASSERT_EQ(d.entities.size(), 1u);
    const Text& number = std::get<Text>(d.entities[0].shape);
    EXPECT_EQ(number.text, "OM-0026");
    // Moved with the insert, by 90 degrees and 100 along x, the point (102,3) would land at
    // (97,102).
    EXPECT_EQ(number.at.x, 102.0);
    EXPECT_TRUE(d.skipped.empty());
}

TEST(DxfDrawnWhole, WipeoutAndImageAsTheirFrames) {
    // An image of 4 x 2 pixels of 0.5: the frame from insert to insert + 4 u + 2 v.
    const DxfDrawing d = Read(EntitiesOnly(
        Groups({{0, "IMAGE"}, {8, "0"},  {10, "10"},  {20, "20"},   {30, "0"},    {11, "0.5"}, {21, "0"},
                {31, "0"},    {12, "0"}, {22, "0.5"}, {32, "0"},    {13, "4"},    {23, "2"},   {70, "7"},
                {280, "0"},   {71, "1"}, {91, "2"},   {14, "-0.5"}, {24, "-0.5"}, {14, "3.5"}, {24, "1.5"}}) +
        Groups({{0, "WIPEOUT"}, {8, "0"},    {10, "0"},    {20, "0"},    {30, "0"},
                {11, "6"},      {21, "0"},   {31, "0"},    {12, "0"},    {22, "3"},
                {32, "0"},      {13, "1"},   {23, "1"},    {70, "7"},    {280, "1"},
                {71, "2"},      {91, "4"},   {14, "-0.5"}, {24, "0.5"},  {14, "0.5"},
                {24, "0.5"},    {14, "0.5"}, {24, "-0.5"}, {14, "-0.5"}, {24, "0.5"}})));
    // One frame for each, the image's first.
    ASSERT_EQ(d.entities.size(), 2u);
    const Extents image = ExtentsOf(d.entities[0].shape);
    EXPECT_EQ(image.minX, 10.0);
    EXPECT_EQ(image.minY, 20.0);
    // 10 + 4 * 0.5 = 12 across and 20 + 2 * 0.5 = 21 up. The clip points run from -0.5 to 3.5 and
    // from -0.5 to 1.5, the outer edges of the first and last pixels, so they cover the whole
    // image.
    EXPECT_EQ(image.maxX, 12.0);
    EXPECT_EQ(image.maxY, 21.0);
    EXPECT_TRUE(PolylineOf(d.entities[0]).closed);
    const Extents wipeout = ExtentsOf(d.entities[1].shape);
    // One pixel with the sides (6,0) and (0,3). The clip points lie half a pixel either side of
    // its centre, so they reach the full 6 and 3.
    EXPECT_EQ(wipeout.maxX, 6.0);
    EXPECT_EQ(wipeout.maxY, 3.0);
}

TEST(DxfDrawnWhole, LeftOutNamesOnlyWhatIsNoTwoDimensionalDrawing) {
    // The SOLID is a flat area and is drawn, whereas 3DSOLID, of nearly the same name, is a body
    // and is not. The types have to be compared whole.
    const DxfDrawing d = Read(EntitiesOnly(
        Groups({{0, "3DSOLID"}, {8, "0"}, {1, "acis data"}}) + Groups({{0, "ACAD_PROXY_ENTITY"}, {8, "0"}}) +
        Groups({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}})));
    // Both types share one line, in the order they were met, each with its count.
    ASSERT_EQ(WarningLines(d).size(), 1u);
    EXPECT_EQ(WarningLines(d)[0], "left out: 1 3DSOLID, 1 ACAD_PROXY_ENTITY");
}

// A bulge so small that its arc's centre lies beyond any drawable range is the straight
// segment it stands for: every point stays finite, the polyline is kept.
TEST(DxfDrawnWhole, TinyBulgesAreStraightSegments) {
    // The radius is the chord times (1 + b * b) / (4 * b). Over the chord of 80, a bulge of 1e-13
    // already means a radius of about 2e14, and the two smaller ones far more. Both signs are
    // tried.
    for (const char* bulge : {"0.41421356231e-300", "-1e-200", "1e-13"}) {
        // A closed triangle (0,0), (80,0), (80,50) with the bulge on its first side, so the
        // expected box is that of its corners.
        const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "LWPOLYLINE"},
                                                       {8, "0"},
                                                       {90, "3"},
                                                       {70, "1"},
                                                       {10, "0"},
                                                       {20, "0"},
                                                       {42, bulge},
                                                       {10, "80"},
                                                       {20, "0"},
                                                       {10, "80"},
                                                       {20, "50"}})));
        ASSERT_EQ(d.entities.size(), 1u) << bulge;
        const Polyline& polyline = PolylineOf(d.entities[0]);
        // The reader itself puts 0 in place of the bulge, so code that uses the vertices later
        // meets no huge radius.
        EXPECT_EQ(polyline.vertices[0].bulge, 0.0) << bulge;
        const Extents box = ExtentsOf(d);
        EXPECT_EQ(box.minX, 0.0) << bulge;
        EXPECT_EQ(box.minY, 0.0) << bulge;
        EXPECT_EQ(box.maxX, 80.0) << bulge;
        EXPECT_EQ(box.maxY, 50.0) << bulge;
        // Flattening is the step that would compute the centre and angles, where an overflow would
        // turn into infinite or undefined coordinates.
        for (const Point& p : FlattenPolyline(polyline, 0.08))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // A small bulge whose arc can be drawn stays an arc.
    EXPECT_TRUE(IsDrawableBulge({0, 0}, {80, 0}, 1e-9));
    // The same chord with two bulges shows both sides of the limit: 1e-9 gives a radius of 2e10,
    // still drawable, and 1e-300 one of 2e301.
    EXPECT_FALSE(IsDrawableBulge({0, 0}, {80, 0}, 1e-300));
}

TEST(DxfDrawnWhole, TheFuzzersTinyBulgeFileKeepsItsPolyline) {
    // The macro has to be a string literal set by the build, since it is joined to the file name
    // at compile time. Binary mode keeps the line ends as they are in the file.
    std::ifstream file(OM_DXF_REGRESSIONS "/tiny-bulge-is-a-straight-segment.dxf", std::ios::binary);
    // Stops here when the file cannot be opened; an empty text would otherwise fail later for a
    // less obvious reason.
    ASSERT_TRUE(file) << "the regression file";
    std::stringstream bytes;
    bytes << file.rdbuf();
    const DxfDrawing d = Read(bytes.str());
    size_t polylines = 0;
    for (const Entity& e : d.entities) {
        if (!std::holds_alternative<Polyline>(e.shape)) continue;
        ++polylines;
        // Checked for each polyline by itself, so that a bad one is found even if the box of the
        // whole drawing would hide it.
        const Extents own = ExtentsOf(e.shape);
        EXPECT_TRUE(std::isfinite(own.minX) && std::isfinite(own.maxX) && std::isfinite(own.minY) &&
                    std::isfinite(own.maxY));
    }
    // Every POLYLINE of the file kept, the one with the tiny bulge too.
    size_t written = 0;
    // The line break in front keeps LWPOLYLINE from being counted, as its line starts with other
    // letters. The text is copied at every call, but only a position is kept from it.
    for (size_t at = bytes.str().find("\nPOLYLINE"); at != std::string::npos;
         at = bytes.str().find("\nPOLYLINE", at + 1))
        ++written;
    // Holds as long as the file's polylines are all of the POLYLINE kind and no other entity in it
    // is read as one. Take care of that when changing the file.
    EXPECT_EQ(polylines, written);
    const Extents box = ExtentsOf(d);
    EXPECT_TRUE(box.any && std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) &&
                std::isfinite(box.maxY));
}

}  // namespace
