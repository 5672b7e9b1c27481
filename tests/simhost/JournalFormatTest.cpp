// How the journal writes numbers, records and texts.
#include "simhost/core/Cp949Text.h"
#include "simhost/core/JournalFormat.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(JournalFormatTest, DoublesAreWrittenInTheirShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {10.0, "10"},
        {0.5, "0.5"},
        {-3.25, "-3.25"},
        {1e300, "1e+300"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "1e-07"},
        {-0.0, "-0"},
        {123456789.0, "123456789"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, simhost::FormatDouble(c.value)) << c.text;
}

TEST(JournalFormatTest, MasksAreLowerCaseHexOfTheirBits) {
    EXPECT_EQ("0x20000", simhost::FormatMask(0x20000));
    EXPECT_EQ("0x21000", simhost::FormatMask(0x21000));
    EXPECT_EQ("0x0", simhost::FormatMask(0));
    EXPECT_EQ("0xabc", simhost::FormatMask(0xABC));
    EXPECT_EQ("0xffffffff", simhost::FormatMask(-1));
}

TEST(JournalFormatTest, RecordsAreWrittenFieldByField) {
    PointModeRecord mode = {{-1, -1, -1, 0, 0}};
    EXPECT_EQ("{-1, -1, -1, 0, 0}", simhost::FormatPointMode(mode));

    EchoRecord echo;
    std::memset(&echo, 0, sizeof echo);
    echo.kind = 1;
    echo.x = 2.5;
    echo.y = -4;
    EXPECT_EQ("{kind=1, x=2.5, y=-4}", simhost::FormatEcho(echo));

    AdditionPointRecord addition;
    std::memset(&addition, 0, sizeof addition);
    addition.measuredPoint = {10, 20, 5, 6, 7, 0};
    addition.placementOffset = 30;
    addition.angle = 90;
    EXPECT_EQ(
        "{origin={x=0, y=0, element=0, instance=0, detail=0}, measured={x=10, y=20, element=5, instance=6, "
        "detail=7}, offset=30, angle=90}",
        simhost::FormatAdditionPoint(addition));

    DimensionRecord dimension;
    std::memset(&dimension, 0, sizeof dimension);
    dimension.ref2X = 10;
    dimension.ref2Y = 20;
    EXPECT_EQ("{ref1=(0, 0), ref2=(10, 20)}", simhost::FormatDimension(dimension));

    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    figure.kind = 1;
    figure.x = 10;
    figure.y = 20;
    EXPECT_EQ("{kind=1, param1=0, param2=0, x=10, y=20}", simhost::FormatFigure(figure));
}

TEST(JournalFormatTest, NonzeroRangesNameTheBytesThatAreSet) {
    unsigned char bytes[12] = {0, 1, 2, 0, 0, 0, 9, 0, 0, 0, 0, 7};
    EXPECT_EQ("1..2, 6..6", simhost::NonzeroRanges(bytes, 0, 8));
    EXPECT_EQ("", simhost::NonzeroRanges(bytes, 7, 11));
    EXPECT_EQ("11..11", simhost::NonzeroRanges(bytes, 8, 12));
}

TEST(JournalFormatTest, Cp949TextsAreQuotedAsUtf8WithEscapes) {
    struct Case {
        std::string bytes;
        std::string quoted;
    };
    const Case cases[] = {
        {Cp949("치수원점지시(확정-설정창)"), "\"치수원점지시(확정-설정창)\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"a\nb\tc\x7f", "\"a\\x0ab\\x09c\\x7f\""},
        // Bytes that are no code page 949 character cost only themselves.
        {"\xff" + Cp949("점") + "\x80", "\"\\xff점\\x80\""},
        {"x\xb0", "\"x\\xb0\""},  // a lead byte at the end
        {"\xb0\x20"
         "a",
         "\"\\xb0 a\""},  // a lead byte before a byte that cannot follow it
        // Windows' own page reads the user-defined areas as private-use characters; the
        // converter, and so the journal of every build, has no character there.
        {"\xc9\xa1", "\"\\xc9\\xa1\""},
        {"\xc9\xfe" + Cp949("점"), "\"\\xc9\\xfe점\""},
        {"\xfe\xa1", "\"\\xfe\\xa1\""},
        {"\xfe\xfe", "\"\\xfe\\xfe\""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.quoted, simhost::QuoteCp949(c.bytes)) << c.quoted;
}

TEST(JournalFormatTest, SessionTextsBecomeCp949) {
    EXPECT_EQ(Cp949("레이어 12"), simhost::Utf8ToCp949("레이어 12"));
    EXPECT_EQ(std::string("12abc"), simhost::Utf8ToCp949("12abc"));
    EXPECT_FALSE(simhost::Utf8ToCp949("\xe2\x82").has_value());          // cut UTF-8
    EXPECT_FALSE(simhost::Utf8ToCp949("\xf0\x9f\x98\x80").has_value());  // no code page 949 form
    // Private-use characters, which Windows' own page writes in the user-defined areas, and
    // U+0080, which it writes as the byte 80: none has a form in any build.
    EXPECT_FALSE(simhost::Utf8ToCp949("\xee\x80\x80").has_value());  // U+E000
    EXPECT_FALSE(simhost::Utf8ToCp949("\xef\xa3\xb7").has_value());  // U+F8F7
    EXPECT_FALSE(simhost::Utf8ToCp949("\xc2\x80").has_value());      // U+0080
}

}  // namespace
