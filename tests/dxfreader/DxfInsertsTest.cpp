// Inserts: the block's base point, rotation, scales (mirrored, non-uniform), arrays,
// nesting with layer 0 and colours by block; and the limits against hostile files.
#include "simhost/dxfreader/DxfReader.h"
#include "tests/dxfreader/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace dxfreader;
using drawing_test::Block;
using drawing_test::Dxf;
using drawing_test::GroupList;
using drawing_test::Groups;
using drawing_test::Read;

// Block B, base point (2, 1): a circle one to the right of the base, an arc of radius 2
// from 0 to 90 around it, a line from it two to the right.
const std::string kBlockB =
    Block("B", 2, 1,
          Groups({{0, "CIRCLE"}, {8, "0"}, {10, "3"}, {20, "1"}, {40, "1"}}) +
              Groups({{0, "ARC"}, {8, "0"}, {10, "2"}, {20, "1"}, {40, "2"}, {50, "0"}, {51, "90"}}) +
              Groups({{0, "LINE"}, {8, "0"}, {10, "2"}, {20, "1"}, {11, "4"}, {21, "1"}}));

// Starts on layer 0 and appends the caller's groups. A caller may give group 8 again, as the
// nesting test does, and then relies on the later one to hold.
std::string Insert(const std::string& block, GroupList more) {
    std::string text = Groups({{0, "INSERT"}, {8, "0"}, {2, block}});
    return text + Groups(more);
}

TEST(DxfInserts, RotationMirrorAndScaleAroundTheBasePoint) {
    struct Case {
        const char* what;
        std::string groups;
        Point circleCentre;
        double radius;
        // Arcs run counter-clockwise from start to end, so a mirrored arc must come back with its
        // ends exchanged.
        double arcStart, arcEnd;
        Point lineEnd;
    };
    // A point goes to the insertion point plus its offset from the base, scaled and then turned.
    // Turned 90, the circle's offset (1, 0) becomes (0, 1), hence (10, 21). Mirroring in x sends
    // an angle a to 180 - a, so 0 to 90 becomes 180 to 90 and is given as 90 to 180; in y it gives
    // 270 to 360, with the end kept above the start. Two negative scales amount to a half turn and
    // exchange nothing. The first case also finds block B by the name "b".
    const Case cases[] = {
        {"turned 90", Insert("b", {{10, "10"}, {20, "20"}, {50, "90"}}), {10, 21}, 1, 90, 180, {10, 22}},
        {"mirrored", Insert("B", {{10, "10"}, {20, "20"}, {41, "-1"}}), {9, 20}, 1, 90, 180, {8, 20}},
        {"mirrored in y", Insert("B", {{10, "10"}, {20, "20"}, {42, "-1"}}), {11, 20}, 1, 270, 360, {12, 20}},
        {"half turn, scale 3",
         Insert("B", {{10, "0"}, {20, "0"}, {41, "3"}, {42, "3"}, {50, "180"}}),
         {-3, 0},
         3,
         180,
         270,
         {-6, 0}},
        {"both negative",
         Insert("B", {{10, "0"}, {20, "0"}, {41, "-2"}, {42, "-2"}}),
         {-2, 0},
         2,
         180,
         270,
         {-4, 0}},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = Read(Dxf({"", "", kBlockB, c.groups}));
        ASSERT_EQ(d.entities.size(), 3u) << c.what;
        const auto& circle = std::get<Circle>(d.entities[0].shape);
        // Compared exactly on purpose. In the half turn at (0, 0) a sine taken from the rounded pi
        // would leave a y of about 4e-16 instead of 0.
        EXPECT_EQ(circle.centre.x, c.circleCentre.x) << c.what;
        EXPECT_EQ(circle.centre.y, c.circleCentre.y) << c.what;
        EXPECT_EQ(circle.radius, c.radius) << c.what;
        const auto& arc = std::get<Arc>(d.entities[1].shape);
        EXPECT_EQ(arc.startDegrees, c.arcStart) << c.what;
        EXPECT_EQ(arc.endDegrees, c.arcEnd) << c.what;
        const auto& line = std::get<Line>(d.entities[2].shape);
        EXPECT_EQ(line.to.x, c.lineEnd.x) << c.what;
        EXPECT_EQ(line.to.y, c.lineEnd.y) << c.what;
    }
}

