// The characters a TEXT or MTEXT shows, from its value (already UTF-8): the special
// characters and escapes replaced, MTEXT's formatting codes taken out.
#pragma once

#include <string>
#include <string_view>

namespace dxfreader {

class TextDecoder;

// %%d, %%p, %%c as degree, plus-minus and diameter signs, %%% as %; %%k, %%o, %%u
// (strike, over and underline) dropped; \U+XXXX and \M+nXXXX (a byte pair of code page
// 932, 950, 949, 1361 or 936 for n = 1..5, when there is a table for it) as their
// characters.
std::string PlainText(std::string_view text);
// The above and MTEXT's codes: \P (and \N) a line break, \~ a space, \\ \{ \} the
// characters, braces dropped, \A \C \c \F \f \H \Q \T \W \p up to their ';' dropped,
// \L \l \O \o \K \k \X dropped, \S a^b; as a/b, ^I a tab, ^J a line break.
std::string PlainMText(std::string_view text);

}  // namespace dxfreader
