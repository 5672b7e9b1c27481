#include "web/JsonText.h"

#include "simhost/NumberText.h"

#include <cmath>

namespace page {

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00" + simhost::numbers::HexByte(byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonNumber(double value) {
    return std::isfinite(value) ? simhost::numbers::Shortest(value) : "null";
}

}  // namespace page
