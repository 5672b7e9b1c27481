// Reading session scripts: what each line means, and the lines refused with the
// file, the line number and why.
#include "simhost/session/SessionScript.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using simhost::ParseSession;
using simhost::SessionStep;
using Kind = SessionStep::Kind;

// Parses a text expected to hold one step and no errors, and hands that step back for the caller's
// checks. The checks are EXPECT, not ASSERT, so the caller carries on after a failure. With no
// step at all it returns a default SessionStep instead of indexing an empty list; with several it
// returns the first.
SessionStep Only(const std::string& text) {
    const simhost::SessionScript script = ParseSession(text);
    EXPECT_TRUE(script.errors.empty()) << (script.errors.empty() ? "" : script.errors[0].message);
    EXPECT_EQ(1u, script.steps.size());
    return script.steps.empty() ? SessionStep() : script.steps[0];
}

TEST(SessionParserTest, EventLinesCarryTheirPointsAndIds) {
    // The options are written in another order than the help text gives (element, instance,
    // detail), and their values differ, so an id stored by position instead of by keyword would
    // show up.
    const SessionStep pick = Only("pick 10 -2.5 detail 7 element 5 instance 6");
    EXPECT_EQ(Kind::Pick, pick.kind);
    EXPECT_EQ(10, pick.x);
    // Exact comparison of doubles is sound here: -2.5 and 10 have exact binary forms, so no
    // tolerance is needed.
    EXPECT_EQ(-2.5, pick.y);
    EXPECT_EQ(5, pick.ids.elementId);
    EXPECT_EQ(6, pick.ids.instanceId);
    EXPECT_EQ(7, pick.ids.detailId);

    // Coordinates take a leading plus sign and an exponent: +1e2 reads as 100. With no options
    // given, the element id stays 0.
    const SessionStep plain = Only("pick +1e2 0.125");
    EXPECT_EQ(100, plain.x);
    EXPECT_EQ(0, plain.ids.elementId);

    const SessionStep move = Only("move 3 4");
    EXPECT_EQ(Kind::Move, move.kind);
    EXPECT_EQ(4, move.y);
    EXPECT_EQ(Kind::Confirm, Only("confirm").kind);
    // The number has to be something other than 1 or 2: those two events have commands of their
    // own, pick and move, and the table of refused lines below expects them to be turned away.
    const SessionStep event = Only("event 42");
    EXPECT_EQ(Kind::Event, event.kind);
    EXPECT_EQ(42, event.number);

    // Here the id follows the command directly and the point comes after the word "at", the
    // reverse of pick. The id lands in the same ids.elementId field that pick's element option
    // fills.
    const SessionStep element = Only("pick-element 101 at 5 6");
    EXPECT_EQ(Kind::PickElement, element.kind);
    EXPECT_EQ(101, element.ids.elementId);
    EXPECT_EQ(5, element.x);
    // The point is optional; without "at X Y" the step keeps x at 0.
    EXPECT_EQ(0, Only("pick-element 7").x);
    EXPECT_EQ(Kind::Start, Only("start").kind);
}

TEST(SessionParserTest, DrawingFaultAndLayerLines) {
    // Four different values, so that swapped axes or swapped reference points cannot pass
    // unnoticed.
    const SessionStep placed = Only("place-dimension 1 2 30 40");
    EXPECT_EQ(Kind::PlaceDimension, placed.kind);
    EXPECT_EQ(1, placed.dimension.ref1X);
    EXPECT_EQ(2, placed.dimension.ref1Y);
    EXPECT_EQ(30, placed.dimension.ref2X);
    EXPECT_EQ(40, placed.dimension.ref2Y);
    EXPECT_EQ(Kind::PlaceElement, Only("place-element").kind);
    // The layer is signed, and it travels in the same number field that holds an event's number
    // and a fault's count. What the number means therefore depends on kind.
    EXPECT_EQ(-3, Only("layer -3").number);

    const SessionStep preview = Only("fault preview-segment");
    EXPECT_EQ(SessionStep::FaultKind::PreviewSegment, preview.fault);
    // Without a count the fault refuses one segment. A written count replaces that, as with 3
    // below, and must be 1 or more.
    EXPECT_EQ(1, preview.number);
    EXPECT_EQ(3, Only("fault final-segment 3").number);
    EXPECT_EQ(SessionStep::FaultKind::FigureSegment, Only("fault figure-segment").fault);
    EXPECT_EQ(SessionStep::FaultKind::Registration, Only("fault registration").fault);
    EXPECT_EQ(SessionStep::FaultKind::DimensionLookup, Only("fault dimension-lookup").fault);
}

