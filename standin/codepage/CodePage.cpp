/*
 * Converts between the bytes of a Windows code page and Unicode. Decoding looks characters up
 * straight in the page's tables, one at a time through ReadCharacter. Encoding needs the opposite
 * direction, so on the first encode the tables of all pages are inverted into lists sorted by code
 * point, which EncodeCharacter then searches. The conversions of whole texts share two templates,
 * one that fails on invalid input and one that replaces it, and these take the UTF-8 or UTF-16
 * reader as a parameter.
 */
#include "standin/codepage/CodePage.h"

#include <algorithm>
#include <vector>

#include "standin/codepage/CodePageTables.h"
#include "standin/codepage/Unicode.h"

namespace codepage {
namespace {

constexpr char32_t kNone = 0xFFFF;

// Right for 0 to 9 and upper-case A to F only; a lower-case letter would come out 32 too high.
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// Values stand end to end without separators, so index 3 begins at character 12, and the digits
// 20AC there give 0x20AC. The index is not checked here; callers keep it in range.
char32_t ValueAt(const char* table, std::size_t index) {
    const char* digits = table + index * 4;
    return static_cast<char32_t>((HexDigit(digits[0]) << 12) | (HexDigit(digits[1]) << 8) |
                                 (HexDigit(digits[2]) << 4) | HexDigit(digits[3]));
}

// The encoder's sequences, sorted by code point: built from the decoding tables once,
// then corrected by the page's exceptions.
using Encoder = std::vector<Encoding>;

// Single bytes go in before pairs, and both in ascending order. The stable sort below keeps that
// order among equal code points, so it decides which sequence wins.
Encoder BuildEncoder(const CodePage& page) {
    Encoder encoder;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char32_t value = ValueAt(page.single, byte);
        if (value != kNone) encoder.push_back({value, 1, {static_cast<unsigned char>(byte), 0, 0}});
    }
    if (page.leads != nullptr) {
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            const LeadByte& trails = page.leads[lead - 0x80];
            if (trails.first == 0) continue;
            // The counter is wider than a byte, so the loop also ends when last is 0xFF.
            for (unsigned trail = trails.first; trail <= trails.last; ++trail) {
                // With first 0x41 and offset 100, trail 0x43 reads value 102 of the page's pairs.
                const char32_t value = ValueAt(page.pairs, trails.offset + trail - trails.first);
                if (value == kNone) continue;
                encoder.push_back(
                    {value, 2, {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail), 0}});
            }
        }
    }
    const auto byCodePoint = [](const Encoding& a, const Encoding& b) { return a.codePoint < b.codePoint; };
    // The first sequence that reads as a character is the one written for it.
    std::stable_sort(encoder.begin(), encoder.end(), byCodePoint);
    const auto sameCodePoint = [](const Encoding& a, const Encoding& b) {
        return a.codePoint == b.codePoint;
    };
    // Keeps the first entry of each run of equal code points, so a single byte wins over a pair
    // and a lower pair over a higher one. The search for exceptions below counts on one entry per
    // code point.
    encoder.erase(std::unique(encoder.begin(), encoder.end(), sameCodePoint), encoder.end());
    for (std::size_t i = 0; i < page.encodingCount; ++i) {
        const Encoding& exception = page.encodings[i];
        // The position found is either the entry to overwrite or the place where an insertion
        // keeps the list sorted, which the binary searches need.
        const auto at = std::lower_bound(encoder.begin(), encoder.end(), exception, byCodePoint);
        if (at != encoder.end() && at->codePoint == exception.codePoint) {
            *at = exception;
        } else {
            encoder.insert(at, exception);
        }
    }
    // Entries of length 0 go only after all exceptions are applied: such an exception must first
    // overwrite the sequence taken from the decoding tables, or that sequence would stay in use.
    const auto unwritten = [](const Encoding& e) { return e.length == 0; };
    encoder.erase(std::remove_if(encoder.begin(), encoder.end(), unwritten), encoder.end());
    return encoder;
}

// Builds the encoders of all pages on the first call and keeps them. The page's distance from the
// start of kCodePages is the index, so the reference must be to an element of that array; a copy
// of a CodePage would give a meaningless index.
const Encoder& EncoderOf(const CodePage& page) {
    static const std::vector<Encoder> encoders = [] {
        std::vector<Encoder> all;
        for (std::size_t i = 0; i < kCodePageCount; ++i) all.push_back(BuildEncoder(kCodePages[i]));
        return all;
    }();
    return encoders[static_cast<std::size_t>(&page - kCodePages)];
}

