/*
 * Checks DecimalTextToInt against one table: leading white space and a single sign are accepted,
 * digits count up to the first other character, text without a leading number gives 0, and results
 * beyond int stop at INT_MIN or INT_MAX.
 */
#include "settings/DecimalText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct DecimalCase {
    // A std::string, so that a text can hold a NUL: the last case is the three characters 4, NUL,
    // 2 and must give 4.
    std::string text;
    int value;
};

TEST(DecimalTextToIntTest, FollowsAtoiAndSaturates) {
    const DecimalCase cases[] = {
        {"0", 0},
        {"12abc", 12},
        {"", 0},
        {"x", 0},
        {"  -3", -3},
        {"+7", 7},
        {"\t\n 5", 5},
        {"\t\n\v\f\r 5", 5},
        {"007", 7},
        {"- 3", 0},
        {"+", 0},
        {"-", 0},
        {"+-1", 0},
        {"1 2", 1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"000000000000000000002147483647", INT_MAX},
        {std::string(300, '9'), INT_MAX},
        {std::string("4\0"
                     "2",
                     3),
         4},
    };
    for (const DecimalCase& c : cases) EXPECT_EQ(DecimalTextToInt(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
