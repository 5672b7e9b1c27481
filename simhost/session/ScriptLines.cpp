#include "simhost/session/ScriptLines.h"

#include "simhost/core/JournalFormat.h"
#include "simhost/numbers/NumberText.h"

namespace simhost {

std::string PickLine(double x, double y) { return "pick " + FormatDouble(x) + " " + FormatDouble(y); }

std::string ElementPickLine(int elementId, double x, double y) {
    return "pick-element " + std::to_string(elementId) + " at " + FormatDouble(x) + " " + FormatDouble(y);
}

std::string MoveLine(double x, double y) { return "move " + FormatDouble(x) + " " + FormatDouble(y); }

std::string DrawingLine(const std::string& file) { return "drawing " + QuoteUtf8(file); }

std::string QuoteUtf8(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x" + numbers::HexByte(byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace simhost
