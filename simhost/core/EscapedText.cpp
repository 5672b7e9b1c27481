/*
 * Turns bytes of either encoding into escaped UTF-8 in one pass that both public functions share.
 * They differ in the surrounding quotes and in whether a double quote inside is escaped. Bytes
 * below 0x80 are settled by their value alone; the rest are decoded as characters.
 */
#include "simhost/core/EscapedText.h"

#include "simhost/numbers/NumberText.h"

#include "standin/codepage/Cp949.h"
#include "standin/codepage/Unicode.h"

namespace simhost {
namespace {

// The character that begins at bytes[at] as UTF-8; its length is 0 when none does.
codepage::CodePoint ReadAt(std::string_view bytes, size_t at, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return codepage::ReadUtf8(bytes, at);
    const codepage::Character character = codepage::ReadCharacter(codepage::Cp949(), bytes, at);
    return {character.codePoint, character.length};
}

void AppendEscaped(std::string& out, std::string_view bytes, TextEncoding encoding, bool quoted) {
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Escaping the backslash itself keeps a literal \x0a in the input apart from an escaped
        // newline.
        if (byte == '\\' || (quoted && byte == '"')) {
            out += '\\';
            out += static_cast<char>(byte);
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x" + numbers::HexByte(byte);
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++i;
        } else {
            // One character at a time, so that a stray byte costs only itself.
            const codepage::CodePoint character = ReadAt(bytes, i, encoding);
            if (character.length > 0) {
                codepage::AppendUtf8(out, character.value);
                // Skips the whole character: the second byte of a CP949 pair can have the value of
                // an ASCII letter and must not be read as one.
                i += character.length;
            } else {
                out += "\\x" + numbers::HexByte(byte);
                ++i;
            }
        }
    }
}

}  // namespace

std::string EscapedText(std::string_view bytes, TextEncoding encoding) {
    std::string out;
    AppendEscaped(out, bytes, encoding, false);
    return out;
}

std::string QuotedText(std::string_view bytes, TextEncoding encoding) {
    std::string out = "\"";
    AppendEscaped(out, bytes, encoding, true);
    out += '"';
    return out;
}

}  // namespace simhost
