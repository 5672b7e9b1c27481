/*
 * Formats values as text and appends them to one string as pairs of lines; Integer, Number, Handle
 * and Point all end in Text.
 */
#include "simhost/dxfwriter/GroupWriter.h"

#include "simhost/numbers/NumberText.h"

#include <cctype>

namespace simhost {

std::string DxfNumber(double value) { return numbers::Plain(value); }

std::string DxfHandle(uint64_t handle) {
    std::string text = numbers::Hex(handle);
    // Hex gives lower-case letters: 43 arrives as 2b and leaves as 2B.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void GroupWriter::Text(int code, const std::string& value) {
    // Group codes right-aligned in three places, as CAD programs write them.
    const std::string number = std::to_string(code);
    // 0 becomes two spaces and 0, 62 gets one space, 330 none.
    if (number.size() < 3) text_.append(3 - number.size(), ' ');
    text_ += number;
    text_ += '\n';
    // Written as it is, so a line break inside the value would shift every later pair.
    text_ += value;
    text_ += '\n';
}

void GroupWriter::Integer(int code, long long value) { Text(code, std::to_string(value)); }

void GroupWriter::Number(int code, double value) { Text(code, DxfNumber(value)); }

void GroupWriter::Handle(int code, uint64_t handle) { Text(code, DxfHandle(handle)); }

void GroupWriter::Point(int code, double x, double y) {
    Number(code, x);
    Number(code + 10, y);
    Number(code + 20, 0.0);
}

}  // namespace simhost
