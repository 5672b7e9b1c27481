/*
 * Builds session lines as plain strings without a line end: coordinates go through FormatDouble,
 * file names through QuoteUtf8. A file named a"b comes out as drawing "a\"b", which TokenizeLine
 * splits into the same name again.
 */
#include "simhost/session/ScriptLines.h"

#include "simhost/core/EscapedText.h"
#include "simhost/core/JournalFormat.h"
#include "simhost/numbers/NumberText.h"

namespace simhost {

std::string PickLine(double x, double y) { return "pick " + FormatDouble(x) + " " + FormatDouble(y); }

std::string ElementPickLine(int elementId, double x, double y) {
    return "pick-element " + std::to_string(elementId) + " at " + FormatDouble(x) + " " + FormatDouble(y);
}

std::string MoveLine(double x, double y) { return "move " + FormatDouble(x) + " " + FormatDouble(y); }

std::string DrawingLine(const std::string& file) { return "drawing " + QuoteUtf8(file); }

std::string QuoteUtf8(const std::string& text) { return QuotedText(text, TextEncoding::Utf8); }

}  // namespace simhost
