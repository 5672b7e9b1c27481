#!/usr/bin/env python3
"""Writes standin/codepage/CodePageTables.cpp: the Windows code pages of the stand-in
host and the DXF reader, as glibc's converters have them.

Every table comes from glibc's iconv(3), called through ctypes: each single byte, each
pair of a lead byte (0x80 to 0xFF) with any byte, and each Unicode scalar value, one
conversion at a time (with the shift state flushed, as CP1255 and CP1258 hold a letter
back to combine it with a mark). Python's own codecs are not used.

The glibc charset for each Windows code page:
  874 CP874 (WINDOWS-874)     932 CP932 (WINDOWS-31J)   936 GBK (CP936)
  949 CP949 (UHC)             950 BIG5 (CP950 is its alias)
  1250 to 1258 CP1250 to CP1258
Of glibc's Japanese charsets CP932 is Microsoft's (IBM943 maps 0x5C to the yen sign),
GBK is glibc's name of code page 936, and glibc's CP950 opens the same tables as BIG5.

    scripts/make-codepage-tables.py [OUTPUT]   (default: the file in the source tree)
"""
import ctypes
import os
import sys

PAGES = [
    (874, "CP874"),
    (932, "CP932"),
    (936, "GBK"),
    (949, "CP949"),
    (950, "BIG5"),
] + [(n, "CP%d" % n) for n in range(1250, 1259)]
DOUBLE_BYTE = {932, 936, 949, 950}
NONE = 0xFFFF  # U+FFFF is no character: no page maps a byte to it

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
libc.gnu_get_libc_version.restype = ctypes.c_char_p
FAILED = ctypes.c_size_t(-1).value


class Converter:
    def __init__(self, to, frm):
        self.cd = libc.iconv_open(to.encode(), frm.encode())
        if self.cd in (None, FAILED):
            sys.exit("glibc cannot convert %s to %s" % (frm, to))
        self.out = ctypes.create_string_buffer(64)

    def __call__(self, data):
        """The whole of data converted, or None when glibc refuses any of it."""
        libc.iconv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outptr = ctypes.c_char_p(ctypes.addressof(self.out))
        outleft = ctypes.c_size_t(len(self.out))
        if libc.iconv(self.cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                      ctypes.byref(outleft)) == FAILED or inleft.value:
            return None
        if libc.iconv(self.cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft)) == FAILED:
            return None
        return self.out.raw[:len(self.out) - outleft.value]


def code_points(utf32):
    return [int.from_bytes(utf32[i:i + 4], "little") for i in range(0, len(utf32), 4)]


def one_character(decode, data):
    """The code point data decodes to, when it is exactly one character."""
    out = decode(data)
    if out is None:
        return None
    points = code_points(out)
    return points[0] if len(points) == 1 else None


def tables(number, name):
    decode = Converter("UTF-32LE", name)
    encode = Converter(name, "UTF-32LE")
    single = [one_character(decode, bytes([b])) for b in range(256)]
    leads = {}
    if number in DOUBLE_BYTE:
        for lead in range(0x80, 0x100):
            pairs = {t: one_character(decode, bytes([lead, t])) for t in range(256)}
            pairs = {t: cp for t, cp in pairs.items() if cp is not None}
            if pairs:
                assert single[lead] is None, "0x%02X is both a character and a lead byte" % lead
                leads[lead] = pairs
    for cp in [c for c in single if c is not None] + [c for p in leads.values() for c in p.values()]:
        assert cp < 0x10000 and cp != NONE, "U+%04X does not fit the tables" % cp

    # The encoder: what the decoder gives, first sequence first, and glibc's own choice
    # where it differs (a character with two sequences, one glibc writes but never reads,
    # one it reads but never writes).
    natural = {}
    for b, cp in enumerate(single):
        if cp is not None:
            natural.setdefault(cp, bytes([b]))
    for lead in sorted(leads):
        for t, cp in sorted(leads[lead].items()):
            natural.setdefault(cp, bytes([lead, t]))
    exceptions = {}
    for cp in range(0x110000):
        if 0xD800 <= cp <= 0xDFFF:
            continue
        if cp % 256 == 0:
            block = [c for c in range(cp, cp + 256) if not 0xD800 <= c <= 0xDFFF]
            # A block of which glibc writes nothing and the decoder gives nothing: skipped.
            skip = not any(c in natural for c in block) and encode_none(name, block)
        if skip:
            continue
        written = encode(cp.to_bytes(4, "little"))
        written = written if written else None
        if written != natural.get(cp):
            assert written is None or len(written) <= 3, "U+%04X: %r" % (cp, written)
            exceptions[cp] = written or b""
    return single, leads, exceptions


