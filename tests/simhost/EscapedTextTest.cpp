// The host's one way of writing a text into its lines: the session lines it writes
// (QuoteUtf8), the journal's code page 949 texts (QuoteCp949) and its messages
// (ShownText) differ only in the text's encoding and in the double quote.
#include "simhost/core/Cp949Text.h"
#include "simhost/session/ScriptLines.h"
#include "simhost/session/SessionScript.h"
#include "simhost/session/ShownText.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string bytes;
    std::string quotedUtf8;  // QuoteUtf8
    std::string shown;       // ShownText
};

TEST(EscapedTextTest, SessionTextsAndMessagesShareOneRule) {
    const Case cases[] = {
        {"", "\"\"", ""},
        {"치수 12", "\"치수 12\"", "치수 12"},
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
        {"C:\\dir", "\"C:\\\\dir\"", "C:\\\\dir"},
        {std::string("a\0b\nc\x7f", 6), "\"a\\x00b\\x0ac\\x7f\"", "a\\x00b\\x0ac\\x7f"},
        // Bytes that are no UTF-8 cost only themselves.
        {"\xff"
         "점"
         "\x80",
         "\"\\xff점\\x80\"", "\\xff점\\x80"},
        {"a\xc0\xaf", "\"a\\xc0\\xaf\"", "a\\xc0\\xaf"},             // an overlong '/'
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\"", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xec\xb9", "\"\\xec\\xb9\"", "\\xec\\xb9"},                // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.quotedUtf8, simhost::QuoteUtf8(c.bytes)) << c.quotedUtf8;
        EXPECT_EQ(c.shown, simhost::ShownText(c.bytes)) << c.shown;
    }
}

TEST(EscapedTextTest, TheJournalWritesCp949TextsByTheSameRule) {
    EXPECT_EQ("\"치수 \\\"12\\\" C:\\\\d\\x09\"", simhost::QuoteCp949(Cp949("치수 \"12\" C:\\d\t")));
    EXPECT_EQ(simhost::QuoteUtf8("치수 \"12\" C:\\d\t"), simhost::QuoteCp949(Cp949("치수 \"12\" C:\\d\t")));
}

// A drawing line the host writes (the window's record) reads back to the same file, also
// when the file's name is no UTF-8: its stray bytes are written as \xNN, which the session
// format reads as those bytes, where a raw byte would make the line unreadable.
TEST(EscapedTextTest, ADrawingLineOfAFileNameThatIsNoUtf8ReadsBackAsItsBytes) {
    for (const std::string file : {"parts/a\xff.dxf", "\xb5\xb5\xb8\xe9.dxf", "C:\\parts\\\"b\".dxf"}) {
        const simhost::SessionScript back = simhost::ParseSession(simhost::DrawingLine(file));
        ASSERT_EQ(1u, back.steps.size()) << simhost::ShownText(file);
        EXPECT_EQ(file, back.steps[0].text) << simhost::ShownText(file);
    }
}

}  // namespace