TEST(DxfInserts, NonUniformScaleMakesCirclesAndArcsEllipses) {
    // Scales 2 and 1 carry the circle's offset (1, 0) to (2, 0), hence the centre (12, 20), and
    // stretch its radius of 1 to half axes 2 and 1, a ratio of 0.5.
    const DxfDrawing d =
        Read(Dxf({"", "", kBlockB, Insert("B", {{10, "10"}, {20, "20"}, {41, "2"}, {42, "1"}})}));
    ASSERT_EQ(d.entities.size(), 3u);
    // std::get throws when the shape is still a Circle, so this line checks the change of type as
    // well.
    const auto& circle = std::get<Ellipse>(d.entities[0].shape);
    EXPECT_TRUE(circle.IsFull());
    EXPECT_EQ(circle.centre.x, 12.0);
    EXPECT_EQ(circle.centre.y, 20.0);
    // Only length and direction along x are checked, which leaves open whether the major axis
    // points left or right.
    EXPECT_DOUBLE_EQ(std::hypot(circle.major.x, circle.major.y), 2.0);
    EXPECT_NEAR(circle.major.y, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(circle.ratio, 0.5);
    // The quarter arc from (4, 0) to (0, 2) of the ellipse with axes 4 and 2.
    const auto& arc = std::get<Ellipse>(d.entities[1].shape);
    EXPECT_DOUBLE_EQ(std::hypot(arc.major.x, arc.major.y), 4.0);
    EXPECT_DOUBLE_EQ(arc.ratio, 0.5);
    // Only the span is fixed, because the start parameter depends on which way the major axis
    // points.
    EXPECT_NEAR(arc.endParameter - arc.startParameter, drawing_test::kPi / 2, 1e-15);
    // The point at a parameter: the minor axis is the major one turned 90 degrees
    // counter-clockwise and shortened by the ratio. With major (4, 0) and ratio 0.5 it is (0, 2),
    // so parameter 0 gives (14, 20) and pi / 2 gives (10, 22). Comparing points instead of
    // parameters accepts either direction of the major axis.
    const auto at = [&arc](double t) {
        const Point minor{-arc.major.y * arc.ratio, arc.major.x * arc.ratio};
        return Point{arc.centre.x + arc.major.x * std::cos(t) + minor.x * std::sin(t),
                     arc.centre.y + arc.major.y * std::cos(t) + minor.y * std::sin(t)};
    };
    EXPECT_NEAR(at(arc.startParameter).x, 14.0, 1e-14);
    EXPECT_NEAR(at(arc.startParameter).y, 20.0, 1e-14);
    EXPECT_NEAR(at(arc.endParameter).x, 10.0, 1e-14);
    EXPECT_NEAR(at(arc.endParameter).y, 22.0, 1e-14);
}

TEST(DxfInserts, ArraysAlongTheRotatedAxes) {
    const std::string block = Block("P", 0, 0, Groups({{0, "POINT"}, {8, "0"}, {10, "0"}, {20, "0"}}));
    // Groups 70 and 71 count columns and rows, 44 and 45 are their spacings. The scale of 5 must
    // not stretch the spacings. The second insert asks for 3 columns at spacing 0, which would
    // stack copies on one spot.
    const DxfDrawing d = Read(Dxf({"", "", block,
                                   Insert("P", {{10, "100"},
                                                {20, "0"},
                                                {41, "5"},
                                                {42, "5"},
                                                {50, "90"},
                                                {70, "3"},
                                                {71, "2"},
                                                {44, "10"},
                                                {45, "4"}}) +
                                       Insert("P", {{10, "0"}, {20, "0"}, {70, "3"}, {44, "0"}})}));
    // Cells (column 10, row 4) turned 90, not scaled: (100 - 4 row, 10 column).
    std::set<std::pair<double, double>> expected;
    // For example column 2, row 1: the offset (20, 4) turned 90 degrees is (-4, 20), which puts
    // the point at (96, 20).
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) expected.insert({100.0 - 4.0 * row, 10.0 * column});
    }
    // Sets leave the order of the cells open, while a cell produced twice would leave the set one
    // short. Only the first six entities are taken, so the first insert's cells must come before
    // the second's.
    std::set<std::pair<double, double>> seen;
    ASSERT_EQ(d.entities.size(), 7u);  // no spacing: one cell
    for (size_t i = 0; i < 6; ++i) {
        const Point p = std::get<PointMark>(d.entities[i].shape).at;
        seen.insert({p.x, p.y});
    }
    EXPECT_EQ(seen, expected);
}

