// The one way the host writes a text into its own lines (the journal, the session lines
// it writes, its messages), so that what it writes the session format reads back: every
// character as UTF-8, a backslash as \\, and control bytes, DEL and every byte that begins
// no character of the text's encoding as \xNN (lower-case hex). A quoted text also writes
// the double quote as \".
#pragma once

#include <string>
#include <string_view>

namespace simhost {

enum class TextEncoding {
    Utf8,   // the session scripts, file names, what a window shows
    Cp949,  // the plug-in's narrow texts
};

// The text as it stands inside a message ('...'): a double quote as it is.
std::string EscapedText(std::string_view bytes, TextEncoding encoding);
// The text between double quotes, as the session format reads a quoted text.
std::string QuotedText(std::string_view bytes, TextEncoding encoding);

}  // namespace simhost