TEST(SessionParserTest, SketchLinesGiveLinesAndCircles) {
    const SessionStep line = Only("sketch-line 1 -2 3.5 +4e1");
    // Lines and circles share the step kind Sketch; sketch.kind tells them apart, so code reading
    // a step has to look at both.
    EXPECT_EQ(Kind::Sketch, line.kind);
    EXPECT_EQ(simhost::Sketch::Kind::Line, line.sketch.kind);
    EXPECT_EQ(1, line.sketch.x1);
    EXPECT_EQ(-2, line.sketch.y1);
    EXPECT_EQ(3.5, line.sketch.x2);
    EXPECT_EQ(40, line.sketch.y2);

    const SessionStep circle = Only("sketch-circle 60 -20 0.5");
    EXPECT_EQ(Kind::Sketch, circle.kind);
    EXPECT_EQ(simhost::Sketch::Kind::Circle, circle.sketch.kind);
    // A circle keeps its centre in x1 and y1, the fields a line uses for its first end. The third
    // number goes to radius, not to x2.
    EXPECT_EQ(60, circle.sketch.x1);
    EXPECT_EQ(-20, circle.sketch.y1);
    EXPECT_EQ(0.5, circle.sketch.radius);
    // A step for which DrivesCommand is false does not count as the start of the command, so lines
    // that have to precede the start may still follow a sketch line.
    EXPECT_FALSE(circle.DrivesCommand());

    // Background geometry is no set-up of the command: it may follow the first event.
    const simhost::SessionScript script =
        ParseSession("pick 0 0\nsketch-line 0 0 1 1\nsketch-circle 1 1 1\n");
    EXPECT_TRUE(script.errors.empty());
    EXPECT_EQ(3u, script.steps.size());
}

TEST(SessionParserTest, RegistryLinesGiveCp949TextsAndRawValues) {
    // The quotes delimit the text and are not part of the stored data.
    const SessionStep text = Only("registry set mLayer \"12\"");
    EXPECT_EQ(Kind::RegistrySet, text.kind);
    EXPECT_EQ("mLayer", text.name);
    EXPECT_EQ("12", text.data);
    // The script is UTF-8, but the data holds the bytes of code page 949, so the expected value
    // goes through the Cp949 helper instead of being compared with the literal directly.
    EXPECT_EQ(Cp949("레이어"), Only("registry set mLayer \"레이어\"").data);
    // The script itself reads "a\xff\"\\" once the C++ escapes are undone. That gives four bytes:
    // a, 0xff, a quote and a backslash. The \xff escape puts in a raw byte, which need not be
    // valid UTF-8.
    EXPECT_EQ(std::string("a\xff\"\\"), Only("registry set mLayer \"a\\xff\\\"\\\\\"").data);
    // A quoted empty text is a value; leaving the text out altogether is an error instead.
    EXPECT_EQ("", Only("registry set mLayer \"\"").data);
    // A single word needs no quotes, and the digit stays a text: the result is the character 7,
    // not a number.
    EXPECT_EQ("7", Only("registry set mLayer 7").data);

    EXPECT_EQ(12u, Only("registry set-dword mIsCurLayer 12").dword);
    // Negative numbers are stored as their 32-bit two's complement, so -1 becomes 0xffffffff. The
    // accepted range thus runs from -2147483648 to 4294967295, and one step beyond either end is
    // refused.
    EXPECT_EQ(0xffffffffu, Only("registry set-dword mIsCurLayer -1").dword);
    EXPECT_EQ(0x80000000u, Only("registry set-dword mIsCurLayer 0x80000000").dword);
    // Hex digits may be run together or split by spaces: 3132 and 00ff give the bytes 0x31, 0x32,
    // 0x00 and 0xff. The expected string needs its length of 4 spelled out, since building it from
    // a plain literal would stop at the zero byte.
    EXPECT_EQ(std::string("12\x00\xff", 4), Only("registry set-binary mLayer 3132 00ff").data);
    // Unlike registry set, set-binary accepts having nothing after the name and yields an empty
    // value.
    EXPECT_EQ("", Only("registry set-binary mLayer").data);
    EXPECT_EQ(Kind::RegistryClear, Only("registry clear").kind);
}

