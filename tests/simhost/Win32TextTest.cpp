// The texts the Windows stand-in host hands to user32 and takes from it: converted by
// the one converter, so that the window and the dialog's record agree with the journal
// where Windows' own code page 949 does not.
#include "simhost/core/Win32Text.h"
#include "tests/support/Cp949.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

namespace {

std::wstring WindowsWide(const std::string& bytes) {
    wchar_t wide[8] = {};
    const int length = MultiByteToWideChar(949, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 8);
    return std::wstring(wide, static_cast<std::size_t>(length > 0 ? length : 0));
}

TEST(Win32TextTest, Cp949TextsBecomeTheirUtf16AndBack) {
    const std::string layer = Cp949("치수 레이어 12");
    EXPECT_EQ(L"치수 레이어 12", simhost::WideFromCp949(layer));
    EXPECT_EQ(layer, simhost::Cp949FromWide(L"치수 레이어 12"));
    EXPECT_EQ(L"", simhost::WideFromCp949(""));
    EXPECT_EQ(L"a? b", simhost::WideFromCp949("a\xb0 b"));  // a lead byte before a byte that cannot follow it
    EXPECT_EQ("a?b", simhost::Cp949FromWide(L"a\xD83D\xDE00"
                                            L"b"));  // one character that 949 lacks
}

TEST(Win32TextTest, TheUserDefinedAreasAreNoCharacters) {
    // Windows reads them as private-use characters; the stand-in host, as the journal, not.
    for (const std::string& pair : {std::string("\xc9\xa1"), std::string("\xfe\xfe")}) {
        EXPECT_EQ(1u, WindowsWide(pair).size());
        EXPECT_EQ(L"??", simhost::WideFromCp949(pair));
        EXPECT_EQ("?", simhost::Cp949FromWide(WindowsWide(pair)));
    }
}

TEST(Win32TextTest, WideTextsBecomeUtf8) {
    EXPECT_EQ("치수 layer", simhost::Utf8FromWide(L"치수 layer"));
    EXPECT_EQ("\xf0\x9f\x98\x80", simhost::Utf8FromWide(L"\xD83D\xDE00"));
    EXPECT_EQ("a?b", simhost::Utf8FromWide(L"a\xD800"
                                           "b"));  // a lone surrogate
}

TEST(Win32TextTest, WindowsOwnNarrowTextsAreInTheAnsiCodePage) {
    // The test programs run with the ANSI code page 949 of a Korean Windows.
    ASSERT_EQ(949u, GetACP());
    EXPECT_EQ(L"세션 1", simhost::WideFromAnsi(Cp949("세션 1")));
}

}  // namespace