TEST(DxfInserts, NestedWithLayerZeroAndColoursByBlock) {
    const std::string layers =
        Groups({{0, "LAYER"}, {2, "L"}, {62, "4"}}) + Groups({{0, "LAYER"}, {2, "Own"}, {62, "6"}});
    // INNER holds one entity for each rule: layer 0 with colour by block (62 is 0), a layer of its
    // own, and layer 0 with colour by layer. OUTER inserts it by block again, so the colour has to
    // be passed on through two levels.
    const std::string blocks =
        Block("INNER", 0, 0,
              Groups({{0, "POINT"}, {8, "0"}, {62, "0"}, {10, "1"}, {20, "0"}}) +
                  Groups({{0, "CIRCLE"}, {8, "Own"}, {10, "0"}, {20, "0"}, {40, "1"}}) +
                  Groups({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}})) +
        Block("OUTER", 0, 0, Insert("INNER", {{62, "0"}, {10, "5"}, {20, "0"}, {50, "90"}}));
    const DxfDrawing d = Read(Dxf(
        {"", layers, blocks, Insert("OUTER", {{8, "L"}, {62, "2"}, {10, "100"}, {20, "0"}, {50, "90"}})}));
    ASSERT_EQ(d.entities.size(), 3u);
    // From the inside out: (1, 0) turned 90 is (0, 1), moved by 5 is (5, 1); turned again it is
    // (-1, 5), moved by 100 is (99, 5). Applying the outer insert first would give another point.
    const Point p = std::get<PointMark>(d.entities[0].shape).at;
    EXPECT_EQ(p.x, 99.0);
    EXPECT_EQ(p.y, 5.0);
    // INNER's insert is itself on layer 0, so the point takes layer L from the outermost insert,
    // the first one not on layer 0.
    EXPECT_EQ(d.layers[static_cast<size_t>(d.entities[0].layer)].name, "L");
    EXPECT_EQ(d.entities[0].colour, 2);  // by block, twice: the outer insert's
    // A layer other than 0 stays through both inserts, and the colour then comes from that layer's
    // entry, not from the insert's 2.
    EXPECT_EQ(d.layers[static_cast<size_t>(d.entities[1].layer)].name, "Own");
    EXPECT_EQ(d.entities[1].colour, 6);
    EXPECT_EQ(d.layers[static_cast<size_t>(d.entities[2].layer)].name, "L");
    EXPECT_EQ(d.entities[2].colour, 4);  // by layer: the layer it came to
}

