// The value labels of a row of ordinate dimensions never overlap: where they would, they
// move apart and their leaders jog near the row; elsewhere everything stays as it was.
#include "simhost/core/SimHost.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/scene/TextMetrics.h"
#include "simhost/svg/SvgWriter.h"
#include "tests/simhost/DrawingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
    double x = 0, y = 0;
};

// One dimension of the SVG: its measured point, its leader and its label's box.
struct DrawnDimension {
    int id = 0;
    Point measured;
    std::vector<Point> leader;
    double left = 0, top = 0, right = 0, bottom = 0;  // the label's glyphs, generously
    std::string text;
};

std::vector<Point> PointsOf(const std::string& text) {
    std::vector<Point> points;
    const std::regex pair("([-0-9.]+),([-0-9.]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it)
        points.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    return points;
}

std::vector<DrawnDimension> Dimensions(const std::string& svg) {
    const std::regex group(
        "<g class=\"dimension\" id=\"element-(\\d+)\">\\n<circle cx=\"([-0-9.]+)\" "
        "cy=\"([-0-9.]+)\"[^>]*/>\\n"
        "(?:<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"|<polyline "
        "points=\"([-0-9., ]+)\")[^>]*/>\\n<line [^>]*/>\\n<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" "
        "([^>]*)>([^<]*)"
        "</text>");
    std::vector<DrawnDimension> found;
    for (std::sregex_iterator it(svg.begin(), svg.end(), group), end; it != end; ++it) {
        const std::smatch& m = *it;
        DrawnDimension d;
        d.id = std::stoi(m[1]);
        d.measured = {std::stod(m[2]), std::stod(m[3])};
        if (m[4].matched)
            d.leader = {{std::stod(m[4]), std::stod(m[5])}, {std::stod(m[6]), std::stod(m[7])}};
        else
            d.leader = PointsOf(m[8]);
        const double x = std::stod(m[9]), y = std::stod(m[10]);
        const std::string attributes = m[11];
        d.text = m[12];
        // The glyphs reach 0.93 em above the baseline and 0.24 below; digits are less
        // than 0.64 em wide.
        const double size = 11, above = 0.93 * size, below = 0.24 * size;
        const double length = 0.64 * size * static_cast<double>(d.text.size());
        const bool atEnd = attributes.find("text-anchor=\"end\"") != std::string::npos;
        if (attributes.find("rotate(-90 ") != std::string::npos) {
            d.left = x - above, d.right = x + below;
            d.top = atEnd ? y : y - length, d.bottom = atEnd ? y + length : y;
        } else {
            d.top = y - above, d.bottom = y + below;
            d.left = atEnd ? x - length : x, d.right = atEnd ? x : x + length;
        }
        found.push_back(d);
    }
    return found;
}

// The SVG writes two decimals: boxes that touch may seem to overlap by a rounding.
constexpr double kRounding = 0.011;

bool Overlap(const DrawnDimension& a, const DrawnDimension& b) {
    return a.left < b.right - kRounding && b.left < a.right - kRounding && a.top < b.bottom - kRounding &&
           b.top < a.bottom - kRounding;
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether two segments cross at a point inside both (touching ends do not count).
bool Cross(Point a, Point b, Point c, Point d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 1e-6 && d2 < -1e-6) || (d1 < -1e-6 && d2 > 1e-6)) &&
           ((d3 > 1e-6 && d4 < -1e-6) || (d3 < -1e-6 && d4 > 1e-6));
}

class RowLayoutTest : public DrawingFixture {
protected:
    // Fifty points 3 units apart on y = 10, their X row 30 above the origin, on a part
    // 200 wide: the labels would stand closer than a line of their font.
    void FiftyPointRow() {
        simhost::Sketch outline;
        outline.x2 = 200;
        Host().AddSketch(outline);
        const int segment = RynSgmCreateSegment(1, 0);
        for (int i = 1; i <= 50; ++i) Dimension(segment, 3.0 * i, 10, 30, 0);
    }
};