// The reader answers the code point at a position and the units it takes. The first invalid or
// unmapped character drops what was gathered so far; an empty text gives an empty string, not
// nullopt.
template <typename Text, typename Read>
std::optional<std::string> EncodeAll(const CodePage& page, Text text, Read read) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint character = read(text, i);
        if (character.length == 0) return std::nullopt;
        const std::string bytes = EncodeCharacter(page, character.value);
        if (bytes.empty()) return std::nullopt;
        out += bytes;
        i += character.length;
    }
    return out;
}

template <typename Text, typename Read>
std::string EncodeReplacing(const CodePage& page, Text text, Read read, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint character = read(text, i);
        const std::string bytes =
            character.length > 0 ? EncodeCharacter(page, character.value) : std::string();
        if (bytes.empty()) {
            out += replacement;
        } else {
            out += bytes;
        }
        // An invalid unit has length 0 and must still move the index, or the loop would never end.
        // A valid character the page lacks is skipped whole, so a surrogate pair yields one
        // replacement, not two.
        i += character.length > 0 ? character.length : 1;
    }
    return out;
}

}  // namespace

const CodePage* FindCodePage(unsigned windowsNumber) {
    for (std::size_t i = 0; i < kCodePageCount; ++i) {
        if (kCodePages[i].number == windowsNumber) return &kCodePages[i];
    }
    return nullptr;
}

unsigned WindowsNumber(const CodePage& page) { return page.number; }

// The single-byte table is asked first, so a byte with a value there is never tried as a lead
// byte.
Character ReadCharacter(const CodePage& page, std::string_view bytes, std::size_t at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const char32_t single = ValueAt(page.single, byte);
    if (single != kNone) return {single, 1};
    // The lead table starts at 0x80, so a lower byte has to leave before it is used as an index,
    // and so does a last byte, which has no trail to read.
    if (page.leads == nullptr || byte < 0x80 || at + 1 >= bytes.size()) return {};
    const LeadByte& trails = page.leads[byte - 0x80];
    const auto trail = static_cast<unsigned char>(bytes[at + 1]);
    if (trails.first == 0 || trail < trails.first || trail > trails.last) return {};
    const char32_t pair = ValueAt(page.pairs, trails.offset + trail - trails.first);
    if (pair == kNone) return {};
    return {pair, 2};
}

std::u16string DecodeToUtf16(const CodePage& page, std::string_view bytes, char16_t replacement) {
    std::u16string out;
    // Table values have 16 bits, so a character adds one unit for its one or two bytes and the
    // reserved length is enough.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Character character = ReadCharacter(page, bytes, i);
        if (character.length == 0) {
            out += replacement;
            ++i;
        } else {
            AppendUtf16(out, character.codePoint);
            i += character.length;
        }
    }
    return out;
}

std::string DecodeToUtf8(const CodePage& page, std::string_view bytes, char32_t replacement) {
    std::string out;
    // Only a starting size: a single byte can grow to three in UTF-8.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Character character = ReadCharacter(page, bytes, i);
        AppendUtf8(out, character.length > 0 ? character.codePoint : replacement);
        i += character.length > 0 ? character.length : 1;
    }
    return out;
}

std::string EncodeCharacter(const CodePage& page, char32_t codePoint) {
    const Encoder& encoder = EncoderOf(page);
    const auto at = std::lower_bound(encoder.begin(), encoder.end(), codePoint,
                                     [](const Encoding& e, char32_t value) { return e.codePoint < value; });
    // The search stops at the first entry not below the code point, which may belong to another
    // character. As the encoder holds no entry of length 0, an empty answer can only mean that the
    // page lacks it.
    if (at == encoder.end() || at->codePoint != codePoint) return {};
    return std::string(reinterpret_cast<const char*>(at->bytes), at->length);
}

std::optional<std::string> EncodeUtf16(const CodePage& page, std::u16string_view text) {
    return EncodeAll(page, text, ReadUtf16);
}

std::string EncodeUtf16(const CodePage& page, std::u16string_view text, char replacement) {
    return EncodeReplacing(page, text, ReadUtf16, replacement);
}

std::optional<std::string> EncodeUtf8(const CodePage& page, std::string_view text) {
    return EncodeAll(page, text, ReadUtf8);
}

std::string EncodeUtf8(const CodePage& page, std::string_view text, char replacement) {
    return EncodeReplacing(page, text, ReadUtf8, replacement);
}

}  // namespace codepage