TEST(SessionParserTest, DialogLinesBecomeActions) {
    const SessionStep click = Only("dialog click 12014");
    EXPECT_EQ(DialogAction::Kind::Click, click.dialog.kind);
    EXPECT_EQ(12014, click.dialog.controlId);
    const SessionStep type = Only("dialog type 12016 \"12\"");
    EXPECT_EQ(DialogAction::Kind::Type, type.dialog.kind);
    EXPECT_EQ("12", type.dialog.text);
    // The key is kept under the name written in the script. These five names are the whole list
    // that the message for an unknown key offers.
    for (const char* key : {"enter", "escape", "space", "tab", "alt+f4"}) {
        EXPECT_EQ(key, Only(std::string("dialog key ") + key).dialog.key);
    }
    EXPECT_EQ(DialogAction::Kind::Close, Only("dialog close").dialog.kind);
}

TEST(SessionParserTest, ADrawingLineNamesItsFileAndPickCentresItsRange) {
    // The quotes let the file name hold a space; a name without one may stand bare, as part.dxf
    // does below.
    const SessionStep drawing = Only("drawing \"parts/plate 1.dxf\"");
    EXPECT_EQ(Kind::Drawing, drawing.kind);
    EXPECT_EQ("parts/plate 1.dxf", drawing.text);
    // Parsing records the name and leaves the drawing pointer null, so these tests need no DXF
    // file on disk.
    EXPECT_EQ(nullptr, drawing.drawing) << "the runner reads it";
    EXPECT_EQ("part.dxf", Only("drawing part.dxf").text);

    struct Case {
        const char* line;
        double min;
        double max;
    };
    // A missing max is stored as infinity and a missing min as 0, so a step always carries two
    // usable bounds. Infinity marks "no limit" only when max is left out: writing "max inf" is
    // refused.
    const double all = std::numeric_limits<double>::infinity();
    // The two bounds may come in either order, and equal bounds are valid: 4 to 4 still admits a
    // radius of 4. A min above the max, such as 5 with 2.5, is refused.
    const Case cases[] = {{"pick-centres", 0.0, all},
                          {"pick-centres min 2.5", 2.5, all},
                          {"pick-centres max 10", 0.0, 10.0},
                          {"pick-centres max 10 min 3", 3.0, 10.0},
                          {"pick-centres min 4 max 4", 4.0, 4.0},
                          {"pick-centres min 0 max 0", 0.0, 0.0}};
    for (const Case& c : cases) {
        const SessionStep step = Only(c.line);
        EXPECT_EQ(Kind::PickCentres, step.kind) << c.line;
        EXPECT_EQ(c.min, step.minRadius) << c.line;
        EXPECT_EQ(c.max, step.maxRadius) << c.line;
        EXPECT_TRUE(step.DrivesCommand()) << c.line;
    }
}