TEST(DxfInserts, EntitiesLeftOutAreCountedAsOftenAsInserted) {
    // Both types are ones the reader leaves out, so the block yields no entity at all, only
    // counts.
    const std::string blocks =
        Block("H", 0, 0, Groups({{0, "3DSOLID"}, {8, "0"}}) + Groups({{0, "BODY"}, {8, "0"}}));
    // Three columns at spacing 1 make three cells, so each left-out entity counts 3 times. The
    // insert of an undefined block gives a warning and does not break the file.
    const DxfDrawing d = Read(Dxf({"", "", blocks,
                                   Insert("H", {{10, "0"}, {20, "0"}, {70, "3"}, {44, "1"}}) +
                                       Insert("MISSING", {{10, "0"}, {20, "0"}})}));
    // The counts are gathered into one line, which comes before the other warnings.
    const std::vector<std::string> lines = WarningLines(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "left out: 3 3DSOLID, 3 BODY");
    EXPECT_EQ(lines[1], "block \"MISSING\" is not defined: its inserts are left out");
}

// Blocks B0 .. B(n-1), each inserting the next; the last holds a point.
std::string Chain(int n) {
    std::string blocks;
    // Each block refers to one defined after it, so names can't be resolved while the blocks are
    // still being read. The insert in ENTITIES is the first level, which makes n blocks n levels
    // deep.
    for (int i = 0; i < n; ++i) {
        const std::string inside = i + 1 < n ? Insert("B" + std::to_string(i + 1), {{10, "1"}, {20, "0"}})
                                             : Groups({{0, "POINT"}, {8, "0"}, {10, "0"}, {20, "0"}});
        blocks += Block("B" + std::to_string(i), 0, 0, inside);
    }
    return Dxf({"", "", blocks, Insert("B0", {{10, "0"}, {20, "0"}})});
}

TEST(DxfInserts, LimitsAgainstHostileFiles) {
    const DxfDrawing deepest = Read(Chain(kMaxInsertDepth));
    ASSERT_EQ(deepest.entities.size(), 1u);
    // The outermost insert is at 0 and each inner one adds 1 in x: 16 levels put the point at 15.
    // This shows that the limit itself is still allowed and that no level was skipped.
    EXPECT_EQ(std::get<PointMark>(deepest.entities[0].shape).at.x, kMaxInsertDepth - 1.0);

    struct Case {
        const char* what;
        std::string file;
        // A part the message must contain; not all cases give it from its beginning.
        std::string message;
    };
    const std::string self = Block("A", 0, 0, Insert("A", {{10, "0"}, {20, "0"}}));
    // The ring closes through "a" in lower case, so the check must compare names as the lookup
    // does, without regard to case.
    const std::string pair = Block("A", 0, 0, Insert("B", {{10, "0"}, {20, "0"}})) +
                             Block("B", 0, 0, Insert("a", {{10, "0"}, {20, "0"}}));
    // The block is empty, so 4000 by 4000 cells yield no entity, yet their 16000000 instances pass
    // the limit of 10000000. Counting entities alone would let such a file keep the reader busy
    // with nothing to show.
    const std::string empty = Block("E", 0, 0, "");
    const Case cases[] = {
        {"too deep", Chain(kMaxInsertDepth + 1), "inserts nested deeper than 16 levels"},
        {"itself", Dxf({"", "", self, Insert("A", {{10, "0"}, {20, "0"}})}), "block \"A\" inserts itself"},
        {"in a ring", Dxf({"", "", pair, Insert("A", {{10, "0"}, {20, "0"}})}), "block \"A\" inserts itself"},
        {"huge array",
         Dxf({"", "", empty,
              Insert("E", {{10, "0"}, {20, "0"}, {70, "4000"}, {71, "4000"}, {44, "1"}, {45, "1"}})}),
         "t.dxf: more than 10000000 entities, insert instances and polyline vertices once the inserts are "
         "expanded"},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadDxf(c.file, "t.dxf");
        EXPECT_EQ(result.status, ReadStatus::Broken) << c.what;
        EXPECT_NE(result.message.find(c.message), std::string::npos) << c.what << ": " << result.message;
        // rfind from position 0 can match only at the very beginning, so this checks that the
        // message starts with the file's name.
        EXPECT_EQ(result.message.rfind("t.dxf:", 0), 0u) << result.message;
        EXPECT_TRUE(result.drawing.entities.empty()) << c.what;
    }
}

}  // namespace
