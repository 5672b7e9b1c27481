/*
 * Picks one Windows code page for a set of texts, then writes each text in it. Both steps judge a
 * character by the same round trip in Has, so one that counted towards the choice is written as
 * the page's bytes and not as an escape. The bytes carry no mark of their page, so the number
 * chosen must also be the one used for encoding.
 */
#include "simhost/dxfwriter/DxfCodePage.h"

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Unicode.h"

#include <cstdio>
#include <set>

namespace simhost {
namespace {

// Single-byte pages first, so that a Greek or Russian text gets its own page and not
// one of the double-byte pages that hold those letters too.
constexpr unsigned kCandidates[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                    1257, 1258, 874,  932,  936,  949,  950};

// Whether the page writes the character as bytes that read back as that one character
// (1255 and 1258 write some as a letter and a combining mark, which would not).
bool Has(const codepage::CodePage& page, char32_t character) {
    const std::string bytes = codepage::EncodeCharacter(page, character);
    if (bytes.empty()) return false;
    const codepage::Character back = codepage::ReadCharacter(page, bytes, 0);
    return back.length == bytes.size() && back.codePoint == character;
}

size_t CountHad(const codepage::CodePage& page, const std::set<char32_t>& characters) {
    size_t had = 0;
    for (const char32_t character : characters) had += Has(page, character) ? 1 : 0;
    return had;
}

void AppendEscape(std::string& out, unsigned unit) {
    // Room for exactly seven characters and the terminator, so a unit must not exceed 0xFFFF; a
    // fifth digit would be cut off.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\U+%04X", unit);
    out += escape;
}

}  // namespace

unsigned ChooseDxfCodePage(const std::vector<std::string_view>& texts, unsigned preferred) {
    // As a set, it ranks pages by how many different characters they have, not by how often each
    // occurs.
    std::set<char32_t> characters;  // those beyond ASCII
    for (const std::string_view text : texts) {
        for (size_t at = 0; at < text.size();) {
            const codepage::CodePoint point = codepage::ReadUtf8(text, at);
            at += point.length == 0 ? 1 : point.length;
            if (point.length != 0 && point.value >= 0x80) characters.insert(point.value);
        }
    }
    if (characters.empty()) return kDefaultDxfCodePage;
    if (const codepage::CodePage* page = codepage::FindCodePage(preferred)) {
        if (CountHad(*page, characters) == characters.size()) return preferred;
    }
    unsigned best = kDefaultDxfCodePage;
    size_t bestHad = 0;
    for (const unsigned number : kCandidates) {
        const codepage::CodePage* page = codepage::FindCodePage(number);
        if (page == nullptr) continue;
        const size_t had = CountHad(*page, characters);
        if (had == characters.size()) return number;
        // A tie keeps the earlier page: if 1251 and 932 both have 4 of 5 characters, 1251 stays.
        // When no page has any, the default stays.
        if (had > bestHad) {
            best = number;
            bestHad = had;
        }
    }
    return best;
}

std::string EncodeDxfText(std::string_view utf8, unsigned page) {
    // Without a table, every character beyond ASCII is escaped.
    const codepage::CodePage* table = codepage::FindCodePage(page);
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char byte = static_cast<unsigned char>(utf8[at]);
        // Backslashes pass through here unchanged, so escapes already in the text, such as the
        // \U+005C from TextValue, survive.
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const codepage::CodePoint point = codepage::ReadUtf8(utf8, at);
        at += point.length == 0 ? 1 : point.length;
        const char32_t character = point.length == 0 ? codepage::kReplacementCharacter : point.value;
        if (table != nullptr && Has(*table, character)) {
            out += codepage::EncodeCharacter(*table, character);
        } else if (character > 0xFFFF) {
            // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D, its lower ten 0x200 give DE00.
            const unsigned above = static_cast<unsigned>(character) - 0x10000;
            AppendEscape(out, 0xD800 + (above >> 10));
            AppendEscape(out, 0xDC00 + (above & 0x3FF));
        } else {
            AppendEscape(out, static_cast<unsigned>(character));
        }
    }
    return out;
}

}  // namespace simhost
