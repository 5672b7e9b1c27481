/*
 * Checks how GroupReader splits DXF text into pairs of a code line and a value line. Next moves
 * the reader on and fills the caller's Group until the text ends, while Number and Integer convert
 * the value of a Group already read. A malformed pair therefore faults during reading, a malformed
 * number only when it is converted.
 */
#include "simhost/dxfreader/GroupReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dxfreader::DxfError;
using dxfreader::Group;
using dxfreader::GroupReader;

std::vector<std::string> All(const std::string& text) {
    GroupReader reader(text, "g.dxf");
    std::vector<std::string> seen;
    Group group;
    while (reader.Next(group)) {
        // Code, value and line go into one string, so "10= 1.5@7" shows that a code loses its
        // padding, a value keeps it, and the line is the code's.
        seen.push_back(std::to_string(group.code) + "=" + std::string(group.value) + "@" +
                       std::to_string(group.line));
    }
    return seen;
}

TEST(GroupReader, LineEndsPaddingAndCommentsAnywhere) {
    const std::vector<std::string> expected = {"0=SECTION@1", "2=ENTITIES@3", "10= 1.5@7"};
    EXPECT_EQ(All("0\nSECTION\n2\nENTITIES\n999\na comment\n 10\n 1.5\n"), expected);
    EXPECT_EQ(All("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n999\r\n\r\n 10\r\n 1.5\r\n"), expected);
    EXPECT_EQ(All("999\nfirst\n0\nSECTION\n2\nENTITIES\n999\nx\n10\n 1.5"),
              (std::vector<std::string>{"0=SECTION@3", "2=ENTITIES@5", "10= 1.5@9"}));
}

TEST(GroupReader, FaultsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"0\nSECTION\nx\ny\n", "g.dxf:3: a group code expected, found \"x\""},
        {"0\nSECTION\n2\n", "g.dxf:3: the file ends after group code 2 without its value"},
        {"0\nSECTION\n1.5\nx\n", "g.dxf:3: a group code expected, found \"1.5\""},
    };
    for (const Case& c : cases) {
        try {
            All(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const DxfError& fault) {
            EXPECT_EQ(fault.what(), c.message);
        }
    }
}

TEST(GroupReader, NumbersAreFiniteAndIntegersWhole) {
    GroupReader reader("10\n 2.5e3 \n10\n+4\n10\nnan\n10\n1e999\n70\n 12\n70\n1.5\n", "n.dxf");
    Group g;
    ASSERT_TRUE(reader.Next(g));
    EXPECT_EQ(reader.Number(g), 2500.0);
    ASSERT_TRUE(reader.Next(g));
    EXPECT_EQ(reader.Number(g), 4.0);
    for (int line : {5, 7}) {
        ASSERT_TRUE(reader.Next(g));
        try {
            reader.Number(g);
            ADD_FAILURE() << line;
        } catch (const DxfError& fault) {
            // Searching backwards from position 0 can match only at the start, so 0 means the
            // message begins with this text.
            EXPECT_EQ(std::string(fault.what())
                          .rfind("n.dxf:" + std::to_string(line) + ": group 10 wants a finite number", 0),
                      0u)
                << fault.what();
        }
    }
    ASSERT_TRUE(reader.Next(g));
    EXPECT_EQ(reader.Integer(g), 12);
    ASSERT_TRUE(reader.Next(g));
    EXPECT_THROW(reader.Integer(g), DxfError);
}

}  // namespace
