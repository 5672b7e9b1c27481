// Session lines written by the host itself (the window's record, the journal's lines
// for the picks pick-centres makes), in the form the session format reads back to the
// same values: numbers in the shortest form that reads back to the same double, texts
// quoted with \", \\ and \xNN.
#pragma once

#include <string>

namespace simhost {

std::string PickLine(double x, double y);                        // pick X Y
std::string ElementPickLine(int elementId, double x, double y);  // pick-element ID at X Y
std::string MoveLine(double x, double y);                        // move X Y
inline constexpr char kConfirmLine[] = "confirm";
std::string DrawingLine(const std::string& file);  // drawing "FILE"

// A UTF-8 text between quotes (QuotedText): " and \ escaped, control bytes, DEL and
// bytes that are no UTF-8 as \xNN, so the line reads back as the same bytes.
std::string QuoteUtf8(const std::string& text);

}  // namespace simhost
