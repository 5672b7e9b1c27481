/*
 * Checks the UTF-8 and UTF-16 functions against literal strings. A table of byte strings pins what
 * the UTF-8 reader accepts, a length of zero being its refusal; the appending functions are then
 * checked by reading their output back, and the whole-string conversions by what they put in place
 * of input that cannot be read.
 */
#include "standin/codepage/Unicode.h"

#include <gtest/gtest.h>

namespace {

using codepage::ReadUtf16;
using codepage::ReadUtf8;

struct Utf8Case {
    const char* name;
    // A string made from a literal stops at the first NUL, so the NUL case gives its length
    // explicitly.
    std::string bytes;
    char32_t value;      // when length > 0
    std::size_t length;  // 0: the first byte begins no well-formed sequence
};

TEST(Utf8Test, ReadsWellFormedSequencesOnly) {
    // Several refused cases would give a plausible number if their bits were simply joined: C0 AF
    // gives 0x2F, ED A0 80 gives 0xD800 and F4 90 80 80 gives 0x110000. The reader has to check
    // the range as well as the bit patterns.
    const Utf8Case cases[] = {
        {"ASCII", "A", U'A', 1},
        {"NUL", std::string(1, '\0'), 0, 1},
        {"two bytes", "\xC3\xA9", 0xE9, 2},
        {"three bytes", "\xEA\xB0\x80", 0xAC00, 3},
        {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"last scalar", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"U+FFFF", "\xEF\xBF\xBF", 0xFFFF, 3},
        {"before surrogates", "\xED\x9F\xBF", 0xD7FF, 3},
        {"overlong two", "\xC0\xAF", 0, 0},
        {"overlong two C1", "\xC1\xBF", 0, 0},
        {"overlong three", "\xE0\x80\xAF", 0, 0},
        {"overlong four", "\xF0\x8F\xBF\xBF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"F5", "\xF5\x80\x80\x80", 0, 0},
        {"lone continuation", "\x80", 0, 0},
        {"cut three", "\xE2\x82", 0, 0},
        {"cut four", "\xF0\x9F\x98", 0, 0},
        {"bad continuation", "\xE2\x82\x41", 0, 0},
        {"FE", "\xFE", 0, 0},
    };
    for (const Utf8Case& c : cases) {
        const codepage::CodePoint read = ReadUtf8(c.bytes, 0);
        EXPECT_EQ(c.length, read.length) << c.name;
        if (c.length > 0) {
            EXPECT_EQ(c.value, read.value) << c.name;
        }
    }
}

TEST(Utf16Test, ReadsPairsAndRefusesLoneSurrogates) {
    EXPECT_EQ(1u, ReadUtf16(u"\xAC00", 0).length);
    // The halves combine as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    const codepage::CodePoint pair = ReadUtf16(u"\xD83D\xDE00", 0);
    EXPECT_EQ(2u, pair.length);
    EXPECT_EQ(char32_t{0x1F600}, pair.value);
    EXPECT_EQ(0u, ReadUtf16(u"\xD83D", 0).length);  // high at the end
    // The literal is split because 'a' is a hex digit and would otherwise be taken into the \x
    // escape.
    EXPECT_EQ(0u, ReadUtf16(u"\xD83D"
                            u"a",
                            0)
                      .length);  // high before no low
    EXPECT_EQ(0u, ReadUtf16(u"\xDE00"
                            u"a",
                            0)
                      .length);  // lone low
}

TEST(Utf8Test, AppendsWhatItReads) {
    // Both ends of each UTF-8 length from one to four bytes; 0xFFFF and 0x10000 are also where
    // UTF-16 goes from one unit to two.
    for (const char32_t value : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string utf8;
        codepage::AppendUtf8(utf8, value);
        const codepage::CodePoint read = ReadUtf8(utf8, 0);
        EXPECT_EQ(utf8.size(), read.length) << value;
        EXPECT_EQ(value, read.value);
        std::u16string utf16;
        codepage::AppendUtf16(utf16, value);
        EXPECT_EQ(value, ReadUtf16(utf16, 0).value);
        EXPECT_EQ(utf16.size(), ReadUtf16(utf16, 0).length);
    }
}

TEST(Utf8Test, ConvertsWithOneReplacementForEachInvalidUnit) {
    EXPECT_EQ("a?b?", codepage::Utf8FromUtf16(u"a\xDE00"
                                              u"b\xD800",
                                              U'?'));
    EXPECT_EQ("\xEF\xBF\xBD", codepage::Utf8FromUtf16(u"\xD800", 0xFFFD));
    EXPECT_EQ("\xF0\x9F\x98\x80", codepage::Utf8FromUtf16(u"\xD83D\xDE00", U'?'));
    // E2 82 is the start of a three-byte sequence cut short by 'b'. It gives two question marks,
    // one for each byte, not one for the whole fragment.
    EXPECT_EQ(u"a??b", codepage::Utf16FromUtf8("a\xE2\x82"
                                               "b",
                                               u'?'));
    EXPECT_EQ(u"\xD83D\xDE00", codepage::Utf16FromUtf8("\xF0\x9F\x98\x80", u'?'));
    // Without a replacement character, invalid input fails the whole conversion; the good start
    // "a" is not returned.
    EXPECT_FALSE(codepage::Utf16FromUtf8("a\xC0\xAF").has_value());
    EXPECT_EQ(std::u16string(u"\xAC00z"), codepage::Utf16FromUtf8("\xEA\xB0\x80z"));
}

}  // namespace
