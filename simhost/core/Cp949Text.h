// Code page 949 texts of the plug-in shown in the journal as UTF-8, and session
// texts (UTF-8) turned into code page 949 for the registry and the dialog. Every
// build converts with the same tables (standin/codepage/), so a journal line is the
// same in all of them.
#pragma once

#include <optional>
#include <string>

namespace simhost {

// The text as UTF-8 between quotes (QuotedText): `"` and `\` become \" and \\, control
// bytes and bytes that are no code page 949 character become \xNN (lower-case hex).
std::string QuoteCp949(const std::string& bytes);

// UTF-8 to code page 949; nothing when the text is not UTF-8 or has a character
// that code page 949 lacks. ASCII stays as it is.
std::optional<std::string> Utf8ToCp949(const std::string& utf8);

}  // namespace simhost
