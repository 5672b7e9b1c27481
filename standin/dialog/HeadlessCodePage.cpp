/*
 * Fixes the code page for the window system's narrow texts and passes each conversion on with a
 * question mark for invalid input.
 */
#include "standin/dialog/HeadlessCodePage.h"

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Unicode.h"

namespace {

// Looked up once; the dereference relies on 949 being found.
const codepage::CodePage& AnsiCodePage() {
    static const codepage::CodePage& page = *codepage::FindCodePage(949);
    return page;
}

}  // namespace

std::u16string WideFromAnsi(std::string_view ansi) {
    return codepage::DecodeToUtf16(AnsiCodePage(), ansi, u'?');
}

std::string AnsiFromWide(std::u16string_view wide) {
    return codepage::EncodeUtf16(AnsiCodePage(), wide, '?');
}

std::string Utf8FromWide(std::u16string_view wide) { return codepage::Utf8FromUtf16(wide, U'?'); }
