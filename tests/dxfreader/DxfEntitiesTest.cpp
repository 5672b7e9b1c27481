// Each entity kind the reader keeps, from a small file, against the values the DXF
// groups mean; and what it leaves out.
#include "simhost/dxfreader/DxfReader.h"
#include "tests/dxfreader/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dxfreader;
using drawing_test::EntitiesOnly;
using drawing_test::Groups;
using drawing_test::Read;

// For drawings of one entity. The reference points into the drawing passed in, so that has to be a
// named variable that lives as long as the result is used.
template <typename T>
const T& Only(const DxfDrawing& d) {
    EXPECT_EQ(d.entities.size(), 1u);
    // The count above is only noted as a failure and the test goes on, so an empty list is handled
    // here before its first element is touched.
    const T* shape = d.entities.empty() ? nullptr : std::get_if<T>(&d.entities[0].shape);
    // Ends the test, as there is no shape of this kind to return a reference to.
    if (!shape) throw std::runtime_error("not the kind expected");
    return *shape;
}

// Four entities in one file, so the order of the result is checked along with the values. The
// circle, arc and point leave out their z, which must not stop them from being read.
TEST(DxfEntities, LineCircleArcPoint) {
    const DxfDrawing d = Read(EntitiesOnly(
        Groups({{0, "LINE"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {11, "4"}, {21, "6"}, {31, "0"}}) +
        Groups({{0, "CIRCLE"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2.5"}}) +
        Groups({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "3"}, {50, "350"}, {51, "10"}}) +
        Groups({{0, "POINT"}, {8, "0"}, {10, "-7"}, {20, "8"}})));
    ASSERT_EQ(d.entities.size(), 4u);
    const auto& line = std::get<Line>(d.entities[0].shape);
    EXPECT_EQ(line.from.x, 1.0);
    EXPECT_EQ(line.to.y, 6.0);
    const auto& circle = std::get<Circle>(d.entities[1].shape);
    EXPECT_EQ(circle.centre.x, 5.0);
    EXPECT_EQ(circle.radius, 2.5);
    // From 350 counter-clockwise through 0 to 10: 20 degrees.
    const auto& arc = std::get<Arc>(d.entities[2].shape);
    EXPECT_EQ(arc.startDegrees, 350.0);
    // The end is kept above the start: 10 is less than 350, so a full turn is added. The
    // difference of the two is then the arc's angle, 370 - 350 = 20.
    EXPECT_EQ(arc.endDegrees, 370.0);
    EXPECT_EQ(std::get<PointMark>(d.entities[3].shape).at.x, -7.0);
}

TEST(DxfEntities, LightweightPolylineOpenAndClosedWithBulges) {
    // The vertex count 90 is only a claim: two vertices follow, not two thousand million.
    const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "LWPOLYLINE"},
                                                   {8, "0"},
                                                   {90, "2000000000"},
                                                   {70, "1"},
                                                   {10, "0"},
                                                   {20, "0"},
                                                   {42, "1"},
                                                   {10, "10"},
                                                   {20, "0"},
                                                   {10, "10"},
                                                   {20, "5"},
                                                   {42, "-0.5"}}) +
                                           Groups({{0, "LWPOLYLINE"},
                                                   {8, "0"},
                                                   {90, "2"},
                                                   {70, "0"},
                                                   {10, "1"},
                                                   {20, "1"},
                                                   {10, "2"},
                                                   {20, "2"}})));
    ASSERT_EQ(d.entities.size(), 2u);
    // Each group 10 starts a vertex, and a 42 belongs to the vertex begun last.
    const auto& closed = std::get<Polyline>(d.entities[0].shape);
    EXPECT_TRUE(closed.closed);
    ASSERT_EQ(closed.vertices.size(), 3u);
    EXPECT_EQ(closed.vertices[0].bulge, 1.0);
    // The second vertex has no group 42. It must get 0 and not keep the 1 of the vertex before it.
    EXPECT_EQ(closed.vertices[1].bulge, 0.0);
    EXPECT_EQ(closed.vertices[2].at.y, 5.0);
    EXPECT_EQ(closed.vertices[2].bulge, -0.5);
    const auto& open = std::get<Polyline>(d.entities[1].shape);
    EXPECT_FALSE(open.closed);
    EXPECT_EQ(open.vertices.size(), 2u);
}

