// The code page a DXF file of release R2000 declares ($DWGCODEPAGE) and its texts in
// it: such a file holds bytes of one Windows code page, and a character that page lacks
// is written \U+XXXX, which R2000 readers turn back into the character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simhost {

inline constexpr unsigned kDefaultDxfCodePage = 1252;

// For these texts (UTF-8): 1252 when they are ASCII; else `preferred` (the page the
// drawing was read in, 0 for none) when it has every character; else the first page
// that has every one, of 1252, 1250, 1251, 1253 to 1258, 874, 932, 936, 949 and 950
// (single-byte pages first); else the first of those that has the most of them (the
// rest are escaped).
unsigned ChooseDxfCodePage(const std::vector<std::string_view>& texts, unsigned preferred);

// UTF-8 as the page's bytes, each character it lacks as \U+XXXX (upper-case hex; a
// surrogate pair of them beyond U+FFFF), each invalid byte as \U+FFFD.
std::string EncodeDxfText(std::string_view utf8, unsigned page);

}  // namespace simhost
