/*
 * Turns the bytes of a drawing's texts into UTF-8 and reads a code page's number out of its name.
 * A decoder holds either a page's table or a null pointer, and the null pointer selects the UTF-8
 * path. ForCodePage therefore gives no decoder at all when it finds no table, so such a page is
 * never read as UTF-8 by mistake.
 */
#include "simhost/dxfreader/TextDecoding.h"

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Unicode.h"

#include <charconv>

namespace dxfreader {
namespace {

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const codepage::CodePoint read = codepage::ReadUtf8(bytes, at);
        if (read.length == 0) {
            codepage::AppendUtf8(out, codepage::kReplacementCharacter);
            // Only one byte is passed over, so reading resumes at the next character: the bytes 41
            // FF 42 give A, U+FFFD, B.
            ++at;
        } else {
            out.append(bytes.substr(at, read.length));
            at += read.length;
        }
    }
    return out;
}

}  // namespace

std::optional<TextDecoder> TextDecoder::ForCodePage(unsigned codePage) {
    const codepage::CodePage* page = codepage::FindCodePage(codePage);
    if (!page) return std::nullopt;
    return TextDecoder(codePage, page);
}

std::string TextDecoder::Decode(std::string_view bytes) const {
    if (IsAscii(bytes)) return std::string(bytes);
    return page_ ? codepage::DecodeToUtf8(*page_, bytes) : FromUtf8(bytes);
}

std::optional<unsigned> CodePageOfName(std::string_view name) {
    constexpr std::string_view kPrefix = "ANSI_";
    if (name.size() <= kPrefix.size()) return std::nullopt;
    for (size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != kPrefix[i]) return std::nullopt;
    }
    unsigned number = 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must run to the end and fit an unsigned, so "ANSI_949x" gives nothing.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

}  // namespace dxfreader