// pick-corner names a corner of the drawing's extents, pick-row a side and perhaps a
// margin; both reach the command (they start it when first).
TEST(SessionParserTest, PickCornerAndPickRowNameTheirPlaceAndAMargin) {
    using Place = SessionStep::Place;
    struct Case {
        const char* line;
        Kind kind;
        Place place;
        double margin;  // NaN: the default
    };
    // NaN in the step means that no margin was written. It cannot be confused with a written one,
    // because a margin in the script has to be finite and greater than 0.
    const double byDefault = std::numeric_limits<double>::quiet_NaN();
    // The last row also shows that repeated spaces between words and a trailing comment do not
    // disturb the margin. The row with 1e-3 can be compared exactly, since it and the literal
    // 0.001 name the same decimal value and round to the same double.
    const Case cases[] = {
        {"pick-corner lower-left", Kind::PickCorner, Place::LowerLeft, byDefault},
        {"pick-corner upper-left", Kind::PickCorner, Place::UpperLeft, byDefault},
        {"pick-corner lower-right", Kind::PickCorner, Place::LowerRight, byDefault},
        {"pick-corner upper-right", Kind::PickCorner, Place::UpperRight, byDefault},
        {"pick-row below", Kind::PickRow, Place::Below, byDefault},
        {"pick-row above 12.5", Kind::PickRow, Place::Above, 12.5},
        {"pick-row left 1e-3", Kind::PickRow, Place::Left, 0.001},
        {"pick-row right   40  # a comment", Kind::PickRow, Place::Right, 40.0},
    };
    for (const Case& c : cases) {
        const SessionStep step = Only(c.line);
        EXPECT_EQ(c.kind, step.kind) << c.line;
        EXPECT_EQ(c.place, step.place) << c.line;
        // NaN is not equal to itself, so EXPECT_EQ would fail even when the parser is right; the
        // default has to be tested with isnan.
        if (std::isnan(c.margin))
            EXPECT_TRUE(std::isnan(step.margin)) << c.line;
        else
            EXPECT_EQ(c.margin, step.margin) << c.line;
        EXPECT_TRUE(step.DrivesCommand()) << c.line;
    }
    // Like any line that reaches the command, it must follow the drawing.
    const simhost::SessionScript late = ParseSession("pick-corner lower-left\ndrawing a.dxf\n");
    // ASSERT rather than EXPECT: the next check reads errors[0], which would be out of bounds if
    // the list were empty.
    ASSERT_EQ(1u, late.errors.size());
    EXPECT_EQ("s:2: drawing must come before the command starts (line 1 starts it)",
              simhost::FormatSessionError("s", late.errors[0]));
}

TEST(SessionParserTest, ASessionHasOneDrawingLoadedBeforeTheCommandStarts) {
    // The sketch line between the two drawings does not start the command, so the second drawing
    // breaks one rule only and gives a single error.
    const simhost::SessionScript twice = ParseSession("drawing a.dxf\nsketch-line 0 0 1 1\ndrawing b.dxf\n");
    ASSERT_EQ(1u, twice.errors.size());
    EXPECT_EQ("s:3: a session has one drawing; line 1 loads it",
              simhost::FormatSessionError("s", twice.errors[0]));
    const simhost::SessionScript late = ParseSession("pick-centres\ndrawing a.dxf\n");
    ASSERT_EQ(1u, late.errors.size());
    EXPECT_EQ("s:2: drawing must come before the command starts (line 1 starts it)",
              simhost::FormatSessionError("s", late.errors[0]));
}

TEST(SessionParserTest, CommentsBlankLinesAndLineEndsAreSkipped) {
    const simhost::SessionScript script = ParseSession(
        "\xEF\xBB\xBF# a session\r\n\r\n   \npick 1 2   # the origin\r\nnote look # here\n\tconfirm");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(3u, script.steps.size());
    EXPECT_EQ(4, script.steps[0].line);
    // The content kept with a step is the line without its comment and the blanks around it; the
    // tab before confirm goes the same way.
    EXPECT_EQ("pick 1 2", script.steps[0].content);
    EXPECT_EQ(Kind::Note, script.steps[1].kind);
    // A # starts a comment inside a note as well, so the note's text ends before it.
    EXPECT_EQ("look", script.steps[1].text);
    EXPECT_EQ(6, script.steps[2].line);
    EXPECT_EQ("confirm", script.steps[2].content);
}

