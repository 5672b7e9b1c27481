// The shape of the generated tables (CodePageTables.cpp, written by
// scripts/make-codepage-tables.py). Values are four hex digits each, FFFF where a byte
// or a pair is no character.
#pragma once

#include <cstddef>

namespace codepage {

// The pairs of one lead byte: trails first..last, starting at `offset` values into the
// page's pairs; first 0 when the byte leads no pair.
struct LeadByte {
    unsigned char first;
    unsigned char last;
    unsigned offset;
};

// Where the encoder differs from "the first sequence the decoder reads as this
// character": a character with two sequences, or one written but never read as itself
// (a letter and its combining mark, a compatibility form); length 0: never written.
struct Encoding {
    char32_t codePoint;
    unsigned char length;
    unsigned char bytes[3];
};

struct CodePage {
    unsigned number;        // the Windows code page
    const char* glibcName;  // the charset the tables were made from
    const char* single;     // 256 values
    const LeadByte* leads;  // 128, for 0x80 to 0xFF; nullptr for a single-byte page
    const char* pairs;
    const Encoding* encodings;  // sorted by code point
    std::size_t encodingCount;
};

extern const CodePage kCodePages[];
extern const std::size_t kCodePageCount;

}  // namespace codepage
