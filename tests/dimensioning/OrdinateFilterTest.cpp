// Which picked points get their X and Y dimensions for a row position.
#include "dimensioning/OrdinateFilter.h"
#include "dimensioning/PointTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Fills the global gPointTable with small point layouts and compares the 0 or 1 that
// NeedsXDimension and NeedsYDimension give with the expected answers. Both functions read that
// table, so FillTable must run before they are asked; it puts the origin in slot 0 and the points
// from slot 1 on, and Answers then asks about slots 1 to count. The tests after the case table
// check that the origin and slots above the count have no influence and that asking changes
// nothing.
struct Point {
    double x, y;
};

// Assigning a fresh table first clears the slots above the new count, so no point of an earlier
// case stays behind. The points must fit in the slots after slot 0.
void FillTable(Point origin, const std::vector<Point>& points) {
    gPointTable = PointTable{};
    gPointTable.slots[0] = {origin.x, origin.y, 0, 0, 0};
    for (size_t i = 0; i < points.size(); ++i) gPointTable.slots[i + 1] = {points[i].x, points[i].y, 0, 0, 0};
    gPointTable.count = static_cast<int>(points.size());
}

enum class Row { X, Y };

struct FilterCase {
    const char* name;
    std::vector<Point> points;
    Row row;
    double rowCoordinate;  // Y of the X row, X of the Y row
    std::vector<int> expected;
};

// Answer k - 1 belongs to slot k, so the expected lists follow the order of the points.
std::vector<int> Answers(const FilterCase& c) {
    std::vector<int> answers;
    for (int k = 1; k <= gPointTable.count; ++k) {
        answers.push_back(c.row == Row::X ? NeedsXDimension(k, c.rowCoordinate)
                                          : NeedsYDimension(k, c.rowCoordinate));
    }
    return answers;
}

// The first double above the tolerance 0.000001, so the smallest difference that must no longer
// count as a shared coordinate.
const double kJustBeyond = std::nextafter(0.000001, 1.0);

// Example: with x = 5 shared and the X row at 10, y = 1, 3, 2 lie 9, 7 and 8 away, so the second
// point alone answers 1. In the chain, neighbours differ by 0.0000006 but the ends by 0.0000012;
// at distances 1, 10 and 5 the middle loses and both ends keep theirs.
const FilterCase kCases[] = {
    {"a single point gets its X dimension", {{3, 4}}, Row::X, 100, {1}},
    {"a single point gets its Y dimension", {{3, 4}}, Row::Y, -100, {1}},
    {"vertical line, X row above: only the topmost", {{5, 1}, {5, 3}, {5, 2}}, Row::X, 10, {0, 1, 0}},
    {"vertical line, X row below: only the bottommost", {{5, 1}, {5, 3}, {5, 2}}, Row::X, -10, {1, 0, 0}},
    {"vertical line still gets every Y dimension", {{5, 1}, {5, 3}, {5, 2}}, Row::Y, 0, {1, 1, 1}},
    {"horizontal line, Y row right: only the rightmost", {{1, 5}, {3, 5}, {2, 5}}, Row::Y, 10, {0, 1, 0}},
    {"horizontal line, Y row among them: the nearest", {{1, 5}, {3, 5}, {2, 5}}, Row::Y, 2.1, {0, 0, 1}},
    {"horizontal line still gets every X dimension", {{1, 5}, {3, 5}, {2, 5}}, Row::X, 0, {1, 1, 1}},
    {"equally near on both sides of the row: both", {{5, 0}, {5, 10}}, Row::X, 5, {1, 1}},
    {"equally near on both sides, Y row: both", {{0, 5}, {10, 5}}, Row::Y, 5, {1, 1}},
    {"a tie loses to a strictly nearer third", {{5, 0}, {5, 10}, {5, 4}}, Row::X, 5, {0, 0, 1}},
    {"difference exactly the tolerance shares", {{0, 0}, {0.000001, 5}}, Row::X, 10, {0, 1}},
    {"difference exactly the tolerance shares, nearer point first",
     {{0, 5}, {0.000001, 0}},
     Row::X,
     10,
     {1, 0}},
    {"difference exactly the tolerance shares, Y", {{0, 0}, {5, 0.000001}}, Row::Y, 10, {0, 1}},
    {"difference exactly the tolerance shares, Y, nearer point first",
     {{5, 0}, {0, 0.000001}},
     Row::Y,
     10,
     {1, 0}},
    {"just beyond the tolerance does not share", {{0, 0}, {kJustBeyond, 5}}, Row::X, 10, {1, 1}},
    {"ten times the tolerance never shares", {{1, 0}, {1.00001, 0.5}}, Row::X, 10, {1, 1}},
    // 0.1 - -0.8 and 1 - 0.1 both round to the double 0.9, although their exact values
    // differ: a tie only when every distance is a double (not x87's 80 bits).
    {"distances equal as doubles tie: both", {{5, -0.8}, {5, 1}}, Row::X, 0.1, {1, 1}},
    {"distances equal as doubles tie, Y: both", {{-0.8, 7}, {1, 7}}, Row::Y, 0.1, {1, 1}},
    {"near-vertical chain: the middle competes with both, the ends not with each other",
     {{0, 9}, {0.0000006, 0}, {0.0000012, 5}},
     Row::X,
     10,
     {1, 0, 1}},
};

TEST(OrdinateFilterTest, DecidesEveryCaseOfTheTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FillTable({0, 0}, c.points);
        EXPECT_EQ(c.expected, Answers(c));
    }
}

TEST(OrdinateFilterTest, TheOriginNeverCompetes) {
    // The point shares the origin's X and the row runs through the origin.
    FillTable({3, 100}, {{3, 5}});
    // The origin lies on the row at distance 0 and the point 95 away, so the answer would be 0 if
    // slot 0 were compared.
    EXPECT_EQ(1, NeedsXDimension(1, 100));
    FillTable({3, 100}, {{7, 100}});
    EXPECT_EQ(1, NeedsYDimension(1, 3));
}

TEST(OrdinateFilterTest, OnlyTheCountedPointsCompete) {
    FillTable({0, 0}, {{5, 1}, {5, 9}});
    // Slot 2 still holds y = 9, nearer to the row at 10 than y = 1, and would win if the count
    // were ignored.
    gPointTable.count = 1;  // slot 2 is an old point
    EXPECT_EQ(1, NeedsXDimension(1, 10));
}

TEST(OrdinateFilterTest, ChangesNothing) {
    FillTable({0, 0}, {{5, 1}, {5, 9}, {2, 9}});
    const PointTable before = gPointTable;
    NeedsXDimension(1, 10);
    NeedsYDimension(3, -4);
    EXPECT_EQ(0, std::memcmp(&before, &gPointTable, sizeof before));
}

}  // namespace