TEST(DxfEntities, PolylineWithVerticesAndSeqend) {
    const std::string vertex = "VERTEX";
    // Three entities follow each other: a flat polyline to keep, a 3D one (70 is 8) to leave out,
    // and a point to show that reading goes on at the right place after the second SEQEND.
    const DxfDrawing d = Read(EntitiesOnly(
        Groups({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "1"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
        Groups({{0, vertex}, {8, "0"}, {10, "0"}, {20, "0"}, {42, "0.25"}}) +
        Groups({{0, vertex}, {8, "0"}, {10, "4"}, {20, "0"}}) +
        Groups(
            {{0, vertex}, {8, "0"}, {10, "9"}, {20, "9"}, {70, "16"}}) +  // a spline frame point: not drawn
        Groups({{0, vertex}, {8, "0"}, {10, "4"}, {20, "3"}}) +
        Groups({{0, "SEQEND"}, {8, "0"}}) +
        // A 3D polyline is left out, its vertices with it.
        Groups({{0, "POLYLINE"},
                {8, "0"},
                {70, "8"},
                {0, vertex},
                {10, "1"},
                {20, "1"},
                {30, "1"},
                {0, "SEQEND"}}) +
        Groups({{0, "POINT"}, {10, "1"}, {20, "1"}})));
    ASSERT_EQ(d.entities.size(), 2u);
    const auto& polyline = std::get<Polyline>(d.entities[0].shape);
    EXPECT_TRUE(polyline.closed);
    // Four vertices are written and the one at (9,9) is dropped, so index 2 is the last, (4,3).
    ASSERT_EQ(polyline.vertices.size(), 3u);
    EXPECT_EQ(polyline.vertices[0].bulge, 0.25);
    EXPECT_EQ(polyline.vertices[2].at.y, 3.0);
    EXPECT_TRUE(std::holds_alternative<PointMark>(d.entities[1].shape));
    // One entry for the whole 3D polyline: its VERTEX and SEQEND records are not counted as
    // entities of their own.
    ASSERT_EQ(d.skipped.size(), 1u);
    EXPECT_EQ(d.skipped[0].first, "POLYLINE (3D)");
}

TEST(DxfEntities, TextAndMTextAsPlainText) {
    // The value is as the file holds it, the plain text what the reader should make of it. The
    // type decides which codes apply.
    struct Case {
        const char* type;
        std::string value;
        std::string plain;
    };
    const Case cases[] = {
        {"TEXT", "%%c12 %%p0.1 45%%d %%uunder%%u 100%%%", "\u00D812 \u00B10.1 45\u00B0 under 100%"},
        {"TEXT", "\\U+D55C\\U+AE00 \\U+D83D\\U+DE00", "\uD55C\uAE00 \U0001F600"},
        {"MTEXT", "{\\fArial|b1|i0;Bold} \\H2.5x;big\\Pnext\\~line", "Bold big\nnext line"},
        {"MTEXT", "\\A1;\\S1/2; and \\S3^4; \\\\ \\{x\\}", "1/2 and 3/4 \\ {x}"},
        {"MTEXT", "\\LUnder\\l\\Ooverline\\o^Itab", "Underoverline\ttab"},
    };
    for (const Case& c : cases) {
        // Place, height and rotation are the same in all cases, so the checks below show that the
        // codes in the text do not disturb them.
        const DxfDrawing d = Read(EntitiesOnly(
            Groups({{0, c.type}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "2.5"}, {50, "30"}, {1, c.value}})));
        const Text& text = Only<Text>(d);
        EXPECT_EQ(text.text, c.plain) << c.value;
        EXPECT_EQ(text.at.x, 3.0);
        EXPECT_EQ(text.height, 2.5);
        EXPECT_EQ(text.rotationDegrees, 30.0);
    }
    // MTEXT's text in chunks of group 3 before its group 1; its direction from group 11.
    const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "MTEXT"},
                                                   {8, "0"},
                                                   {10, "0"},
                                                   {20, "0"},
                                                   {40, "1"},
                                                   {3, "first "},
                                                   {3, "second "},
                                                   {1, "last"},
                                                   {11, "0"},
                                                   {21, "-2"}})));
    // The chunks are joined in file order with nothing between them; the spaces are the chunks'
    // own.
    EXPECT_EQ(Only<Text>(d).text, "first second last");
    // The direction (0,-2) points straight down. That is given as 270 and not -90, and its length
    // of 2 does not matter.
    EXPECT_EQ(Only<Text>(d).rotationDegrees, 270.0);
}

