// Code page 949 as the stand-in host converted it with iconv so far, on texts that mix
// characters with invalid bytes: the converter must give the same, byte for byte, so
// that it can take the place of those conversions. Plus the invalid sequences by name.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Cp949.h"
#include "standin/codepage/Unicode.h"
#include "tests/codepage/IconvConverter.h"

namespace {

using codepage::Cp949;

// Texts of 1 to 12 pieces drawn from `pieces`, the same in every run.
template <typename Text>
std::vector<Text> MixedTexts(const std::vector<Text>& pieces, std::size_t count) {
    std::mt19937 random(949);
    std::vector<Text> texts;
    for (std::size_t n = 0; n < count; ++n) {
        Text text;
        const std::size_t length = 1 + random() % 12;
        for (std::size_t i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        texts.push_back(text);
    }
    return texts;
}

TEST(IconvWrapperTest, DecodesAsTheHeadlessWindowSystemDid) {
    // Every kind of byte: ASCII, lead bytes, trails of both ranges, bytes that lead nothing.
    std::vector<std::string> pieces;
    for (const unsigned byte : {0x00u, 0x20u, 0x41u, 0x5Au, 0x5Bu, 0x61u, 0x7Au, 0x7Fu, 0x80u, 0x81u, 0xA0u,
                                0xA1u, 0xB0u, 0xC6u, 0xC7u, 0xC8u, 0xC9u, 0xDDu, 0xFDu, 0xFEu, 0xFFu})
        pieces.emplace_back(1, static_cast<char>(byte));
    IconvConverter decode("UTF-16LE", "CP949");
    for (const std::string& text : MixedTexts(pieces, 20000)) {
        const std::u16string expected =
            UnitsOf<char16_t>(decode.ConvertSkipping(text, 1, std::string("?\0", 2)));
        EXPECT_EQ(expected, codepage::Utf16FromCp949(text)) << testing::PrintToString(text);
    }
}

TEST(IconvWrapperTest, EncodesAsTheHeadlessWindowSystemDid) {
    // Characters 949 has and lacks, and lone surrogates; no surrogate pair, of which the
    // old conversion replaced each half (the converter: one '?' for the character).
    const std::vector<std::u16string> pieces = {u"a",      u" ",      u"\xAC00", u"\xD55C", u"\x4E00",
                                                u"\x00E9", u"\x20AC", u"\xE000", u"\xFFFD", u"\x3042",
                                                u"\xD800", u"\xDC00", u"\xFFFF"};
    IconvConverter encode("CP949", "UTF-16LE");
    for (const std::u16string& text : MixedTexts(pieces, 20000)) {
        if (text.find(u"\xD800\xDC00") != std::u16string::npos) continue;
        const std::string expected = encode.ConvertSkipping(BytesOf(std::u16string_view(text)), 2, "?");
        EXPECT_EQ(expected, codepage::Cp949FromUtf16(text));
    }
}

TEST(IconvWrapperTest, WritesUtf8AsTheHeadlessWindowSystemDid) {
    const std::vector<std::u16string> pieces = {u"a",      u"\xAC00", u"\x00E9",       u"\xD800", u"\xDBFF",
                                                u"\xDC00", u"\xDFFF", u"\xD83D\xDE00", u"\xFFFF", u"\xFEFF"};
    IconvConverter toUtf8("UTF-8", "UTF-16LE");
    for (const std::u16string& text : MixedTexts(pieces, 20000)) {
        const std::string expected = toUtf8.ConvertSkipping(BytesOf(std::u16string_view(text)), 2, "?");
        EXPECT_EQ(expected, codepage::Utf8FromUtf16(text, U'?'));
    }
}

// The session texts' way: UTF-8 split by its lead bytes, each character converted alone.
std::optional<std::string> SessionTextTo949(IconvConverter& encode, const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = byte < 0x80                    ? 1
                                   : byte >= 0xC2 && byte <= 0xDF ? 2
                                   : byte >= 0xE0 && byte <= 0xEF ? 3
                                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        const std::optional<std::string> converted = encode.Convert(utf8.substr(i, length));
        if (!converted || converted->empty()) return std::nullopt;
        out += *converted;
        i += length;
    }
    return out;
}

TEST(IconvWrapperTest, EncodesSessionTextsAsTheHostDid) {
    const std::vector<std::string> pieces = {
        "a",           "1",        " ",    "\xEA\xB0\x80", "\xED\x95\x9C",     "\xE4\xB8\x80",     "\xC3\xA9",
        "\xE2\x82",    "\xC0\xAF", "\x80", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\xFE",
        "\xE0\x80\xAF"};
    IconvConverter encode("CP949", "UTF-8");
    for (const std::string& text : MixedTexts(pieces, 4000)) {
        // Mostly valid, so that the texts that convert are many too.
        const std::string mostlyValid = text.substr(0, text.size() / 2);
        for (const std::string& sample : {text, mostlyValid}) {
            EXPECT_EQ(SessionTextTo949(encode, sample), codepage::EncodeUtf8(Cp949(), sample))
                << testing::PrintToString(sample);
        }
    }
}

TEST(IconvWrapperTest, RefusesTheUhcRangeThatHasNoAsciiTrails) {
    // Leads C7 to DD pair only with trails A1 to FE: C7 41 to DD 52 are a lead byte and a letter.
    IconvConverter decode("UTF-16LE", "CP949");
    for (unsigned lead = 0xC7; lead <= 0xDD; ++lead) {
        for (unsigned trail = 0x41; trail <= 0x52; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            EXPECT_FALSE(decode.Convert(bytes).has_value()) << std::hex << lead << ' ' << trail;
            EXPECT_EQ(0u, codepage::ReadCharacter(Cp949(), bytes, 0).length);
            EXPECT_EQ(std::u16string(u"?") + static_cast<char16_t>(trail),
                      codepage::DecodeToUtf16(Cp949(), bytes, u'?'));
        }
    }
}

TEST(IconvWrapperTest, RefusesALoneLeadByteAtTheEnd) {
    IconvConverter decode("UTF-16LE", "CP949");
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        const std::string bytes = {'a', static_cast<char>(lead)};
        EXPECT_FALSE(decode.Convert(bytes).has_value());
        if (lead != 0xC9 && lead != 0xFE) {
            EXPECT_EQ(EINVAL, decode.LastError()) << std::hex << lead;
        }
        EXPECT_EQ(u"a?", codepage::DecodeToUtf16(Cp949(), bytes, u'?')) << std::hex << lead;
        EXPECT_EQ("a\xEF\xBF\xBD", codepage::DecodeToUtf8(Cp949(), bytes)) << std::hex << lead;
    }
}

