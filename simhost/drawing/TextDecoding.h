// Texts of a DXF file as UTF-8: before R2007 their bytes are in the code page that the
// header's $DWGCODEPAGE names, from R2007 on they are UTF-8. Bytes that begin no
// character become U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drawing {

class TextDecoder {
public:
    static TextDecoder Utf8() { return TextDecoder(0); }
    // Nothing when there is no table for the code page.
    static std::optional<TextDecoder> ForCodePage(unsigned codePage);

    std::string Decode(std::string_view bytes) const;
    unsigned CodePage() const { return codePage_; }  // 0 for UTF-8

private:
    explicit TextDecoder(unsigned codePage) : codePage_(codePage) {}
    unsigned codePage_;
};

// The Windows code page that a $DWGCODEPAGE value names ("ANSI_949": 949), in any case;
// nothing for a name of another form.
std::optional<unsigned> CodePageOfName(std::string_view name);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace drawing