TEST(DxfEntities, EllipsesFullAndPartial) {
    // The second ellipse has an upright major axis and runs from parameter 5 to 1, through the
    // start of the turn.
    const DxfDrawing d =
        Read(EntitiesOnly(Groups({{0, "ELLIPSE"},
                                  {8, "0"},
                                  {10, "1"},
                                  {20, "2"},
                                  {11, "4"},
                                  {21, "0"},
                                  {40, "0.5"},
                                  {41, "0"},
                                  {42, "6.28318530718"}}) +  // a little above 2 pi, as often written: whole
                          Groups({{0, "ELLIPSE"},
                                  {8, "0"},
                                  {10, "0"},
                                  {20, "0"},
                                  {11, "0"},
                                  {21, "3"},
                                  {40, "0.25"},
                                  {41, "5"},
                                  {42, "1"}})));
    ASSERT_EQ(d.entities.size(), 2u);
    const auto& full = std::get<Ellipse>(d.entities[0].shape);
    EXPECT_TRUE(full.IsFull());
    // Group 11 is the major axis measured from the centre, not a point of the drawing: with the
    // centre at (1,2) it stays 4 and does not become 3.
    EXPECT_EQ(full.major.x, 4.0);
    EXPECT_EQ(full.ratio, 0.5);
    const auto& part = std::get<Ellipse>(d.entities[1].shape);
    EXPECT_EQ(part.startParameter, 5.0);
    // The end 1 is below the start 5, so a full turn is added, as for arcs but in radians: about
    // 7.283.
    EXPECT_DOUBLE_EQ(part.endParameter, 1.0 + 2.0 * drawing_test::kPi);
}

TEST(DxfEntities, MirroredObjectCoordinates) {
    // Extrusion (0, 0, -1): seen from above, x runs the other way; an arc from 0 to 90
    // becomes one from 90 to 180.
    const DxfDrawing d = Read(EntitiesOnly(Groups({{0, "ARC"},
                                                   {8, "0"},
                                                   {10, "5"},
                                                   {20, "1"},
                                                   {40, "2"},
                                                   {50, "0"},
                                                   {51, "90"},
                                                   {210, "0"},
                                                   {220, "0"},
                                                   {230, "-1"}}) +
                                           Groups({{0, "LWPOLYLINE"},
                                                   {8, "0"},
                                                   {90, "2"},
                                                   {10, "1"},
                                                   {20, "0"},
                                                   {42, "0.5"},
                                                   {10, "2"},
                                                   {20, "0"},
                                                   {230, "-1"}})));
    ASSERT_EQ(d.entities.size(), 2u);
    const auto& arc = std::get<Arc>(d.entities[0].shape);
    // The centre (5,1) is mirrored in x alone.
    EXPECT_EQ(arc.centre.x, -5.0);
    EXPECT_EQ(arc.centre.y, 1.0);
    // Mirroring turns an angle a into 180 - a, so 0 becomes 180 and 90 becomes 90. It also
    // reverses the direction, so start and end change places to keep the arc counter-clockwise.
    EXPECT_EQ(arc.startDegrees, 90.0);
    EXPECT_EQ(arc.endDegrees, 180.0);
    const auto& polyline = std::get<Polyline>(d.entities[1].shape);
    EXPECT_EQ(polyline.vertices[0].at.x, -1.0);
    // The sign turns with the mirroring; otherwise the arc would bend to the other side of its
    // chord. This polyline gives only group 230, so the extrusion's x and y have to count as 0.
    EXPECT_EQ(polyline.vertices[0].bulge, -0.5);
}

