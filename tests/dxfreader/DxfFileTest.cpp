// The file as a whole: the header's release and code page decide how texts are decoded;
// what is no ASCII DXF is refused saying what it is; a broken file names its line.
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfreader/Flattening.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace dxfreader;
using drawing_test::Dxf;
using drawing_test::Groups;
using drawing_test::Read;

// Gives the bare variables without a SECTION around them, because Dxf adds that. An empty code
// page leaves $DWGCODEPAGE out altogether, which is how the cases below reach the default of 1252.
std::string Header(const std::string& version, const std::string& codePage) {
    std::string header = Groups({{9, "$ACADVER"}, {1, version}});
    if (!codePage.empty()) header += Groups({{9, "$DWGCODEPAGE"}, {3, codePage}});
    return header;
}

// The same bytes stand as the layer name (group 8) and as the text (group 1), so one file can show
// the decoding of both. Layers and blocks stay empty, so Dxf writes no TABLES or BLOCKS section
// and the layer is known from the entity alone.
std::string TextFile(const std::string& version, const std::string& codePage, const std::string& bytes) {
    return Dxf({Header(version, codePage), "", "",
                Groups({{0, "TEXT"}, {8, bytes}, {10, "0"}, {20, "0"}, {40, "1"}, {1, bytes}})});
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    // Two digits and the terminating null that snprintf writes.
    char digits[3];
    for (char c : bytes) {
        // Where char is signed, the byte E9 would widen to FFFFFFE9 without the cast, and the
        // buffer would keep "FF" of it.
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

TEST(DxfFile, TextsDecodedByCodePageBeforeR2007AndAsUtf8After) {
    struct Case {
        const char* version;
        const char* codePage;
        std::string bytes;
        std::string text;  // UTF-8
        // The code page the drawing must report; 0 where the texts are taken as UTF-8 and the
        // header's code page plays no part.
        unsigned decodedAs;
    };
    // Written as byte escapes, so the value does not depend on the encoding the compiler assumes
    // for the source.
    const std::string korean = "\xED\x95\x9C\xEA\xB8\x80 \xEA\xB5\xAC\xEB\xA9\x8D";  // 한글 구멍
    // The second case has the code page in lower case and mixes raw bytes with an escape: Hex
    // writes the two CP949 bytes as four digits behind \M+3, and one character must come back. In
    // the AC1021 case the byte FF can't occur in UTF-8 and becomes U+FFFD without a warning. The
    // last case shows that \U+ escapes are still resolved when the file is UTF-8.
    const Case cases[] = {
        {"AC1015", "ANSI_949", Cp949(korean), korean, 949},
        {"AC1009", "ansi_949", Cp949(korean) + " \\M+3" + Hex(Cp949("\xED\x95\x9C")),
         korean + " \xED\x95\x9C", 949},
        {"AC1015", "ANSI_1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", 1252},
        {"AC1015", "ANSI_1251", "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8", 1251},  // При
        {"AC1015", "", "\xE9", "\xC3\xA9", 1252},
        {"AC1021", "ANSI_949", korean + " \xFF", korean + " \xEF\xBF\xBD", 0},  // R2007: UTF-8, U+FFFD
        {"AC1032", "ANSI_1252", "\\U+D55C", "\xED\x95\x9C", 0},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = Read(TextFile(c.version, c.codePage, c.bytes));
        EXPECT_EQ(d.codePage, c.decodedAs) << c.version << " " << c.codePage;
        // An ASSERT, because the lines below index the first entity.
        ASSERT_EQ(d.entities.size(), 1u);
        const std::string expectedLayer =
            c.text.substr(0, c.text.find(" \xED\x95\x9C") == std::string::npos || c.decodedAs != 949
                                 ? c.text.size()
                                 : c.text.find(" \xED\x95\x9C"));
        EXPECT_EQ(std::get<Text>(d.entities[0].shape).text, c.text) << c.version << " " << c.codePage;
        // The streamed warnings[0] is evaluated only when the check fails, so it is not touched
        // while the list is empty.
        EXPECT_TRUE(d.warnings.empty()) << d.warnings[0];
        (void)expectedLayer;
    }
    // Layer names go through the same decoding as texts. The file has no LAYER table, so the
    // entity's own layer must be the first one listed.
    const DxfDrawing korean949 = Read(TextFile("AC1015", "ANSI_949", Cp949(korean)));
    EXPECT_EQ(korean949.layers[0].name, korean);

    // An unknown code page does not stop the reading: byte E9 is taken as code page 1252, giving
    // U+00E9 (C3 A9 in UTF-8), and one warning tells of it.
    const DxfDrawing unknown = Read(TextFile("AC1015", "ANSI_12345", "\xE9"));
    EXPECT_EQ(std::get<Text>(unknown.entities[0].shape).text, "\xC3\xA9");
    ASSERT_EQ(unknown.warnings.size(), 1u);
    EXPECT_EQ(unknown.warnings[0],
              "t.dxf: the code page ANSI_12345 is not known: its texts are read as code page 1252");
}

TEST(DxfFile, WhatIsNoAsciiDxfIsRefusedSayingWhatItIs) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    // The binary samples pass their length, as a string made from the bare literal would end at
    // its first null byte. The LINE sample has well-formed groups and is refused only because its
    // first group is no SECTION.
    const Case cases[] = {
        {std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24),
         "d.dxf: a binary DXF file; only ASCII DXF files are read"},
        {std::string("AC1027\0\0\0\0\0\x1f", 12),
         "d.dxf: a DWG drawing (AC1027), not a DXF file: save it as an ASCII DXF"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "d.dxf: not a DXF file: it holds binary data"},
        {"Hello, world\n", "d.dxf: not a DXF file: it does not begin with a group code"},
        {"0\nLINE\n8\n0\n", "d.dxf: not a DXF file: it does not begin with a SECTION"},
        {"", "d.dxf: not a DXF file: it is empty"},
    };
    for (const Case& c : cases) {
        // Called directly, since the fixture's Read would fail the test on a status other than
        // Read.
        const ReadResult result = ReadDxf(c.bytes, "d.dxf");
        EXPECT_EQ(result.status, ReadStatus::NotAsciiDxf) << c.message;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(DxfFile, ABrokenFileNamesItsLineAndGivesNothing) {
    const std::string start =
        Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, "0"}, {10, "1"}, {20, "1"}});
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {start + Groups({{0, "LINE"}, {10, "x1"}}), "b.dxf:15: group 10 wants a finite number, found \"x1\""},
        {start + Groups({{0, "LINE"}}), "b.dxf:14: the file ends inside the ENTITIES section"},
        {start + "12\n", "b.dxf:13: the file ends after group code 12 without its value"},
        {Groups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "A"}, {0, "POINT"}, {0, "ENDSEC"}}),
         "b.dxf:11: ENDBLK of block \"A\" expected, found group 0 \"ENDSEC\""},
        {start + Groups({{0, "ENDSEC"}, {1, "stray"}}),
         "b.dxf:15: SECTION or EOF expected, found group 1 \"stray\""},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadDxf(c.bytes, "b.dxf");
        EXPECT_EQ(result.status, ReadStatus::Broken);
        EXPECT_EQ(result.message, c.message);
        // Where a case uses the start, a complete POINT came before the error; it must not be
        // handed out either.
        EXPECT_TRUE(result.drawing.entities.empty());
    }
}

