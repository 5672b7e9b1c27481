#include "platform/dialog/CString.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
    const char* left;
    const char* right;
    int sign;  // of CompareNoCase
};

TEST(CStringTest, CompareNoCase) {
    const CompareCase cases[] = {
        {"1", "1", 0},
        {"yes", "YES", 0},
        {"Ordinate", "oRDINATE", 0},
        {"", "", 0},
        {"01", "1", -1},
        {" 1", "1", -1},
        {"1 ", "1", 1},
        {"", "1", -1},
        {"a", "B", -1},
        {"[", "a", -1},  // '[' lies between 'Z' and 'a': folding to lower case puts it first
        // Code page 949: a trail byte that is an ASCII letter is part of the character.
        {"\x81\x41", "\x81\x61", -1},
        {"\xB0\xA1", "\xB0\xA1", 0},
        {"\xB0\xA1"
         "A",
         "\xB0\xA1"
         "a",
         0},
    };
    for (const CompareCase& c : cases) {
        const int result = CString(c.left).CompareNoCase(c.right);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << '"' << c.left << "\" vs \"" << c.right << '"';
    }
}

TEST(CStringTest, NullTextIsEmpty) {
    const CString empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.str(), "");
    EXPECT_EQ(empty.CompareNoCase(nullptr), 0);
}

}  // namespace
