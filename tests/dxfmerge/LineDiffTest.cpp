// The tests' own diff, on cases small enough to work out by hand.
#include "tests/dxfmerge/LineDiff.h"

#include <gtest/gtest.h>

namespace merge_test {
namespace {

std::string Described(const std::vector<LineChange>& changes) {
    std::string text;
    for (const LineChange& change : changes) {
        text += "@" + std::to_string(change.inputLine) + " -" + std::to_string(change.removed.size()) + " +";
        for (const std::string_view line : change.inserted)
            text += std::string(line.substr(0, line.size() - 1));
        text += ";";
    }
    return text;
}

TEST(LineDiff, FindsInsertionsAndReplacements) {
    const struct {
        const char* input;
        const char* output;
        const char* changes;
    } cases[] = {
        {"a\nb\nc\n", "a\nb\nc\n", ""},
        {"a\nb\nc\n", "a\nx\ny\nb\nc\n", "@1 -0 +xy;"},
        {"a\nb\nc\n", "x\na\nb\nc\nz\n", "@0 -0 +x;@3 -0 +z;"},
        {"a\nb\nc\n", "a\nB\nc\n", "@1 -1 +B;"},
        {"p\nq\n", "p\nx\nq\ny\n", "@1 -0 +x;@2 -0 +y;"},
        {"", "a\n", "@0 -0 +a;"},
        {"a\n", "", "@0 -1 +;"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.changes, Described(LineChanges(each.input, each.output))) << each.output;
}

// Groups move as one: a section inserted before a section is no shifted half of one.
TEST(LineDiff, GroupsAreWholeUnits) {
    const std::vector<LineChange> changes =
        GroupChanges("  0\nSECTION\n  2\nX\n", "  0\nSECTION\n  2\nT\n  0\nSECTION\n  2\nX\n");
    ASSERT_EQ(1u, changes.size());
    EXPECT_TRUE(changes[0].removed.empty());
    ASSERT_EQ(2u, changes[0].inserted.size());
    EXPECT_EQ(2u, LinesOf(changes[0].inserted[0]).size());
}

// Only the values a merge may change are blanked: $HANDSEED in the header (not past its
// first ENDSEC), a table head's first 70, nothing else.
TEST(LineDiff, BlanksOnlyTheValuesAMergeMayChange) {
    const std::string text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n30\n  9\n$EXTMIN\n 10\n1.5\n 30\n0\n"
        "  0\nENDSEC\n  9\n$EXTMAX\n 10\n7\n  0\nENDSEC\n"
        "  0\nTABLE\n  2\nLAYER\n 70\n2\n 70\n9\n  0\nLAYER\n 70\n0\n  0\nENDTAB\n";
    EXPECT_EQ(
        "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n<changeable>\n  9\n$EXTMIN\n 10\n<changeable>\n"
        " 30\n0\n  0\nENDSEC\n  9\n$EXTMAX\n 10\n7\n  0\nENDSEC\n"
        "  0\nTABLE\n  2\nLAYER\n 70\n<changeable>\n 70\n9\n  0\nLAYER\n 70\n0\n  0\nENDTAB\n",
        WithChangeableValuesBlanked(text));
    // CR LF stays after a blanked value.
    EXPECT_EQ("  0\r\nTABLE\r\n 70\r\n<changeable>\r\n",
              WithChangeableValuesBlanked("  0\r\nTABLE\r\n 70\r\n4\r\n"));
}

}  // namespace
}  // namespace merge_test
