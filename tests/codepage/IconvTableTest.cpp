// Every table entry against glibc's iconv: every byte, every pair of a lead byte with
// any byte, every Unicode scalar value, for every code page.
#include <gtest/gtest.h>

#include "standin/codepage/CodePage.h"
#include "standin/codepage/CodePageTables.h"
#include "tests/codepage/IconvConverter.h"

namespace {

using codepage::CodePage;

class IconvTableTest : public ::testing::TestWithParam<unsigned> {
protected:
    // Dereferenced without a check, so every number a suite is instantiated with must be one
    // FindCodePage knows.
    const CodePage& Page() const { return *codepage::FindCodePage(GetParam()); }
    std::string Name() const { return Page().glibcName; }
};

// The one code point glibc reads `bytes` as; nothing when it reads none or several.
std::optional<char32_t> OneCharacter(IconvConverter& decode, const std::string& bytes) {
    const std::optional<std::string> utf32 = decode.Convert(bytes);
    if (!utf32) return std::nullopt;
    const std::u32string points = UnitsOf<char32_t>(*utf32);
    // Several code points mean the bytes were read one after another. In 932, B1 41 is a
    // half-width Katakana and the letter A, so it counts as no pair.
    if (points.size() != 1) return std::nullopt;
    return points[0];
}

TEST_P(IconvTableTest, ReadsEveryByteAsGlibc) {
    ASSERT_NE(nullptr, codepage::FindCodePage(GetParam()));
    IconvConverter decode("UTF-32LE", Name());
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const std::optional<char32_t> expected = OneCharacter(decode, bytes);
        const codepage::Character read = codepage::ReadCharacter(Page(), bytes, 0);
        // Length 0 is also the right answer for a lead byte standing alone, which glibc refuses as
        // incomplete.
        EXPECT_EQ(expected ? 1u : 0u, read.length) << std::hex << byte;
        if (expected) {
            EXPECT_EQ(*expected, read.codePoint) << std::hex << byte;
        }
    }
}

// A fixture of its own, so that the pair test runs for the double-byte pages only and the tests of
// IconvTableTest are not repeated for them.
class IconvPairTest : public IconvTableTest {};

TEST_P(IconvPairTest, ReadsEveryPairAsGlibc) {
    IconvConverter decode("UTF-32LE", Name());
    // A second converter, because the skipping comparison below works on UTF-16 units, while
    // OneCharacter needs one fixed-width unit for each code point.
    IconvConverter decodeUtf16("UTF-16LE", Name());
    std::size_t pairs = 0;
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<char32_t> expected = OneCharacter(decode, bytes);
            const codepage::Character read = codepage::ReadCharacter(Page(), bytes, 0);
            if (expected) {
                ++pairs;
                EXPECT_EQ(2u, read.length) << std::hex << lead << ' ' << trail;
                EXPECT_EQ(*expected, read.codePoint) << std::hex << lead << ' ' << trail;
            } else {
                // Length 0 or 1 are both possible here: the first byte may be a character by
                // itself, as B1 is in 932. Only a claim to have read a pair is wrong.
                EXPECT_NE(2u, read.length) << std::hex << lead << ' ' << trail;
            }
            // glibc reports 949's A2 E8 as an error past the pair (IconvWrapperTest).
            if (GetParam() == 949 && lead == 0xA2 && trail == 0xE8) continue;
            // The whole of it, invalid bytes included, as a reader that skips one byte.
            const std::u16string skipping =
                UnitsOf<char16_t>(decodeUtf16.ConvertSkipping(bytes, 1, std::string("?\0", 2)));
            // The replacement handed to iconv is '?' as a little-endian UTF-16 unit, so it needs
            // its NUL byte and an explicit length of 2. For 949, C7 41 gives ?A on both sides.
            EXPECT_EQ(skipping, codepage::DecodeToUtf16(Page(), bytes, u'?'))
                << std::hex << lead << ' ' << trail;
        }
    }
    // Fixes how many pairs glibc accepted, so the comparison cannot pass merely because the
    // reference refused them. IconvWrapperTest relies on the same number.
    if (GetParam() == 949) {
        EXPECT_EQ(17048u, pairs);
    }
}

TEST_P(IconvTableTest, WritesEveryCodePointAsGlibc) {
    IconvConverter encode(Name(), "UTF-32LE");
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Jumps over the surrogates D800 to DFFF, which are no scalar values. The body then runs
        // for E000 itself, so no code point after the gap is missed.
        if (codePoint == 0xD800) codePoint = 0xE000;
        const std::optional<std::string> expected =
            encode.Convert(BytesOf(std::u32string_view(&codePoint, 1)));
        const std::string written = codepage::EncodeCharacter(Page(), codePoint);
        // A conversion that succeeds without producing bytes is treated like a refusal, since
        // EncodeCharacter answers an empty string for a character the page lacks.
        if (expected && !expected->empty()) {
            EXPECT_EQ(*expected, written) << std::hex << static_cast<unsigned>(codePoint);
        } else {
            EXPECT_EQ("", written) << std::hex << static_cast<unsigned>(codePoint);
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique
// within a suite: 949 becomes cp949.
std::string PageName(const ::testing::TestParamInfo<unsigned>& info) {
    return "cp" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, IconvTableTest,
                         ::testing::Values(874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u,
                                           1255u, 1256u, 1257u, 1258u),
                         PageName);
INSTANTIATE_TEST_SUITE_P(DoubleBytePages, IconvPairTest, ::testing::Values(932u, 936u, 949u, 950u), PageName);

}  // namespace
