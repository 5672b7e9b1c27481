/*
 * Binds the general converters to page 949, looked up once on first use, with '?' for invalid
 * input.
 */
#include "standin/codepage/Cp949.h"

namespace codepage {

const CodePage& Cp949() {
    static const CodePage& page = *FindCodePage(949);
    return page;
}

std::u16string Utf16FromCp949(std::string_view bytes) { return DecodeToUtf16(Cp949(), bytes, u'?'); }

std::string Cp949FromUtf16(std::u16string_view text) { return EncodeUtf16(Cp949(), text, '?'); }

}  // namespace codepage