TEST(DxfFile, AStrayEndsecInTheHeaderIsPassedOverAndAMissingEofToo) {
    const std::string file = Groups({{999, "dxflib"},
                                     {0, "SECTION"},
                                     {2, "HEADER"},
                                     {9, "$ACADVER"},
                                     {1, "AC1015"},
                                     {0, "ENDSEC"},
                                     {9, "$DWGCODEPAGE"},
                                     {3, "ANSI_949"},
                                     {0, "ENDSEC"},
                                     {0, "SECTION"},
                                     {2, "ENTITIES"},
                                     {0, "POINT"},
                                     {10, "1"},
                                     {20, "2"},
                                     {0, "ENDSEC"}});
    const ReadResult result = ReadDxf(file, "h.dxf");
    ASSERT_EQ(result.status, ReadStatus::Read) << result.message;
    EXPECT_EQ(result.drawing.codePage, 949u);  // read after the stray ENDSEC
    EXPECT_EQ(result.drawing.entities.size(), 1u);
    // Warnings are compared in the order they arise; the missing EOF concerns the whole file and
    // so carries no line.
    const std::vector<std::string> expected = {"h.dxf:11: an ENDSEC inside the HEADER section, passed over",
                                               "h.dxf: the file ends without EOF"};
    EXPECT_EQ(result.drawing.warnings, expected);
}

