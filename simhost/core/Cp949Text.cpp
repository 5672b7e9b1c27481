#include "simhost/core/Cp949Text.h"

#include "simhost/numbers/NumberText.h"

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Unicode.h"

namespace simhost {
namespace {

const codepage::CodePage& Cp949() {
    static const codepage::CodePage& page = *codepage::FindCodePage(949);
    return page;
}

void AppendEscaped(std::string& out, unsigned char byte) { out += "\\x" + numbers::HexByte(byte); }

}  // namespace

std::string QuoteCp949(const std::string& bytes) {
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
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
            const codepage::Character character = codepage::ReadCharacter(Cp949(), bytes, i);
            if (character.length > 0) {
                codepage::AppendUtf8(out, character.codePoint);
                i += character.length;
            } else {
                AppendEscaped(out, byte);
                ++i;
            }
        }
    }
    out += '"';
    return out;
}

std::optional<std::string> Utf8ToCp949(const std::string& utf8) {
    return codepage::EncodeUtf8(Cp949(), utf8);
}

}  // namespace simhost
