// The little JSON the page reads from the module: texts and numbers written so that
// JSON.parse reads them back exactly.
#pragma once

#include <string>

namespace page {

// A UTF-8 text between quotes; bytes that are not UTF-8 pass through, so the text
// should be UTF-8.
std::string JsonText(const std::string& text);
// 17 significant digits, which read back to the same double (one printf; the shortest
// form costs several on every number of every motion's scene); null for one that is not
// finite.
std::string JsonNumber(double value);

}  // namespace page
