/*
 * Compiles one of three versions of the same conversion, chosen by platform. Each takes the whole
 * string at once and returns plain bytes, and input that it cannot decode ends in a
 * std::runtime_error instead of a wrong expectation.
 */
#include "tests/support/Cp949.h"

#include <stdexcept>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

std::string Cp949(const std::string& utf8) {
    // A first call without a buffer only asks for the length. As the input size is passed, no
    // terminator is counted.
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                               static_cast<int>(utf8.size()), nullptr, 0);
    // An empty string also gives 0 here and is no error.
    if (wideLength <= 0 && !utf8.empty()) throw std::runtime_error("not UTF-8: " + utf8);
    std::vector<wchar_t> wide(static_cast<size_t>(wideLength) + 1);
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wideLength);
    const int length = WideCharToMultiByte(949, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(949, 0, wide.data(), wideLength, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

#elif defined(__EMSCRIPTEN__)
// Emscripten's iconv has no code page 949: the stand-ins' tables, which the native
// build checks against glibc's iconv and the windows builds against Windows.
#include "standin/codepage/CodePage.h"

#include <optional>

std::string Cp949(const std::string& utf8) {
    const std::optional<std::string> bytes = codepage::EncodeUtf8(*codepage::FindCodePage(949), utf8);
    if (!bytes) throw std::runtime_error("not UTF-8 of code page 949 characters: " + utf8);
    return *bytes;
}

#else
#include <iconv.h>

std::string Cp949(const std::string& utf8) {
    iconv_t converter = iconv_open("CP949", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP949 converter");
    std::vector<char> in(utf8.begin(), utf8.end());
    // Ample for one call: an ASCII byte stays one byte, and a Hangul syllable shrinks from three
    // bytes to two.
    std::vector<char> out(utf8.size() * 2 + 4);
    char* inPointer = in.data();
    size_t inLeft = in.size();
    char* outPointer = out.data();
    size_t outLeft = out.size();
    const size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // Closed before the result is checked, so the throw does not leak the converter.
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1)) throw std::runtime_error("cannot convert: " + utf8);
    // iconv lowers outLeft as it writes: for one syllable, 10 bytes of room less 8 left gives 2.
    return std::string(out.data(), out.size() - outLeft);
}
#endif
