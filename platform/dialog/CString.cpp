/*
 * Compares narrow strings byte by byte, folding ASCII capitals but not the second byte of a
 * two-byte character.
 */
#include "platform/dialog/CString.h"

namespace {

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

unsigned char FoldAscii(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

int CString::CompareNoCase(const char* other) const {
    const auto* a = reinterpret_cast<const unsigned char*>(text_.c_str());
    const auto* b = reinterpret_cast<const unsigned char*>(other != nullptr ? other : "");
    bool inDoubleByte = false;  // the previous byte began a two-byte character in both
    for (;; ++a, ++b) {
        const unsigned char ca = inDoubleByte ? *a : FoldAscii(*a);
        const unsigned char cb = inDoubleByte ? *b : FoldAscii(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
        // A trail byte may itself lie in the lead range, so the flag drops after one byte: in B0
        // A1 41, A1 ends the character and 41 is folded.
        inDoubleByte = !inDoubleByte && IsLeadByte(ca);
    }
}
