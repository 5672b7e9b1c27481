// Code page 949's one entry (Cp949.h): the page itself and the two conversions of the
// window systems' narrow side, checked against the test's own conversion of the words
// (iconv natively, WideCharToMultiByte under Wine).
#include "standin/codepage/Cp949.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp949Test, IsThePageOfThatNumber) {
    EXPECT_EQ(949u, codepage::WindowsNumber(codepage::Cp949()));
    EXPECT_EQ(codepage::FindCodePage(949), &codepage::Cp949());
}

struct Case {
    std::string bytes;
    std::u16string text;
};

TEST(Cp949Test, BytesBecomeUtf16WithAQuestionMarkForEachStrayByte) {
    const Case cases[] = {
        {"", u""},
        {Cp949("치수 레이어 12"), u"치수 레이어 12"},
        {Cp949("점") + "\xb0", u"점?"},       // a lead byte at the end
        {"a\xb0 b", u"a? b"},                 // a lead byte before a byte that cannot follow it
        {"\xc9\xfe" + Cp949("점"), u"??점"},  // the user-defined area, which the page leaves unmapped
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, codepage::Utf16FromCp949(c.bytes));
}

TEST(Cp949Test, Utf16BecomesBytesWithAQuestionMarkForWhatThePageLacks) {
    const Case cases[] = {
        {"", u""},
        {Cp949("치수 레이어 12"), u"치수 레이어 12"},
        {"a?b", u"a\U0001F600b"},  // a character outside the page, two units
        {"a?b",
         u"a\xD800"
         u"b"},                            // a lone surrogate
        {"?" + Cp949("가"), u"\x0E3F가"},  // the Thai baht sign
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes, codepage::Cp949FromUtf16(c.text));
}

}  // namespace
