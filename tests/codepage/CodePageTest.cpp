// The converter in every build: characters from the code pages' published charts, and
// the handling of invalid input the header promises.
#include "standin/codepage/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "standin/codepage/Unicode.h"

namespace {

using codepage::CodePage;
using codepage::FindCodePage;

// An unknown number throws, which GoogleTest reports as a failure of the running test, where a
// null page would be dereferenced.
const CodePage& Page(unsigned number) {
    const CodePage* page = FindCodePage(number);
    if (page == nullptr) throw std::runtime_error("no code page " + std::to_string(number));
    return *page;
}

TEST(CodePageTest, FindsTheDxfCodePagesAndNoOther) {
    for (const unsigned number :
         {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
        const CodePage* page = FindCodePage(number);
        // Fatal, because the next line dereferences the page.
        ASSERT_NE(nullptr, page) << number;
        EXPECT_EQ(number, codepage::WindowsNumber(*page));
    }
    // 1249 and 1259 lie just outside the run 1250 to 1258, so a range check that is off by one
    // shows here.
    for (const unsigned number : {0u, 437u, 850u, 1200u, 1249u, 1259u, 20949u, 65001u}) {
        EXPECT_EQ(nullptr, FindCodePage(number)) << number;
    }
}

struct Known {
    unsigned page;
    std::string bytes;
    char32_t codePoint;
};

TEST(CodePageTest, ReadsAndWritesCharactersOfTheCharts) {
    const Known cases[] = {
        {949, "\xB0\xA1", 0xAC00},                             // the first Hangul syllable of KS X 1001
        {949, "\xC7\xD1", 0xD55C}, {949, "\x81\x41", 0xAC02},  // the first of the extended Hangul
        {949, "\\", U'\\'},        {932, "\x82\xA0", 0x3042},  // Hiragana A
        {932, "\\", U'\\'},                                    // Microsoft's table: a backslash, no yen sign
        {932, "\xB1", 0xFF71},                                 // half-width Katakana A
        {936, "\xB0\xA1", 0x554A}, {936, "\x80", 0x20AC},     {950, "\xA4\x40", 0x4E00},
        {874, "\xA1", 0x0E01},     {1250, "\x8A", 0x0160},    {1251, "\xC0", 0x0410},
        {1252, "\x80", 0x20AC},    {1253, "\xC1", 0x0391},    {1254, "\xD0", 0x011E},
        {1255, "\xE0", 0x05D0},    {1256, "\xC7", 0x0627},    {1257, "\xC0", 0x0104},
        {1258, "\xEC", 0x0301},
    };
    for (const Known& c : cases) {
        const CodePage& page = Page(c.page);
        const codepage::Character read = codepage::ReadCharacter(page, c.bytes, 0);
        // The length must cover the whole sequence: B0 A1 has to be taken as one character of two
        // bytes.
        EXPECT_EQ(c.bytes.size(), read.length) << c.page << " U+" << std::hex << c.codePoint;
        EXPECT_EQ(c.codePoint, read.codePoint) << c.page;
        // Each row is checked in both directions, so it must hold the sequence the encoder
        // prefers. A row with 932's 87 90 would read correctly but fail here, as the next test
        // shows.
        EXPECT_EQ(c.bytes, codepage::EncodeCharacter(page, c.codePoint)) << c.page;
    }
}

TEST(CodePageTest, WritesOneSequenceForACharacterWithTwo) {
    // U+2252 is both JIS X 0208's 81E0 and NEC's row 13 8790; the JIS one is written.
    const CodePage& page = Page(932);
    EXPECT_EQ(char32_t{0x2252}, codepage::ReadCharacter(page, "\x87\x90", 0).codePoint);
    EXPECT_EQ("\x81\xE0", codepage::EncodeCharacter(page, 0x2252));
}

// The result is two characters of the page, not a double-byte sequence: EC alone reads as U+0301
// in the chart test, so decoding these bytes does not give U+1EA5 back as one code point.
TEST(CodePageTest, WritesAVietnameseLetterAsLetterAndMark) {
    // U+1EA5 (a with circumflex and acute) is E2 (a with circumflex) and EC (combining acute).
    EXPECT_EQ("\xE2\xEC", codepage::EncodeCharacter(Page(1258), 0x1EA5));
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;  // with '?' as the replacement
};

TEST(CodePageTest, ReplacesEachByteThatBeginsNoCharacter) {
    // C7 and A are separate literals because a hex escape takes in every hex digit after it, and A
    // is one.
    const DecodeCase cases[] = {
        {"lone lead byte at the end", "a\xB0", u"a?"},
        {"lead byte before ASCII that is no trail", "\xB0 b", u"? b"},
        {"lead byte before a trail it has no pair with",
         "\xC7"
         "A",
         u"?A"},
        {"a pair, then a lone lead byte", "\xB0\xA1\xB0", u"\xAC00?"},
        {"user-defined area C9", "\xC9\xA1", u"??"},
        {"user-defined area FE", "\xFE\xFE", u"??"},
        {"bytes that lead nothing", "\x80\xFF", u"??"},
        {"the stray byte costs only itself", "\xC9\xB0\xA1", u"?\xAC00"},
    };
    const CodePage& page = Page(949);
    for (const DecodeCase& c : cases) {
        // An invalid lead byte costs one replacement and reading resumes at the very next byte. So
        // C7 41 gives ? and A, and C9 B0 A1 gives ? and then the pair B0 A1 as U+AC00.
        EXPECT_EQ(c.expected, codepage::DecodeToUtf16(page, c.bytes, u'?')) << c.name;
        std::string utf8;
        // The UTF-8 decoder marks invalid bytes with U+FFFD, so each '?' of the expected text is
        // turned into that. A case must therefore not contain a genuine question mark, nor a
        // surrogate pair, since the units are appended one at a time.
        for (const char16_t unit : c.expected) codepage::AppendUtf8(utf8, unit == u'?' ? 0xFFFD : unit);
        EXPECT_EQ(utf8, codepage::DecodeToUtf8(page, c.bytes)) << c.name;
    }
    // A single-byte page has holes too: 81 stands for no character in 1252.
    EXPECT_EQ(u"?", codepage::DecodeToUtf16(Page(1252), "\x81", u'?'));
}

TEST(CodePageTest, EncodesStrictlyOrWithOneReplacementForEachInvalidCharacter) {
    const CodePage& page = Page(949);
    const std::string hangul = "\xED\x95\x9C\xEA\xB8\x80 12";  // Hangul, as UTF-8
    // Without a replacement argument the encoders are strict: one character that cannot be written
    // makes the whole result empty.
    const std::optional<std::string> bytes = codepage::EncodeUtf8(page, hangul);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(hangul, codepage::DecodeToUtf8(page, *bytes));
    // Both encoders must agree on the same text. Dereferencing the UTF-16 conversion unchecked
    // relies on the sample being valid UTF-8.
    EXPECT_EQ(*bytes, codepage::EncodeUtf16(page, *codepage::Utf16FromUtf8(hangul)));

    EXPECT_FALSE(codepage::EncodeUtf8(page, "\xE2\x82").has_value());          // cut
    EXPECT_FALSE(codepage::EncodeUtf8(page, "\xF0\x9F\x98\x80").has_value());  // lacking
    EXPECT_FALSE(codepage::EncodeUtf8(page, "\xED\xA0\x80").has_value());      // a surrogate
    EXPECT_FALSE(codepage::EncodeUtf16(page, u"a\xD800").has_value());
    EXPECT_EQ(std::string("12abc"), codepage::EncodeUtf8(page, "12abc"));

    // A cut sequence costs one '?' for each of its bytes, here E2 and 82, while the complete
    // character in the next check costs one for all four of its bytes.
    EXPECT_EQ("a??b", codepage::EncodeUtf8(page,
                                           "a\xE2\x82"
                                           "b",
                                           '?'));
    EXPECT_EQ("a?b", codepage::EncodeUtf8(page,
                                          "a\xF0\x9F\x98\x80"
                                          "b",
                                          '?'));
    // D83D DE00 is a surrogate pair for U+1F600, one character that 949 lacks, hence a single '?'
    // for two units.
    EXPECT_EQ("a?b", codepage::EncodeUtf16(page,
                                           u"a\xD83D\xDE00"
                                           u"b",
                                           '?'));
    // Lone surrogates count singly, whether a low half comes first or a high half ends the text.
    EXPECT_EQ("?a?", codepage::EncodeUtf16(page,
                                           u"\xDE00"
                                           u"a\xD800",
                                           '?'));
    EXPECT_EQ("?", codepage::EncodeUtf16(page, u"\xE000", '?'));  // private use: lacking
}

}  // namespace
