/*
 * Binds the two text conversions to code page 949, leaving the quoting and the encoding to shared
 * helpers.
 */
#include "simhost/core/Cp949Text.h"

#include "simhost/core/EscapedText.h"

#include "standin/codepage/Cp949.h"

namespace simhost {

std::string QuoteCp949(const std::string& bytes) { return QuotedText(bytes, TextEncoding::Cp949); }

std::optional<std::string> Utf8ToCp949(const std::string& utf8) {
    return codepage::EncodeUtf8(codepage::Cp949(), utf8);
}

}  // namespace simhost