TEST(DxfEntities, OthersAreCountedByTypeAndPaperSpaceLeftOut) {
    // The first 3DSOLID has a coordinate that is no number. It belongs to an entity that is not
    // drawn, so it must not make the read fail.
    const DxfDrawing d =
        Read(EntitiesOnly(Groups({{0, "3DSOLID"}, {8, "0"}, {1, "acis"}, {10, "not a number"}}) +
                          Groups({{0, "REGION"}, {8, "0"}}) + Groups({{0, "3DSOLID"}, {8, "0"}}) +
                          Groups({{0, "LINE"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}) +
                          Groups({{0, "DIMENSION"}, {67, "1"}})));
    EXPECT_TRUE(d.entities.empty());
    const std::vector<std::string> lines = WarningLines(d);
    ASSERT_EQ(lines.size(), 2u);
    // Counted by type, in the order the types were first met, although a REGION stands between the
    // two 3DSOLIDs.
    EXPECT_EQ(lines[0], "left out: 2 3DSOLID, 1 REGION");
    // The DIMENSION has no block either, but the paper space (67 is 1) is looked at first: it
    // counts here and not among the entities left out.
    EXPECT_EQ(lines[1], "2 entities of the paper space not drawn (a DXF written back keeps them)");
}

TEST(DxfEntities, LayersAndColours) {
    // The second layer is off, which a DXF file says with a negative colour.
    const std::string layers = Groups({{0, "LAYER"}, {2, "Holes"}, {70, "0"}, {62, "5"}}) +
                               Groups({{0, "LAYER"}, {2, "Off"}, {70, "0"}, {62, "-3"}});
    const DxfDrawing d = Read(drawing_test::Dxf(
        {"", layers, "",
         Groups({{0, "POINT"}, {8, "HOLES"}, {10, "0"}, {20, "0"}}) +  // names are case-insensitive
             Groups({{0, "POINT"}, {8, "Off"}, {62, "256"}, {10, "0"}, {20, "0"}}) +
             Groups({{0, "POINT"}, {8, "Holes"}, {62, "1"}, {10, "0"}, {20, "0"}}) +
             Groups({{0, "POINT"}, {8, "New"}, {62, "0"}, {10, "0"}, {20, "0"}})}));
    // Two layers come from the table. The third is added because an entity names it, and takes the
    // next index, so entities can always refer to a layer by number.
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[0].name, "Holes");
    EXPECT_EQ(d.layers[1].colour, 3);  // a layer that is off keeps its colour
    EXPECT_EQ(d.layers[2].name, "New");
    EXPECT_EQ(d.layers[2].colour, 7);
    // Layer index and colour of each point. The first has no group 62 and the second has 256, so
    // both take their layer's colour, 5 and 3; the third has its own, 1. The name HOLES has to
    // find layer 0 instead of adding a fourth.
    const int expected[][2] = {{0, 5}, {1, 3}, {0, 1}, {2, 7}};  // by block in the model space: 7
    ASSERT_EQ(d.entities.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.entities[i].layer, expected[i][0]) << i;
        EXPECT_EQ(d.entities[i].colour, expected[i][1]) << i;
    }
}

}  // namespace
