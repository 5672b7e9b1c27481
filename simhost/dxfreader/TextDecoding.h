// Texts of a DXF file as UTF-8: before R2007 their bytes are in the code page that the
// header's $DWGCODEPAGE names, from R2007 on they are UTF-8. Bytes that begin no
// character become U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace codepage {
struct CodePage;
}

namespace dxfreader {

class TextDecoder {
public:
    static TextDecoder Utf8() { return TextDecoder(0, nullptr); }
    // Nothing when there is no table for the code page (standin/codepage).
    static std::optional<TextDecoder> ForCodePage(unsigned codePage);

    std::string Decode(std::string_view bytes) const;
    unsigned CodePage() const { return codePage_; }  // 0 for UTF-8

private:
    TextDecoder(unsigned codePage, const codepage::CodePage* page) : codePage_(codePage), page_(page) {}
    unsigned codePage_;
    const codepage::CodePage* page_;
};

// The Windows code page that a $DWGCODEPAGE value names ("ANSI_949": 949), in any case;
// nothing for a name of another form.
std::optional<unsigned> CodePageOfName(std::string_view name);

}  // namespace dxfreader