TEST(SessionParserTest, LinesNotUnderstoodAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* line;
        // The message without its "s.session:2: " prefix, which the loop adds.
        const char* message;
    };
    // The rows separate a word that is no number from a number that does not fit: 1e400x is "not a
    // number", while 1e400 is "out of range". Too small counts as out of range too: 0.00001e-320
    // is 1e-325, below the smallest double, and is refused rather than turned into 0. The words
    // nan and inf do read as numbers, then fail the check for a finite value, hence their
    // different message. A quoted "3" is not taken as a number.
    const Case cases[] = {
        {"jump 1 2",
         "unknown command 'jump' (known: pick, move, confirm, undo, event, pick-element, start, "
         "place-dimension, place-element, sketch-line, sketch-circle, drawing, pick-centres, pick-corner, "
         "pick-row, layer, fault, registry, dialog, note)"},
        {"pick 1", "missing Y; write: pick X Y [element E] [instance I] [detail D]"},
        {"pick 1 x", "Y 'x' is not a number"},
        {"pick 1 2 element", "missing element; write: pick X Y [element E] [instance I] [detail D]"},
        {"pick 1 2 element 1.5", "element '1.5' is not a whole number between -2147483648 and 2147483647"},
        {"pick 1 2 element 3000000000",
         "element '3000000000' is out of range: a whole number between -2147483648 and 2147483647"},
        {"pick 1 2 detail -2147483649",
         "detail '-2147483649' is out of range: a whole number between -2147483648 and 2147483647"},
        {"pick 1e400 2", "X '1e400' is out of range: too large (a number is at most about 1.8e308 in size)"},
        {"move 1 -1.5e309",
         "Y '-1.5e309' is out of range: too large (a number is at most about 1.8e308 in size)"},
        {"sketch-line 1 2 3 0.00001e-320",
         "Y2 '0.00001e-320' is out of range: too close to 0 (a number other than 0 is at least about "
         "4.9e-324 in "
         "size)"},
        {"pick 1e400x 2", "X '1e400x' is not a number"},
        {"pick 1 2 element 1 element 2", "element is given twice"},
        {"pick 1 2 colour 3", "unknown pick option 'colour' (element, instance or detail)"},
        {"move 1 2 3", "unexpected '3'; write: move X Y"},
        {"confirm now", "unexpected 'now'; write: confirm"},
        {"event 1", "event 1 is a pick; write: pick X Y"},
        {"event 2", "event 2 is a cursor motion; write: move X Y"},
        {"pick-element 5 near 1 2", "unexpected 'near'; write: pick-element ID [at X Y]"},
        {"sketch-line 1 2 3", "missing Y2; write: sketch-line X1 Y1 X2 Y2"},
        {"sketch-line 1 2 3 4 5", "unexpected '5'; write: sketch-line X1 Y1 X2 Y2"},
        {"sketch-line 1 2 x 4", "X2 'x' is not a number"},
        {"sketch-circle 1 2", "missing R; write: sketch-circle X Y R"},
        {"sketch-circle", "missing X; write: sketch-circle X Y R"},
        {"sketch-circle 1 2 0", "R '0' is not a finite number greater than 0"},
        {"sketch-circle 1 2 -0.5", "R '-0.5' is not a finite number greater than 0"},
        {"sketch-circle 1 2 nan", "R 'nan' is not a finite number greater than 0"},
        {"sketch-circle 1 2 inf", "R 'inf' is not a finite number greater than 0"},
        {"sketch-circle 1 2 \"3\"", "R '3' is not a number"},
        {"sketch-circle 1 2 3 4", "unexpected '4'; write: sketch-circle X Y R"},
        {"fault preview-segment 0", "the count of refused segments must be 1 or more"},
        {"fault lightning",
         "unknown fault 'lightning' (preview-segment, final-segment, figure-segment, registration, "
         "dimension-lookup)"},
        {"registry wipe", "unknown registry action 'wipe' (clear, set, set-dword, set-binary)"},
        {"registry set mLayer",
         "missing TEXT; write: registry clear | registry set NAME \"TEXT\" | "
         "registry set-dword NAME N | registry set-binary NAME HEX"},
        {"registry set mLayer \"a\\x00b\"", "a REG_SZ text cannot hold \\x00"},
        {"registry set-dword mLayer 1.5", "'1.5' is not a 32-bit number (decimal, or hex with 0x)"},
        {"registry set-dword mLayer 4294967296",
         "'4294967296' is out of range: a 32-bit number is -2147483648 to 4294967295, or 0x0 to 0xFFFFFFFF"},
        {"registry set-dword mLayer -2147483649",
         "'-2147483649' is out of range: a 32-bit number is -2147483648 to 4294967295, or 0x0 to 0xFFFFFFFF"},
        {"registry set-dword mLayer 0x100000000",
         "'0x100000000' is out of range: a 32-bit number is -2147483648 to 4294967295, or 0x0 to 0xFFFFFFFF"},
        {"registry set-dword mLayer 0x1g", "'0x1g' is not a 32-bit number (decimal, or hex with 0x)"},
        {"registry set-dword mLayer 1e3", "'1e3' is not a 32-bit number (decimal, or hex with 0x)"},
        {"registry set-binary mLayer 313",
         "'313' is not hex bytes (pairs of hex digits such as 31 32 or 3132)"},
        {"dialog key f5", "unknown key 'f5' (enter, escape, space, tab, alt+f4)"},
        {"dialog press 1", "unknown dialog action 'press' (click, type, key, close)"},
        {"registry set mLayer \"open", "a quoted text is not closed"},
        {"registry set mLayer \"open\\", "a quoted text is not closed"},
        {"registry set mLayer \"a\"b", "a quoted text runs into 'b'"},
        {"registry set mLayer \"\\n\"", "unknown escape '\\n' in a quoted text (use \\\", \\\\ or \\xNN)"},
        {"registry set mLayer ab\"c\"", "a quote inside the word 'ab'"},
        {"\"pick\" 1 2", "a line starts with a command, not with a quoted text"},
        {"drawing", "missing FILE; write: drawing FILE"},
        {"drawing \"\"", "the drawing's file name is empty"},
        {"drawing a.dxf b.dxf", "unexpected 'b.dxf'; write: drawing FILE"},
        {"drawing \"a\\x00b.dxf\"", "a file name cannot hold \\x00"},
        {"pick-centres 2", "unknown bound '2'; write: pick-centres [min R] [max R]"},
        {"pick-centres min", "missing R; write: pick-centres [min R] [max R]"},
        {"pick-centres min x", "R 'x' is not a number"},
        {"pick-centres min -1", "min '-1' is not a finite number of 0 or more"},
        {"pick-centres max inf", "max 'inf' is not a finite number of 0 or more"},
        {"pick-centres max nan", "max 'nan' is not a finite number of 0 or more"},
        {"pick-centres min 1 min 2", "min is given twice"},
        {"pick-centres min 5 max 2.5", "min '5' is greater than max '2.5': no circle lies in that range"},
        {"pick-corner",
         "missing the corner; write: pick-corner lower-left|upper-left|lower-right|upper-right"},
        {"pick-corner left", "unknown corner 'left' (lower-left, upper-left, lower-right, upper-right)"},
        {"pick-corner lower-left 5",
         "unexpected '5'; write: pick-corner lower-left|upper-left|lower-right|upper-right"},
        {"pick-row", "missing the side; write: pick-row below|above|left|right [MARGIN]"},
        {"pick-row lower-left", "unknown side 'lower-left' (below, above, left, right)"},
        {"pick-row below x", "MARGIN 'x' is not a number"},
        {"pick-row below 0", "MARGIN '0' is not a finite number greater than 0"},
        {"pick-row left -5", "MARGIN '-5' is not a finite number greater than 0"},
        {"pick-row right inf", "MARGIN 'inf' is not a finite number greater than 0"},
        {"pick-row above 5 6", "unexpected '6'; write: pick-row below|above|left|right [MARGIN]"},
    };
    for (const Case& c : cases) {
        const simhost::SessionScript script = ParseSession("# first\n" + std::string(c.line) + "\n");
        // One bad line must give exactly one error, not a chain of them. The ASSERT also ends the
        // loop at a case with the wrong count, before errors[0] is read.
        ASSERT_EQ(1u, script.errors.size()) << c.line;
        EXPECT_EQ("s.session:2: " + std::string(c.message),
                  simhost::FormatSessionError("s.session", script.errors[0]))
            << c.line;
    }
}

