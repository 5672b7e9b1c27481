/*
 * Holds the checks the harnesses share: one prints what broke and aborts, the other two only
 * inspect text and keep no state.
 */
#include "fuzz/FuzzChecks.h"

#include <cstdio>
#include <cstdlib>

void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

int LineCount(std::string_view text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    // A last line without '\n' adds one: "a\nb" gives 2, "a\n" gives 1, an empty text 0.
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

bool IsReadableMessage(const std::string& message) {
    for (size_t i = 0; i < message.size();) {
        const auto lead = static_cast<unsigned char>(message[i]);
        if (lead < 0x20 || lead == 0x7F) return false;
        // Length 0 marks a byte that cannot start a character, such as a stray continuation byte
        // 0x80 or the overlong leads 0xC0 and 0xC1.
        size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
        // Must come before the loop below, which reads up to message[i + length - 1]: a lead 0xE2
        // as the last of 5 bytes gives 4 + 3 > 5.
        if (length == 0 || i + length > message.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(message[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}
