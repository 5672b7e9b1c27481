#include "simhost/session/ShownText.h"

#include "simhost/numbers/NumberText.h"

#include "standin/codepage/Unicode.h"

namespace simhost {

size_t Utf8CharLength(std::string_view bytes, size_t at) {
    return at < bytes.size() ? codepage::ReadUtf8(bytes, at).length : 0;
}

std::string ShownText(std::string_view bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const size_t length = Utf8CharLength(bytes, i);
        if (byte == '\\') {
            out += "\\\\";
        } else if (length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F)) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        } else {
            out += "\\x" + numbers::HexByte(byte);
        }
        ++i;
    }
    return out;
}

}  // namespace simhost