TEST(IconvWrapperTest, RefusesEveryLeadByteWithATrailItHasNoPairWith) {
    IconvConverter decode("UTF-16LE", "CP949");
    std::size_t refused = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            if (decode.Convert(bytes).has_value()) continue;
            ++refused;
            EXPECT_EQ(0u, codepage::ReadCharacter(Cp949(), bytes, 0).length)
                << std::hex << lead << ' ' << trail;
        }
    }
    EXPECT_EQ(126u * 256u - 17048u, refused);
}

TEST(IconvWrapperTest, RefusesA2E8AsAnyOtherPairWithoutACharacter) {
    // A2 E8 (U+327E in KS X 1001 since 2002; Windows' table lacks it): glibc refuses it
    // but reports the error past the pair, so a reader that skips one byte there lost the
    // byte after it too. The converter treats it as every other invalid pair.
    IconvConverter decode("UTF-16LE", "CP949");
    EXPECT_FALSE(decode.Convert("\xA2\xE8").has_value());
    EXPECT_FALSE(decode
                     .Convert("\xA2\xE8"
                              "a")
                     .has_value());
    EXPECT_EQ(u"?", UnitsOf<char16_t>(decode.ConvertSkipping("\xA2\xE8"
                                                             "a",
                                                             1, std::string("?\0", 2))));
    EXPECT_EQ(u"??a", codepage::DecodeToUtf16(Cp949(),
                                              "\xA2\xE8"
                                              "a",
                                              u'?'));
    EXPECT_EQ("", codepage::EncodeCharacter(Cp949(), 0x327E));
}

}  // namespace