TEST(DxfFile, UnreadableFile) {
    const ReadResult result = ReadDxfFile("/no/such/folder/x.dxf");
    EXPECT_EQ(result.status, ReadStatus::Unreadable);
    EXPECT_EQ(result.message, "/no/such/folder/x.dxf: cannot be opened");
}

TEST(DxfFile, ExtentsOfArcsAreExactAndCurvesFlattenWithinTheTolerance) {
    // An arc of radius 2 around (1, 1) from 80 to 100 degrees reaches its top at 90.
    const Extents arc = ExtentsOf(Shape{Arc{{1, 1}, 2, 80, 100}});
    // The ends alone would reach only 1 + 2 sin 80 = 2.97. The comparison is exact, so the top has
    // to come out as centre plus radius without rounding.
    EXPECT_EQ(arc.maxY, 3.0);
    // A semicircle bulge (1) from (0, 0) to (2, 0) runs below the chord, counter-clockwise.
    const Extents bulge = ExtentsOf(Shape{Polyline{{{{0, 0}, 1.0}, {{2, 0}, 0.0}}, false}});
    // A bulge is the tangent of a quarter of the swept angle: 1 means 45 degrees, hence a half
    // circle. With a chord of 2 its centre is (1, 0), its radius 1 and its lowest point (1, -1).
    EXPECT_EQ(bulge.minY, -1.0);
    EXPECT_EQ(bulge.maxY, 0.0);
    const double tolerance = 0.001;
    // With a ratio of 1 and a full turn the ellipse is a circle of radius 10 around (5, 5), so
    // distances from the centre can be checked directly.
    const Ellipse circle{{5, 5}, {10, 0}, 1.0, 0.0, 2 * drawing_test::kPi};
    const std::vector<Point> points = FlattenEllipse(circle, tolerance);
    // With fewer than two points the loop would run through without checking a thing.
    ASSERT_GE(points.size(), 3u);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // A chord lies furthest from its arc at its middle, so this one point decides the
        // tolerance. For radius 10 and 0.001 the middle must be at least 9.999 from the centre,
        // which takes 223 or more chords for the full turn.
        const Point middle{(points[i].x + points[i + 1].x) / 2 - 5, (points[i].y + points[i + 1].y) / 2 - 5};
        EXPECT_GE(std::hypot(middle.x, middle.y), 10.0 - tolerance) << i;
        EXPECT_NEAR(std::hypot(points[i].x - 5, points[i].y - 5), 10.0, 1e-12);
    }
    const std::vector<Point> polyline =
        FlattenPolyline(Polyline{{{{0, 0}, 1.0}, {{2, 0}, 0.0}}, false}, tolerance);
    // The ends must be the given vertices exactly, not points computed on the arc.
    EXPECT_EQ(polyline.front().x, 0.0);
    EXPECT_EQ(polyline.back().x, 2.0);
    // The half circle hangs below the chord; the small allowance is for rounding at its ends.
    for (const Point& p : polyline) EXPECT_LE(p.y, 1e-12);
}

}  // namespace