_ignoring = {}


def encode_none(name, block):
    """Whether glibc writes none of the block's characters."""
    if name not in _ignoring:
        _ignoring[name] = Converter(name + "//IGNORE", "UTF-32LE")
        _ignoring[name].out = ctypes.create_string_buffer(4096)
    convert = _ignoring[name]
    data = b"".join(c.to_bytes(4, "little") for c in block)
    libc.iconv(convert.cd, None, None, None, None)
    inbuf = ctypes.create_string_buffer(data, len(data))
    inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
    inleft = ctypes.c_size_t(len(data))
    outptr = ctypes.c_char_p(ctypes.addressof(convert.out))
    outleft = ctypes.c_size_t(len(convert.out))
    libc.iconv(convert.cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr), ctypes.byref(outleft))
    libc.iconv(convert.cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft))
    return inleft.value == 0 and outleft.value == len(convert.out)


def hex_string(values, indent="    "):
    text = "".join("%04X" % (NONE if v is None else v) for v in values)
    width = 96  # 24 values a line
    lines = [text[i:i + width] for i in range(0, len(text), width)]
    return "\n".join('%s"%s"' % (indent, line) for line in lines)


def page_source(number, name, single, leads, exceptions):
    out = ["// %d: glibc %s" % (number, name)]
    out.append("constexpr char kSingle%d[] =\n%s;" % (number, hex_string(single)))
    if leads:
        ranges, values = [], []
        for lead in range(0x80, 0x100):
            if lead not in leads:
                ranges.append("{0, 0, 0}")
                continue
            first, last = min(leads[lead]), max(leads[lead])
            assert first > 0, "a trail byte 0 would read as no lead byte"
            ranges.append("{0x%02X, 0x%02X, %d}" % (first, last, len(values)))
            values += [leads[lead].get(t) for t in range(first, last + 1)]
        out.append("constexpr LeadByte kLeads%d[128] = {\n    %s};" % (number, wrap(ranges)))
        out.append("constexpr char kPairs%d[] =\n%s;" % (number, hex_string(values)))
    if exceptions:
        items = []
        for cp in sorted(exceptions):
            b = exceptions[cp]
            padded = b + bytes(3 - len(b))
            items.append("{0x%04X, %d, {0x%02X, 0x%02X, 0x%02X}}" % ((cp, len(b)) + tuple(padded)))
        out.append("constexpr Encoding kEncodings%d[] = {\n    %s};" % (number, wrap(items)))
    return "\n".join(out)


def wrap(items, width=104):
    lines, line = [], ""
    for item in items:
        piece = item + ","
        if line and len(line) + 1 + len(piece) > width:
            lines.append(line)
            line = piece
        else:
            line = piece if not line else line + " " + piece
    lines.append(line)
    return "\n    ".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "standin", "codepage", "CodePageTables.cpp")
    parts, entries = [], []
    for number, name in PAGES:
        single, leads, exceptions = tables(number, name)
        parts.append(page_source(number, name, single, leads, exceptions))
        pairs = sum(len(p) for p in leads.values())
        print("%5d %-6s %3d bytes, %5d pairs, %4d encoder exceptions" %
              (number, name, sum(c is not None for c in single), pairs, len(exceptions)), file=sys.stderr)
        entries.append('    {%d, "%s", kSingle%d, %s, %s, %s, %s},' % (
            number, name, number,
            "kLeads%d" % number if leads else "nullptr",
            "kPairs%d" % number if leads else "nullptr",
            "kEncodings%d" % number if exceptions else "nullptr",
            "std::size(kEncodings%d)" % number if exceptions else "0"))
    version = libc.gnu_get_libc_version().decode()
    source = """// Generated by scripts/make-codepage-tables.py from glibc %s: do not edit.
// Each table is four hex digits a value, FFFF where there is no character.
#include "standin/codepage/CodePageTables.h"

#include <iterator>

// clang-format off
namespace codepage {
namespace {

%s

}  // namespace

const CodePage kCodePages[] = {
%s
};
const std::size_t kCodePageCount = std::size(kCodePages);

}  // namespace codepage
// clang-format on
""" % (version, "\n\n".join(parts), "\n".join(entries))
    with open(output, "w", encoding="ascii") as f:
        f.write(source)


if __name__ == "__main__":
    main()
