/*
 * Builds JSON by appending to one string; the methods return the writer, so calls chain until Take
 * moves the text out.
 */
#include "web/JsonText.h"

#include "simhost/numbers/NumberText.h"

#include <cmath>

namespace page {

std::string JsonText(const std::string& text) { return JsonOut().Text(text).Take(); }

JsonOut& JsonOut::Text(const std::string& text) {
    out_ += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // bytes below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (byte < 0x20) {
            out_ += "\\u00";
            out_ += simhost::numbers::HexByte(byte);
        } else {
            out_ += c;
        }
    }
    out_ += '"';
    return *this;
}

JsonOut& JsonOut::Number(double value) {
    if (std::isfinite(value)) {
        simhost::numbers::AppendShortest(out_, value);
    } else {
        // JSON has no NaN or infinity, and one such token would make JSON.parse reject the whole
        // text.
        out_ += "null";
    }
    return *this;
}

JsonOut& JsonOut::Integer(long long value) {
    out_ += std::to_string(value);
    return *this;
}

JsonOut& JsonOut::Point(double x, double y) {
    out_ += '[';
    Number(x);
    out_ += ',';
    Number(y);
    out_ += ']';
    return *this;
}

}  // namespace page
