/*
 * Measures UTF-8 characters through codepage::ReadUtf8 and escapes script bytes for messages
 * through EscapedText, holding no state.
 */
#include "simhost/session/ShownText.h"

#include "simhost/core/EscapedText.h"

#include "standin/codepage/Unicode.h"

namespace simhost {

size_t Utf8CharLength(std::string_view bytes, size_t at) {
    return at < bytes.size() ? codepage::ReadUtf8(bytes, at).length : 0;
}

std::string ShownText(std::string_view bytes) { return EscapedText(bytes, TextEncoding::Utf8); }

}  // namespace simhost
