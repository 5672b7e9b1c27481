/*
 * Converts text between CP949 bytes and UTF-8: one direction builds a quoted, printable form for
 * display, the other turns UTF-8 back into CP949. Both public functions walk their input a
 * character at a time and hand each character beyond ASCII to a pair of helpers, which exist once
 * for Windows, on the system's conversion calls, and once for other builds, on code page tables.
 * The quoting direction never fails, since it escapes what it cannot convert, while the other
 * answers nullopt for the whole text at the first character it cannot carry over.
 */
#include "simhost/Cp949Text.h"

#include "simhost/NumberText.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include "standin/codepage/CodePage.h"
#include "standin/codepage/Unicode.h"
#endif

namespace simhost {
namespace {

#if defined(_WIN32)

constexpr unsigned kCodePage949 = 949;

// Goes by way of UTF-16, with each system call made twice: first to learn the length, then to fill
// a buffer of that size. The answer is nullopt when the input is malformed or a character has no
// equivalent in the target page.
std::optional<std::string> Convert(const std::string& in, unsigned fromPage, unsigned toPage) {
    if (in.empty()) return std::string();
    // MB_ERR_INVALID_CHARS makes malformed input fail with length 0; without it the call would
    // quietly drop or replace the bad bytes.
    const int wideLength = MultiByteToWideChar(fromPage, MB_ERR_INVALID_CHARS, in.data(),
                                               static_cast<int>(in.size()), nullptr, 0);
    if (wideLength <= 0) return std::nullopt;
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(fromPage, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()), wide.data(),
                        wideLength);
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS and the default-character check are not allowed for UTF-8.
    const bool toUtf8 = toPage == CP_UTF8;
    // Without WC_NO_BEST_FIT_CHARS a character missing from the page could turn into a look-alike
    // and would not be reported through lossy.
    const DWORD flags = toUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* lossyFlag = toUtf8 ? nullptr : &lossy;
    const int length =
        WideCharToMultiByte(toPage, flags, wide.data(), wideLength, nullptr, 0, nullptr, lossyFlag);
    if (length <= 0 || lossy) return std::nullopt;
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(toPage, flags, wide.data(), wideLength, out.data(), length, nullptr, lossyFlag);
    if (lossy) return std::nullopt;
    return out;
}

std::optional<std::string> Cp949CharToUtf8(const std::string& character) {
    return Convert(character, kCodePage949, CP_UTF8);
}

std::optional<std::string> Utf8CharToCp949(const std::string& character) {
    return Convert(character, CP_UTF8, kCodePage949);
}

#else

const codepage::CodePage& Page949() {
    static const codepage::CodePage& page = *codepage::FindCodePage(949);
    return page;
}

std::optional<std::string> Cp949CharToUtf8(const std::string& character) {
    const codepage::Character read = codepage::ReadCharacter(Page949(), character, 0);
    // The character must use up all the bytes given. A pair of which only the first byte was read
    // is refused, so the caller never skips a byte that was not converted.
    if (read.length != character.size()) return std::nullopt;
    std::string utf8;
    codepage::AppendUtf8(utf8, read.codePoint);
    return utf8;
}

std::optional<std::string> Utf8CharToCp949(const std::string& character) {
    return codepage::EncodeUtf8(Page949(), character);
}

#endif

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Three separate ranges: 0x5B to 0x60 and 0x7B to 0x80 lie between them and cannot end a pair.
bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
}

void AppendEscaped(std::string& out, unsigned char byte) { out += "\\x" + numbers::HexByte(byte); }

// Length of the UTF-8 sequence starting with this byte; 0 when it cannot start one.
size_t Utf8Length(unsigned char byte) {
    if (byte < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only code points past
    // U+10FFFF, so they give 0, as continuation bytes do.
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 0;
}

}  // namespace

// The bytes 41 22 B0 A1 come out as A, an escaped quote and the one character U+AC00. A lone B0 at
// the end has no partner and becomes an escape.
std::string QuoteCp949(const std::string& bytes) {
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The backslash is doubled too, so that a literal one in the input cannot be mistaken for
        // the start of an escape.
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscaped(out, byte);
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else {
            // One character at a time, so that a stray byte costs only itself.
            const bool pair = IsLeadByte(byte) && i + 1 < bytes.size() &&
                              IsTrailByte(static_cast<unsigned char>(bytes[i + 1]));
            const std::optional<std::string> utf8 =
                pair ? Cp949CharToUtf8(bytes.substr(i, 2)) : std::optional<std::string>();
            if (utf8 && !utf8->empty()) {
                out += *utf8;
                i += 2;
            } else {
                // Only the lead byte is escaped and passed. The byte after it is examined afresh,
                // so a 0x41 that failed as a trail byte still shows as the letter A.
                AppendEscaped(out, byte);
                ++i;
            }
        }
    }
    out += '"';
    return out;
}

// All or nothing: a partial result is never returned. Empty input gives an empty string, not
// nullopt.
std::optional<std::string> Utf8ToCp949(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = Utf8Length(static_cast<unsigned char>(utf8[i]));
        // The length check stops a sequence cut off by the end of the text; substr alone would
        // hand over a shortened one without complaint.
        if (length == 0 || i + length > utf8.size()) return std::nullopt;
        if (length == 1) {
            out += utf8[i++];
            continue;
        }
        const std::optional<std::string> converted = Utf8CharToCp949(utf8.substr(i, length));
        if (!converted || converted->empty()) return std::nullopt;
        out += *converted;
        i += length;
    }
    return out;
}

}  // namespace simhost
