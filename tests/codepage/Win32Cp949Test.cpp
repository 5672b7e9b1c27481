// Under Wine there is no iconv: code page 949 is checked against Windows' own tables,
// every pair and every BMP character. Windows also maps C9A1 to C9FE and FEA1 to FEFE
// (user-defined areas) to private-use characters, and the single bytes 80 and FF to U+0080
// and U+F8F7, which glibc and so the converter do not.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "standin/codepage/CodePage.h"
#include "standin/codepage/Cp949.h"

namespace {

using codepage::Cp949;

// Pairs that Windows maps but the converter must refuse, so the tests below expect no character
// for them.
bool UserDefined(unsigned lead, unsigned trail) {
    return (lead == 0xC9 || lead == 0xFE) && trail >= 0xA1 && trail <= 0xFE;
}

bool WindowsOnlyByte(unsigned byte) { return byte == 0x80 || byte == 0xFF; }

TEST(Win32Cp949Test, ReadsEveryByteAsWindows) {
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const char bytes[1] = {static_cast<char>(byte)};
        wchar_t wide[2] = {};
        // With MB_ERR_INVALID_CHARS Windows answers 0 for a byte that is no character alone, such
        // as a lead byte, instead of putting a default character in its place.
        const int length = MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, bytes, 1, wide, 2);
        const codepage::Character read = codepage::ReadCharacter(Cp949(), std::string(bytes, 1), 0);
        if (length == 1 && !WindowsOnlyByte(byte)) {
            EXPECT_EQ(1u, read.length) << std::hex << byte;
            EXPECT_EQ(static_cast<char32_t>(wide[0]), read.codePoint) << std::hex << byte;
        } else {
            EXPECT_EQ(0u, read.length) << std::hex << byte << " read by Windows as " << length;
        }
    }
}

TEST(Win32Cp949Test, ReadsEveryPairAsWindows) {
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 1; trail < 0x100; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t wide[2] = {};
            const int length = MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, bytes, 2, wide, 2);
            const codepage::Character read = codepage::ReadCharacter(Cp949(), std::string(bytes, 2), 0);
            // Asked before the length, because Windows does map these pairs and they would
            // otherwise reach the branch that wants a character.
            if (UserDefined(lead, trail)) {
                EXPECT_EQ(0u, read.length) << std::hex << lead << ' ' << trail;
            } else if (length == 1) {
                EXPECT_EQ(2u, read.length) << std::hex << lead << ' ' << trail;
                EXPECT_EQ(static_cast<char32_t>(wide[0]), read.codePoint) << std::hex << lead << ' ' << trail;
            } else {
                // Windows saw no single character here, so the converter must not take both bytes
                // as one; whether it answers 0 or 1 is left open.
                EXPECT_NE(2u, read.length) << std::hex << lead << ' ' << trail;
            }
        }
    }
}

TEST(Win32Cp949Test, WritesEveryBmpCharacterAsWindows) {
    for (unsigned unit = 1; unit < 0x10000; ++unit) {
        // Half a surrogate pair is no character by itself, so there is nothing to compare.
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        const wchar_t wide = static_cast<wchar_t>(unit);
        char bytes[4] = {};
        BOOL lossy = FALSE;
        // WC_NO_BEST_FIT_CHARS keeps Windows from writing a look-alike for a character the page
        // lacks; it writes the default character and sets `lossy` instead, which the test below
        // relies on.
        const int length =
            WideCharToMultiByte(949, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4, nullptr, &lossy);
        const std::string written = codepage::EncodeCharacter(Cp949(), unit);
        const auto first = static_cast<unsigned char>(bytes[0]);
        // The reverse of the exceptions in reading: U+0080 comes back as the single byte 80, so
        // length is 1, windowsOnly is true and the converter must write nothing. The second byte
        // counts only when the length is 2.
        const bool windowsOnly = (length == 2 && UserDefined(first, static_cast<unsigned char>(bytes[1]))) ||
                                 (length == 1 && WindowsOnlyByte(first));
        if (length <= 0 || lossy || windowsOnly) {
            EXPECT_EQ("", written) << std::hex << unit;
        } else {
            EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), written) << std::hex << unit;
        }
    }
}

}  // namespace