TEST_F(RowLayoutTest, TheFiftyPointRowsTextsNeverOverlapAndItsLeadersJogWithoutCrossing) {
    FiftyPointRow();
    const std::vector<DrawnDimension> row = Dimensions(simhost::DrawingSvg(Host()));
    ASSERT_EQ(50u, row.size());
    // Where the leaders start, neighbours are closer than a line of the font: as
    // drawn straight, their labels would overlap.
    EXPECT_LT(row[1].measured.x - row[0].measured.x, (0.93 + 0.24) * 11);

    const double rowY = row[0].leader.back().y;
    size_t jogged = 0;
    for (const DrawnDimension& d : row) {
        ASSERT_GE(d.leader.size(), 2u) << d.id;
        EXPECT_EQ(d.measured.x, d.leader.front().x) << d.id << ": from the measured point";
        EXPECT_EQ(d.measured.y, d.leader.front().y) << d.id;
        EXPECT_EQ(d.leader[0].x, d.leader[1].x) << d.id << ": straight up from the point";
        EXPECT_LT(d.leader[1].y, d.leader[0].y) << d.id;
        EXPECT_EQ(rowY, d.leader.back().y) << d.id << ": on the row";
        const Point last = d.leader.back(), before = d.leader[d.leader.size() - 2];
        EXPECT_EQ(last.x, before.x) << d.id << ": straight on to the row";
        EXPECT_NEAR(last.x + 4, d.right - 0.24 * 11, 0.011) << d.id << ": the label beside the leader's end";
        if (d.leader.size() > 2) ++jogged;
        if (d.leader.size() == 2) {
            EXPECT_EQ(d.measured.x, last.x) << d.id;
        }
    }
    EXPECT_GT(jogged, 40u);
    for (size_t i = 0; i < row.size(); ++i) {
        for (size_t j = i + 1; j < row.size(); ++j) {
            EXPECT_FALSE(Overlap(row[i], row[j])) << row[i].text << " and " << row[j].text;
            for (size_t a = 1; a < row[i].leader.size(); ++a) {
                for (size_t b = 1; b < row[j].leader.size(); ++b)
                    EXPECT_FALSE(
                        Cross(row[i].leader[a - 1], row[i].leader[a], row[j].leader[b - 1], row[j].leader[b]))
                        << row[i].text << " and " << row[j].text;
            }
        }
    }
    // The labels keep the points' order.
    for (size_t i = 1; i < row.size(); ++i) EXPECT_LT(row[i - 1].left, row[i].left);
}

// A Y row, labels running left, and the rows above and below one line: rows of their
// own. Where one pair is too close only that pair moves; the others are as they were.
TEST_F(RowLayoutTest, OnlyTheLabelsThatWouldOverlapMoveAndEveryOtherRowIsAsItWas) {
    const int segment = RynSgmCreateSegment(1, 0);
    for (const double y : {0.0, 40.0, 41.0, 80.0, 120.0}) Dimension(segment, 100, y, 20, 90);  // row x = -20
    for (const double x : {0.0, 40.0, 80.0}) Dimension(segment, x, 50, 90, 0);                 // row y = 90
    for (const double x : {10.0, 11.0}) Dimension(segment, x, 50, -40, 0);  // row y = -40, labels down
    Dimension(segment, 12, 50, 90.5, 0);  // close to the first row, but not on its line
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    ASSERT_EQ(11u, scene.dimensions.size());
    std::vector<int> moved;
    for (const simhost::SceneDimension& d : scene.dimensions) {
        const bool straight = d.leader.size() == 2 && d.leader[0].x == d.measured.x &&
                              d.leader[0].y == d.measured.y && d.leader[1].x == d.rowEnd.x &&
                              d.leader[1].y == d.rowEnd.y && d.labelAt.x == d.rowEnd.x &&
                              d.labelAt.y == d.rowEnd.y;
        if (!straight) moved.push_back(d.elementId - 101);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 8, 9}), moved) << "the pairs 40/41 and 10/11 only";
    // Each pair moves apart evenly about its middle, along its row only.
    const simhost::SceneDimension& low = scene.dimensions[1];
    const simhost::SceneDimension& high = scene.dimensions[2];
    EXPECT_EQ(-20, low.labelAt.x);
    EXPECT_EQ(-20, high.labelAt.x);
    EXPECT_DOUBLE_EQ(40.5, (low.labelAt.y + high.labelAt.y) / 2);
    EXPECT_LT(low.labelAt.y, 40);
    EXPECT_GT(high.labelAt.y, 41);
    const double scale = simhost::ViewOf(scene.bounds).scale;
    EXPECT_NEAR((simhost::kTextAscent + simhost::kTextDescent) * simhost::kValueFontSize,
                (high.labelAt.y - low.labelAt.y) * scale, 1e-9)
        << "one line of the font apart, no more";
}

