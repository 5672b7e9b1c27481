// Bytes of a session as the runner's messages show them, so that a message is
// always readable UTF-8 whatever the script held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace simhost {

// Length of the well-formed UTF-8 character that starts at `at`; 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8CharLength(std::string_view bytes, size_t at);

// UTF-8 characters as they are, a backslash as \\, and control bytes (NUL among
// them), DEL and bytes that are no UTF-8 as \xNN (lower-case hex): the journal's rule
// (EscapedText), a double quote left as it is, since a person reads the message.
std::string ShownText(std::string_view bytes);

}  // namespace simhost