// A script of many unknown commands (ninety, as a user's was) lists the known ones once,
// at the first; the others point to it.
TEST(SessionParserTest, TheKnownCommandsAreListedOnceAScript) {
    std::string text = "pick 0 0\n";
    for (int i = 0; i < 90; ++i) text += "jump " + std::to_string(i) + "\n# a comment\n";
    const simhost::SessionScript script = ParseSession(text + "pick 1\n");
    // Ninety unknown commands plus the incomplete pick at the end.
    ASSERT_EQ(91u, script.errors.size());
    EXPECT_EQ(
        "s:2: unknown command 'jump' (known: pick, move, confirm, undo, event, pick-element, start, "
        "place-dimension, place-element, sketch-line, sketch-circle, drawing, pick-centres, pick-corner, "
        "pick-row, layer, fault, registry, dialog, note)",
        simhost::FormatSessionError("s", script.errors[0]));
    // Starts at 1 because the first error carries the full list; the later ones refer back to its
    // line.
    for (size_t i = 1; i < 90; ++i) {
        EXPECT_EQ("s:" + std::to_string(2 + 2 * i) + ": unknown command 'jump' (known: see line 2)",
                  simhost::FormatSessionError("s", script.errors[i]));
    }
    EXPECT_EQ("s:182: missing Y; write: pick X Y [element E] [instance I] [detail D]",
              simhost::FormatSessionError("s", script.errors[90]))
        << "other messages keep their own help";
}