TEST_F(RowLayoutTest, TheDxfKeepsTheDefinitionPointsAndDrawsTheJogInTheBlock) {
    FiftyPointRow();
    const simhost::DxfOutput dxf = simhost::DrawingDxf(Host());
    // Groups as code/value pairs, by entity.
    std::vector<std::vector<std::pair<int, std::string>>> entities;
    std::istringstream lines(dxf.text);
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
        if (std::stoi(code) == 0) entities.emplace_back();
        entities.back().push_back({std::stoi(code), value});
    }
    const auto number = [](const std::vector<std::pair<int, std::string>>& entity, int code) {
        for (const auto& [c, v] : entity) {
            if (c == code) return std::stod(v);
        }
        return std::nan("");
    };
    std::map<std::string, std::vector<const std::vector<std::pair<int, std::string>>*>> blocks;
    std::string block;
    std::vector<const std::vector<std::pair<int, std::string>>*> dimensions;
    for (const auto& entity : entities) {
        const std::string type = entity[0].second;
        if (type == "BLOCK") {
            block = entity[0].second;
            for (const auto& [c, v] : entity) {
                if (c == 2) block = v;
            }
        } else if (type == "ENDBLK") {
            block.clear();
        } else if (!block.empty()) {
            blocks[block].push_back(&entity);
        } else if (type == "DIMENSION") {
            dimensions.push_back(&entity);
        }
    }
    ASSERT_EQ(50u, dimensions.size());
    std::vector<double> textXs;
    double textHeight = 0;
    for (size_t i = 0; i < dimensions.size(); ++i) {
        const auto& dimension = *dimensions[i];
        const double mx = 3.0 * static_cast<double>(i + 1);
        EXPECT_EQ(mx, number(dimension, 13)) << "as the plug-in asked";
        EXPECT_EQ(10, number(dimension, 23));
        EXPECT_EQ(mx, number(dimension, 14));
        EXPECT_EQ(30, number(dimension, 24));
        std::string name;
        for (const auto& [c, v] : dimension) {
            if (c == 2) name = v;
        }
        // The block's lines run end to end from the measured point to the row.
        Point at{mx, 10};
        for (const auto* entity : blocks[name]) {
            if ((*entity)[0].second == "LINE") {
                EXPECT_DOUBLE_EQ(at.x, number(*entity, 10)) << name;
                EXPECT_DOUBLE_EQ(at.y, number(*entity, 20)) << name;
                at = {number(*entity, 11), number(*entity, 21)};
            } else if ((*entity)[0].second == "TEXT") {
                textXs.push_back(number(*entity, 10));
                textHeight = number(*entity, 40);
            }
        }
        EXPECT_EQ(30, at.y) << name << " ends on the row";
    }
    ASSERT_EQ(50u, textXs.size());
    // Upright texts of one height side by side: a text height apart at least.
    for (size_t i = 1; i < textXs.size(); ++i) EXPECT_GE(textXs[i] - textXs[i - 1], textHeight) << i;
}

// Where an X row and a Y row meet, each spread along its own line, the labels of one may
// reach past the other's line: fifty points (3i, 3i) from the origin, the X row at
// y = 200 (labels up) and the Y row at x = -40 (labels left). No text of either row may
// lie on a text of the other; within each row none overlaps either.
TEST_F(RowLayoutTest, WhereTheXRowAndTheYRowMeetNoTextOfOneLiesOnTheOther) {
    const int segment = RynSgmCreateSegment(1, 0);
    for (int i = 1; i <= 50; ++i) Dimension(segment, 3.0 * i, 3.0 * i, 200, 0);
    for (int i = 1; i <= 50; ++i) Dimension(segment, 3.0 * i, 3.0 * i, 40, 90);
    const std::vector<DrawnDimension> drawn = Dimensions(simhost::DrawingSvg(Host()));
    ASSERT_EQ(100u, drawn.size());
    const std::vector<DrawnDimension> xRow(drawn.begin(), drawn.begin() + 50);
    const std::vector<DrawnDimension> yRow(drawn.begin() + 50, drawn.end());
    // Both rows are crowded, so both spread beyond their points: past the corner.
    EXPECT_LT(xRow.front().right, yRow.front().leader.back().x) << "an X label left of the Y row";
    size_t pairs = 0;
    for (const DrawnDimension& x : xRow) {
        for (const DrawnDimension& y : yRow) {
            if (!Overlap(x, y)) continue;
            ++pairs;
            ADD_FAILURE() << "the X row's " << x.text << " and the Y row's " << y.text;
        }
    }
    EXPECT_EQ(0u, pairs);
    for (const std::vector<DrawnDimension>* row : {&xRow, &yRow}) {
        for (size_t i = 1; i < row->size(); ++i)
            EXPECT_FALSE(Overlap((*row)[i - 1], (*row)[i])) << (*row)[i].text;
    }
}

}  // namespace