// The script is UTF-8 without NUL bytes; a line that is not is refused as such, and
// every message shows the bytes it quotes escaped, so it is readable UTF-8 whole.
TEST(SessionParserTest, LinesThatAreNotUtf8OrHoldANulAreRefusedWithTheLineShownEscaped) {
    struct Case {
        // A std::string, not a const char*, because some lines hold a NUL byte that would cut a C
        // string short. Those rows pass their length explicitly.
        std::string line;
        std::string message;
    };
    // Columns count from 1 and point at the first byte of a bad sequence, so the overlong,
    // surrogate and cut-short rows name the lead byte in column 6. The check covers comments too,
    // and the carriage return at the line's end is not shown. In the valid rows, control bytes are
    // escaped and a backslash is doubled, while printable characters beyond ASCII stay as they
    // are. The last two fail because code page 949 has no form for the emoji.
    const Case cases[] = {
        {std::string("note a\0b", 8), "the line holds a NUL byte (column 7): 'note a\\x00b'"},
        {std::string("\0", 1), "the line holds a NUL byte (column 1): '\\x00'"},
        {"pick \xff 1", "the line is not UTF-8 (the byte \\xff in column 6): 'pick \\xff 1'"},
        {"note \x80",
         "the line is not UTF-8 (the byte \\x80 in column 6): 'note \\x80'"},  // a stray continuation
        {"note \xc0\xaf",
         "the line is not UTF-8 (the byte \\xc0 in column 6): 'note \\xc0\\xaf'"},  // overlong '/'
        {"note \xe0\x80\xaf", "the line is not UTF-8 (the byte \\xe0 in column 6): 'note \\xe0\\x80\\xaf'"},
        {"note \xed\xa0\x80",
         "the line is not UTF-8 (the byte \\xed in column 6): 'note \\xed\\xa0\\x80'"},  // a surrogate
        {"note \xf4\x90\x80\x80",
         "the line is not UTF-8 (the byte \\xf4 in column 6): 'note \\xf4\\x90\\x80\\x80'"},  // past U+10FFFF
        {"note \xea\xb0",
         "the line is not UTF-8 (the byte \\xea in column 6): 'note \\xea\\xb0'"},  // cut short
        {"# \xff in a comment\r",
         "the line is not UTF-8 (the byte \\xff in column 3): '# \\xff in a comment'"},
        // Valid UTF-8 with bytes that cannot be shown as they are.
        {"pick a\x01 1", "X 'a\\x01' is not a number"},
        {"pick a\\b 1", "X 'a\\\\b' is not a number"},
        {"registry set n \"\\\xea\xb0\x80\"",
         "unknown escape '\\\xea\xb0\x80' in a quoted text (use \\\", \\\\ or \\xNN)"},
        {"registry set n \"a\"\xea\xb0\x80", "a quoted text runs into '\xea\xb0\x80'"},
        {"dialog type 12015 \"a\x01\xf0\x9f\x98\x80\"",
         "\"a\\x01\xf0\x9f\x98\x80\" cannot be written in code page 949"},
        {"dialog type 12015 a\x7f\xf0\x9f\x98\x80",
         "'a\\x7f\xf0\x9f\x98\x80' cannot be written in code page 949"},
    };
    for (const Case& c : cases) {
        const simhost::SessionScript script = ParseSession("pick 0 0\n" + c.line + "\nconfirm\n");
        // A failure prints the message instead of the line, since the line may hold bytes that are
        // not readable text.
        ASSERT_EQ(1u, script.errors.size()) << c.message;
        EXPECT_EQ("s:2: " + c.message, simhost::FormatSessionError("s", script.errors[0]));
    }
    // A line's ends are its own: the one after a bad line still counts.
    const simhost::SessionScript script = ParseSession("\xEF\xBB\xBFpick 0 0\r\n\xff\r\npick 1 1");
    ASSERT_EQ(1u, script.errors.size());
    EXPECT_EQ(2, script.errors[0].line);
    EXPECT_EQ(2u, script.steps.size());
}

TEST(SessionParserTest, EveryBadLineIsReportedAndTheGoodOnesAreKept) {
    const simhost::SessionScript script = ParseSession("pick 0 0\nbogus\nconfirm\nmove\n");
    ASSERT_EQ(2u, script.errors.size());
    EXPECT_EQ(2, script.errors[0].line);
    EXPECT_EQ(4, script.errors[1].line);
}

TEST(SessionParserTest, DrawingSetUpAndRegistrationFaultsMustComeBeforeTheCommandStarts) {
    const simhost::SessionScript script = ParseSession(
        "place-dimension 0 0 1 1\nfault registration\nlayer 2\nregistry clear\nmove 1 1\nplace-element\n"
        "fault registration\nfault preview-segment\nregistry set mLayer \"3\"\nlayer 4\nstart\n");
    ASSERT_EQ(2u, script.errors.size());
    EXPECT_EQ("s:6: place-element must come before the command starts (line 5 starts it)",
              simhost::FormatSessionError("s", script.errors[0]));
    // The limit depends on the kind of fault: registration has to come early, yet preview-segment
    // on the next line passes.
    EXPECT_EQ("s:7: fault registration must come before the command starts (line 5 starts it)",
              simhost::FormatSessionError("s", script.errors[1]));
    // Eleven lines less the two refused ones: a line that comes too late leaves no step behind.
    EXPECT_EQ(9u, script.steps.size());
}

}  // namespace
