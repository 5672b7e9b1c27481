// ryn-host with a drawing: --drawing FILE and the session line "drawing FILE" read
// before anything runs (and refused then, when they cannot be used), a run with the
// drawing alone, pick-centres's picks, and the window's record naming the drawing.
#include "command/StepHandlers.h"
#include "simhost/runner/DrawingFile.h"
#include "simhost/session/ScriptLines.h"
#include "simhost/session/SessionScript.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/simhost/FakeCommand.h"
#include "tests/simhost/RunnerFixture.h"
#include "tests/support/UnderNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drawing_test::EntitiesOnly;
using drawing_test::Groups;
using runner_test::RunnerTest;
namespace fs = std::filesystem;

// Runs ryn-host on small DXF files and session scripts and checks its exit code, its standard
// error and the journal, SVG and DXF files it writes. The helpers build entities as DXF text, and
// the fixture's Write, Path and Run place the files and start the host. A refused run exits with
// 2, leaves loads_ at 0 and creates no output, while accepted runs are compared line by line. The
// last test calls the session functions directly, without a run. Numbers are written with 17
// significant digits, so that each double reads back exactly and nearly equal centres stay apart.
std::string Number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// Groups 10 and 20 hold the centre and 40 the radius. The calls here keep the default layer 0,
// which is why the journals count 1 layer.
std::string Circle(double x, double y, double r, const std::string& layer = "0") {
    return Groups({{0, "CIRCLE"}, {8, layer}, {10, Number(x)}, {20, Number(y)}, {40, Number(r)}});
}

std::string Line(double x1, double y1, double x2, double y2) {
    return Groups(
        {{0, "LINE"}, {8, "0"}, {10, Number(x1)}, {20, Number(y1)}, {11, Number(x2)}, {21, Number(y2)}});
}

// The journal's lines that start with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& journal, const std::string& prefix) {
    // The match is anchored at the start of the line, so the indented lines of plug-in calls are
    // found only if the prefix has the indent too. A line shorter than the prefix simply compares
    // unequal, and the matches keep the journal's order.
    std::vector<std::string> lines;
    std::istringstream in(journal);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

using DrawingRunTest = RunnerTest;

TEST_F(DrawingRunTest, ADrawingThatCannotBeUsedIsRefusedBeforeAnythingRuns) {
    // Each test that captures standard error begins with this skip.
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // after "FILE"
    };
    // The lengths are given because the bytes contain NULs, at which a plain C string would end.
    // All three files get a .dxf name, so the host has to judge them by their content.
    const Case cases[] = {
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x00", 24),
         ": a binary DXF file; only ASCII DXF files are read\n"},
        {"dwg", std::string("AC1015\0\0\0\0\0\0\x01", 13),
         ": a DWG drawing (AC1015), not a DXF file: save it as an ASCII DXF\n"},
        {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ": not a DXF file: it holds binary data\n"},
    };
    const std::string session = WriteSession("pick 0 0\n");
    for (const Case& c : cases) {
        const std::string drawing = Write(std::string(c.name) + ".dxf", c.bytes);
        // Each file is tried both as --drawing and as a line in the session, and both must give
        // the same message with the drawing's full path.
        for (const bool asLine : {false, true}) {
            // The session's line names the drawing beside it.
            const std::string run =
                asLine ? Write("line.session", "drawing " + drawing.substr(dir_.size()) + "\npick 0 0\n")
                       : session;
            // Asks for a journal and a DXF so that their absence at the end proves that the run
            // stopped before it wrote anything.
            std::vector<std::string> arguments = {run, "--journal", Path("journal.txt"), "--dxf",
                                                  Path("out.dxf")};
            if (!asLine) arguments.insert(arguments.end(), {"--drawing", drawing});
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(2, Run(arguments)) << c.name;
            EXPECT_EQ(drawing + c.message, ::testing::internal::GetCapturedStderr()) << c.name;
        }
    }
    // Covers all six runs, three files given in two ways each.
    EXPECT_EQ(0, loads_) << "the plug-in is not even loaded";
    EXPECT_FALSE(fs::exists(Path("journal.txt")));
    EXPECT_FALSE(fs::exists(Path("out.dxf")));
}

TEST_F(DrawingRunTest, ABrokenDrawingNamesItsLineAndAMissingOneItsReason) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    // The group of the centre's X (its code on line 7) holds no number.
    const std::string broken =
        Write("broken.dxf",
              Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {10, "ten"}, {20, "0"}, {40, "1"}}) +
                  Groups({{0, "ENDSEC"}, {0, "EOF"}}));
    const std::string session = WriteSession("pick 0 0\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", broken, "--journal", Path("journal.txt")}));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, errors.find(broken + ":7: ")) << errors;
    // A single newline means that the error is one line, with no usage text or second message
    // after it.
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", Path("missing.dxf"), "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: cannot read the drawing " + Path("missing.dxf") + ": No such file or directory\n",
              ::testing::internal::GetCapturedStderr());
    ::testing::internal::CaptureStderr();
    // A directory exists, so it gets a reason of its own and not the one for a missing file.
    EXPECT_EQ(2, Run({session, "--drawing", dir_, "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: cannot read the drawing " + dir_ + ": it is a directory\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, loads_);
    EXPECT_FALSE(fs::exists(Path("journal.txt")));
}

TEST_F(DrawingRunTest, AnOutputNamingTheDrawingIsRefusedAndTheDrawingStaysAsItWas) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    // Kept in memory to be compared with the file at the end: writing the output over the drawing
    // would destroy the user's input.
    const std::string file = EntitiesOnly(Circle(1, 2, 3));
    const std::string drawing = Write("part.dxf", file);
    const std::string session = WriteSession("pick 0 0\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", drawing, "--dxf", drawing}));
    EXPECT_EQ(0u, ::testing::internal::GetCapturedStderr().find(
                      "ryn-host: --drawing and --dxf name the same file: " + drawing + "\n"));
    // The same clash, but with the drawing named by the session. dir_ ends in a separator, so
    // cutting it off leaves a bare file name, which is looked up beside the session.
    const std::string withLine = Write("line.session", "drawing " + drawing.substr(dir_.size()) + "\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({withLine, "--svg", drawing}));
    EXPECT_EQ(0u, ::testing::internal::GetCapturedStderr().find(
                      "ryn-host: the session's drawing and --svg name the same file: "));
    EXPECT_EQ(file, Read(drawing));
    EXPECT_EQ(0, loads_);
}

TEST_F(DrawingRunTest, WithoutASessionTheDrawingAloneIsLoadedAndDrawn) {
    const std::string drawing = Write("part.dxf", EntitiesOnly(Circle(10, 20, 5) + Line(0, 0, 40, 0)));
    EXPECT_EQ(0, Run({"--drawing", drawing, "--journal", Path("journal.txt"), "--svg", Path("out.svg"),
                      "--dxf", Path("out.dxf")}));
    EXPECT_EQ(
        "session: (none, the drawing only)\n"
        "drawing: runner-WithoutASessionTheDrawingAloneIsLoadedAndDrawn-part.dxf, 2 entities (1 line, 1 "
        "circle) on 1 "
        "layer\n"
        "startup: Startup()\n"
        "  RynCtlRegisterRynLib2(ready#1, handler#1, handler#2) = 1\n"
        "startup: Startup answered 0\n"
        "registry: HKCU\\SOFTWARE\\Verdanel\\RYN\\OrdinateMarker does not exist\n"
        "session: done\n",
        Read(Path("journal.txt")));
    EXPECT_NE(std::string::npos, Read(Path("out.svg")).find("<g class=\"drawing\""));
    // Nothing was made: the DXF is the drawing's own file as it is.
    EXPECT_EQ(Read(drawing), Read(Path("out.dxf")));
}

TEST_F(DrawingRunTest, TheDrawingAddsOneJournalLineAndTheSessionsLineIsBesideIt) {
    const std::string events = "pick 0 0\npick 10 20\nconfirm\n";
    fs::create_directories(dir_ + "parts");
    // Written directly and not through Write, so that the file keeps the plain name the journal
    // lines quote. The temporary stream closes at the end of the statement, before the host reads
    // the file.
    std::ofstream(dir_ + "parts/plate.dxf", std::ios::binary) << EntitiesOnly(Circle(10, 20, 5));
    std::ofstream(dir_ + "parts/beside.session", std::ios::binary) << "drawing plate.dxf\n" + events;
    const std::string plain = WriteSession(events);

    EXPECT_EQ(0, Run({plain, "--journal", Path("plain.txt")}));
    EXPECT_EQ(0, Run({plain, "--drawing", dir_ + "parts/plate.dxf", "--journal", Path("given.txt")}));
    EXPECT_EQ(0, Run({dir_ + "parts/beside.session", "--journal", Path("line.txt")}));
    const std::string loaded = "drawing: plate.dxf, 1 entity (1 circle) on 1 layer\n";
    // The expected journal is that of the run without a drawing, with one line inserted after its
    // first, the session line. Any other effect of loading the drawing would therefore show up as
    // a difference.
    std::string expected = Read(Path("plain.txt"));
    const size_t afterSession = expected.find('\n') + 1;
    EXPECT_EQ(std::string(expected).insert(afterSession, loaded), Read(Path("given.txt")));
    std::string withLine = Read(Path("line.txt"));
    // Here the script line comes before the loaded line, because the session itself asked for the
    // drawing; with --drawing the loaded line comes right after the session's.
    EXPECT_EQ(0u, withLine.find("session: beside.session\nscript 1: drawing plate.dxf\n" + loaded));

    // --drawing stands for the session's own line, which then loads nothing.
    std::ofstream(dir_ + "parts/other.dxf", std::ios::binary) << EntitiesOnly(Line(0, 0, 1, 1));
    // The session still names plate.dxf, but only other.dxf is loaded. The script line stays in
    // the journal, followed by a note that it had no effect.
    EXPECT_EQ(0, Run({dir_ + "parts/beside.session", "--drawing", dir_ + "parts/other.dxf", "--journal",
                      Path("instead.txt")}));
    EXPECT_EQ(0u, Read(Path("instead.txt"))
                      .find("session: beside.session\n"
                            "drawing: other.dxf, 1 entity (1 line) on 1 layer\n"
                            "script 1: drawing plate.dxf\n"
                            "note: this line loads nothing: --drawing gives the drawing\n"));
}

TEST_F(DrawingRunTest, TheReadersWarningsGoToStandardErrorAsTheHostsAndTheRunGoesOn) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string solid = Groups({{0, "3DSOLID"}, {8, "0"}, {1, "acis"}});
    const std::string drawing = Write("part.dxf", EntitiesOnly(Circle(1, 1, 1) + solid + solid));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, Run({WriteSession("pick 0 0\n"), "--drawing", drawing, "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: warning: " + drawing + ": left out: 2 3DSOLID\n",
              ::testing::internal::GetCapturedStderr());
}

// What pick-centres picks: each distinct centre (exact equality, so -0 is 0) of the
// drawing's circles, then of the sketch circles, whose radius lies within the range.
TEST_F(DrawingRunTest, PickCentresPicksEachCentreInRangeOnceInTheDrawingsOrder) {
    // With max 6, (10, 10) is picked once for its two circles, (30, 5) with radius 8 is left out,
    // and (40, 5) with radius 6 shows that the limit itself counts. (0, 40) equals the earlier
    // (-0, 40), which keeps its spelling. The two centres near 12.7 differ as doubles, so both are
    // picked. The line has no centre to give.
    const std::string circles = Circle(10, 10, 2) + Circle(10, 10, 5) + Line(10, 10, 20, 5) +
                                Circle(20, 5, 3) + Circle(30, 5, 8) + Circle(-0.0, 40, 1) + Circle(0, 40, 6) +
                                Circle(40, 5, 6) + Circle(12.700000000000001, 3, 4) + Circle(12.7, 3, 4);
    const std::string drawing = Write("part.dxf", EntitiesOnly(circles));
    // The sketch circles come before pick-centres so that they exist when it runs. The one at (10,
    // 10) repeats a centre of the drawing and adds no pick. What was already picked is forgotten
    // between the two pick-centres lines, so (10, 10) can return in the second.
    const std::string session = WriteSession(
        "sketch-circle 50 50 1\nsketch-circle 10 10 1\npick-centres max 6\npick-centres min 4 max 5\n");
    EXPECT_EQ(0, Run({session, "--drawing", drawing, "--journal", Path("journal.txt")}));
    const std::vector<std::string> expected = {
        "pick-centres: pick 10 10", "pick-centres: pick 20 5", "pick-centres: pick -0 40",
        "pick-centres: pick 40 5", "pick-centres: pick 12.700000000000001 3", "pick-centres: pick 12.7 3",
        "pick-centres: pick 50 50",
        // min 4 max 5: the outer circle of (10, 10), and the two just apart.
        "pick-centres: pick 10 10", "pick-centres: pick 12.700000000000001 3", "pick-centres: pick 12.7 3"};
    const std::string journal = Read(Path("journal.txt"));
    EXPECT_EQ(expected, LinesStartingWith(journal, "pick-centres: "));
    // Each is delivered as the pick event that line stands for.
    EXPECT_EQ(10u, LinesStartingWith(journal, "event ").size());
    EXPECT_NE(std::string::npos,
              journal.find("pick-centres: pick -0 40\nevent 3: code 1 pick (-0, 40), element 0, instance 0, "
                           "detail 0\n"));
}

// The run did not do all it asked: three holes got no dimension. Exit code 4, and the
// last line on standard error says how many.
TEST_F(DrawingRunTest, PicksBeyondTheTablesFiftyPointsGoToThePlugInAndAreWarnedOfOnce) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    std::string circles;
    for (int i = 0; i < 53; ++i) circles += Circle(10.0 * (i % 10) + 5, 10.0 * (i / 10) + 5, 2);
    const std::string drawing = Write("part.dxf", EntitiesOnly(circles));
    const std::string session = WriteSession("pick 0 0\npick-centres\nconfirm\npick 0 -10\npick -10 0\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(4, Run({session, "--drawing", drawing, "--journal", Path("journal.txt")}, &Startup));
    EXPECT_EQ(
        session +
            ":2: warning: pick-centres: 3 of the 53 centres lay beyond the point table's 50 points; the "
            "plug-in refused each: \"점은 최대 50개까지 지시할 수 있습니다\"\n"
            "ryn-host: 3 of the 53 holes got no dimension\n",
        ::testing::internal::GetCapturedStderr());
    const std::string journal = Read(Path("journal.txt"));
    EXPECT_EQ(53u, LinesStartingWith(journal, "pick-centres: pick ").size());
    // The plug-in's error line for each of the last three, and for no other pick.
    EXPECT_EQ(3u, LinesStartingWith(journal, "  RynMsgPutErrorMessage(").size());
    const size_t fiftyFirst = journal.find("pick-centres: pick 5 55\n");
    ASSERT_NE(std::string::npos, fiftyFirst);
    EXPECT_EQ(std::string::npos, journal.substr(0, fiftyFirst).find("RynMsgPutErrorMessage"));
}

// pick-corner picks a corner of the drawing's extents; pick-row the middle of a side,
// MARGIN beyond it, by default an eighth of the larger side. The drawing is the loaded
// file's entities (a circle by its whole radius) and the sketch, together.
TEST_F(DrawingRunTest, PickCornerAndPickRowPickAgainstTheDrawingsExtents) {
    // x -50 .. 110, y 30 .. 130: 160 wide, so rows 20 beyond by default.
    const std::string drawing = Write("part.dxf", EntitiesOnly(Line(-50, 30, 110, 30) + Circle(90, 110, 20)));
    struct Case {
        const char* line;
        const char* pick;  // the journal's note of the pick
    };
    const Case fromFile[] = {
        {"pick-corner lower-left", "pick-corner: pick -50 30"},
        {"pick-corner upper-left", "pick-corner: pick -50 130"},
        {"pick-corner lower-right", "pick-corner: pick 110 30"},
        {"pick-corner upper-right", "pick-corner: pick 110 130"},
        {"pick-row below", "pick-row: pick 30 10"},
        {"pick-row above", "pick-row: pick 30 150"},
        {"pick-row left", "pick-row: pick -70 80"},
        {"pick-row right", "pick-row: pick 130 80"},
        {"pick-row below 5", "pick-row: pick 30 25"},
        {"pick-row right 0.5", "pick-row: pick 110.5 80"},
    };
    std::string lines;
    std::vector<std::string> expected;
    for (const Case& c : fromFile) {
        lines += std::string(c.line) + "\n";
        expected.push_back(c.pick);
    }
    EXPECT_EQ(0,
              Run({WriteSession(lines), "--drawing", drawing, "--journal", Path("journal.txt")}, &Startup));
    std::string journal = Read(Path("journal.txt"));
    std::vector<std::string> picks = LinesStartingWith(journal, "pick-corner: ");
    const std::vector<std::string> rows = LinesStartingWith(journal, "pick-row: ");
    picks.insert(picks.end(), rows.begin(), rows.end());
    EXPECT_EQ(expected, picks);
    // Each is the pick event its note stands for.
    EXPECT_NE(std::string::npos,
              journal.find("pick-row: pick -70 80\nevent 7: code 1 pick (-70, 80), element 0, instance 0, "
                           "detail 0\n"));

    // The sketch alone: x -5 .. 15 (a circle of radius 2 at (5, 5)), y -5 .. 7; 20 wide.
    const std::string sketch = "sketch-line -5 -5 15 -5\nsketch-circle 5 5 2\n";
    EXPECT_EQ(0, Run({WriteSession(sketch + "pick-corner upper-right\npick-row below\n"), "--journal",
                      Path("journal.txt")},
                     &Startup));
    journal = Read(Path("journal.txt"));
    EXPECT_EQ(std::vector<std::string>{"pick-corner: pick 15 7"},
              LinesStartingWith(journal, "pick-corner: "));
    EXPECT_EQ(std::vector<std::string>{"pick-row: pick 5 -7.5"}, LinesStartingWith(journal, "pick-row: "));

    // The file and a sketch line beyond it: x -50 .. 200, 250 wide, so 31.25 beyond.
    EXPECT_EQ(0, Run({WriteSession("sketch-line 200 30 200 40\npick-corner lower-right\npick-row left\n"),
                      "--drawing", drawing, "--journal", Path("journal.txt")},
                     &Startup));
    journal = Read(Path("journal.txt"));
    EXPECT_EQ(std::vector<std::string>{"pick-corner: pick 200 30"},
              LinesStartingWith(journal, "pick-corner: "));
    EXPECT_EQ(std::vector<std::string>{"pick-row: pick -81.25 80"}, LinesStartingWith(journal, "pick-row: "));
}

// Without any drawing those lines mean nothing: refused before anything runs. A drawing
// with nothing drawn has no extents: the session ends at the line, exit code 4.
TEST_F(DrawingRunTest, PickCornerAndPickRowNeedADrawing) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("pick 0 0\npick-row below\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--journal", Path("journal.txt")}, &Startup));
    EXPECT_EQ(
        session +
            ":2: pick-row needs a drawing, and the session has none before it (no --drawing, no drawing "
            "line, no sketch line)\n",
        ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, loads_) << "nothing ran";
    EXPECT_FALSE(fs::exists(Path("journal.txt")));

    const std::string empty = Write("empty.dxf", EntitiesOnly(""));
    const std::string corner = WriteSession("pick-corner lower-left\npick 1 1\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(4, Run({corner, "--drawing", empty, "--journal", Path("journal.txt")}, &Startup));
    EXPECT_EQ(corner +
                  ":1: pick-corner: the drawing has nothing drawn, so no extents: the session ends here, and "
                  "no later line is played\n"
                  "ryn-host: the session ended at line 1\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(std::string::npos, Read(Path("journal.txt")).find("script 2: "));
}

// The README's command on a part whose lower left corner is not at (0, 0): every
// dimension is measured from that corner, the X row lies below the drawing and the Y
// row left of it; no journal on the terminal, one summary line on standard error.
TEST_F(DrawingRunTest, TheReadmesCommandMeasuresFromTheLowerLeftCornerWithBothRowsOutside) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    // An outline from (-50, 30) to (110, 130) with four holes of distinct X and Y.
    const std::string outline =
        Line(-50, 30, 110, 30) + Line(110, 30, 110, 130) + Line(110, 130, -50, 130) + Line(-50, 130, -50, 30);
    const double holes[][2] = {{-30, 50}, {0, 80}, {90, 110}, {60, 70}};
    std::string circles;
    for (const auto& hole : holes) circles += Circle(hole[0], hole[1], 4);
    const std::string part = Write("my-part.dxf", EntitiesOnly(outline + circles));
    const std::string out = Path("my-part-dimensioned.dxf");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0,
              Run({"--drawing", part, OM_EXAMPLES_DIR "/dimension-holes.session", "--dxf", out}, &Startup));
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ("ryn-host: 8 dimensions on layer 0 into " + out + "\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_NE(std::string::npos, Read(out).find("DIMENSION"));

    const simhost::SimHost& host = simhost::SimHost::Instance();
    ASSERT_EQ(8u, host.Dimensions().size());
    size_t hole = 0;
    for (const simhost::OrdinateDimension& dimension : host.Dimensions()) {
        const AdditionPointRecord& record = dimension.record;
        EXPECT_EQ(-50, record.originPoint.x);
        EXPECT_EQ(30, record.originPoint.y);
        EXPECT_EQ(holes[hole % 4][0], record.measuredPoint.x);
        EXPECT_EQ(holes[hole % 4][1], record.measuredPoint.y);
        if (record.angle == 0.0) {
            // The X row at the origin's Y plus the offset: below the drawing's bottom, 30.
            EXPECT_LT(record.originPoint.y + record.placementOffset, 30) << hole;
        } else {
            EXPECT_EQ(90.0, record.angle);
            // The Y row at the origin's X minus the offset: left of the drawing's left side.
            EXPECT_LT(record.originPoint.x - record.placementOffset, -50) << hole;
        }
        ++hole;
    }
}

// A drawing without holes: pick-centres picks nothing while no point is picked, so the
// session ends there (its confirm would switch the command to shape indication, and the
// registry file would keep it). The outputs are written as the session left them: the
// registry file byte for byte as it was.
TEST_F(DrawingRunTest, APickCentresThatPicksNothingBeforeAnyPointEndsTheSession) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string plain = Write("plain.dxf", EntitiesOnly(Line(0, 0, 40, 0) + Line(40, 0, 40, 20)));
    const std::string registry = Path("registry.txt");
    // The settings as the plug-in writes them at its first prompt.
    EXPECT_EQ(0, Run({WriteSession("pick-corner lower-left\n"), "--drawing", plain, "--journal",
                      Path("first.txt"), "--registry", registry},
                     &Startup));
    const std::string settings = Read(registry);
    ASSERT_NE(std::string::npos, settings.find("CursorTypeMsg"));

    const std::string session =
        WriteSession("pick-corner lower-left\npick-centres\nconfirm\npick-row below\npick-row left\n");
    const std::string svg = Path("out.svg");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(4, Run({session, "--drawing", plain, "--journal", Path("journal.txt"), "--svg", svg,
                      "--registry", registry},
                     &Startup));
    EXPECT_EQ(session +
                  ":2: pick-centres found no circle's centre while no point is picked yet: the session ends "
                  "here, and no later line is played\n"
                  "ryn-host: no dimension into " +
                  svg + "; pick-centres found no hole at line 2, where the session ended\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(settings, Read(registry)) << "the input mode is not switched";
    const std::string journal = Read(Path("journal.txt"));
    EXPECT_NE(std::string::npos, journal.find("script 2: pick-centres\n"));
    EXPECT_EQ(std::string::npos, journal.find("script 3: ")) << "no later line runs";
    EXPECT_NE(std::string::npos, journal.find("\nsession: done\n"));
    EXPECT_EQ(0u, Read(svg).rfind("<?xml", 0)) << "the picture is written";
}

// Where pick-centres finds nothing but points are picked: the session plays on. Without
// bounds it asked for every hole and there is none (exit code 4); with bounds that add
// nothing to the points it is only warned of.
TEST_F(DrawingRunTest, APickCentresThatFindsNothingAfterPointsLetsTheSessionPlayOn) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string small = Write("small.dxf", EntitiesOnly(Line(0, 0, 40, 0) + Circle(10, 10, 2)));
    const std::string rows = "confirm\npick 0 -10\npick -10 0\n";
    struct Case {
        const char* lines;
        int exitCode;
        std::string errors;  // after the session's name
        size_t dimensions;
    };
    const Case cases[] = {
        {"pick 0 0\npick-centres\npick-centres min 5\n", 0,
         ":3: warning: pick-centres found no circle's centre in its range of radii\n", 2},
        {"pick 0 0\npick 5 5\npick-centres max 1\n", 0,
         ":3: warning: pick-centres found no circle's centre in its range of radii\n", 2},
        {"pick 0 0\npick 5 5\npick-centres min 3\npick-centres\n", 0,
         ":3: warning: pick-centres found no circle's centre in its range of radii\n", 4},
        // Before the origin nothing is picked either.
        {"pick-centres min 3\npick 0 0\n", 4, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string session = WriteSession(std::string(c.lines) + rows);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.exitCode, Run({session, "--drawing", small, "--journal", Path("journal.txt")}, &Startup));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        if (c.exitCode == 4) {
            EXPECT_EQ(
                session +
                    ":1: pick-centres found no circle's centre while no point is picked yet: the session "
                    "ends here, and no later line is played\n"
                    "ryn-host: pick-centres found no hole at line 1, where the session ended\n",
                errors);
        } else {
            EXPECT_EQ(c.errors.empty() ? "" : session + c.errors, errors);
        }
        EXPECT_EQ(c.dimensions, simhost::SimHost::Instance().Dimensions().size());
    }
    // No circle at all after a picked point: every hole asked for, none there.
    const std::string plain = Write("plain.dxf", EntitiesOnly(Line(0, 0, 40, 0)));
    const std::string session = WriteSession("pick 0 0\npick 5 5\npick-centres\n" + rows);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(4, Run({session, "--drawing", plain, "--journal", Path("journal.txt")}, &Startup));
    EXPECT_EQ(session + ":3: warning: pick-centres found no circle's centre\n" +
                  "ryn-host: pick-centres found no hole at line 3\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(2u, simhost::SimHost::Instance().Dimensions().size()) << "the session played to its end";
}

// Contract misuse outranks a session that did not do all it asked: exit code 3.
TEST_F(DrawingRunTest, ContractMisuseOutranksAnIncompleteSession) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    fake::Current().installExecute = false;  // the ready handler leaves no execute handler
    const std::string plain = Write("plain.dxf", EntitiesOnly(Line(0, 0, 40, 0)));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(3, Run({WriteSession("start\npick-centres\npick 0 0\n"), "--drawing", plain, "--journal",
                      Path("journal.txt")}));
    EXPECT_NE(std::string::npos,
              ::testing::internal::GetCapturedStderr().find(
                  "ryn-host: pick-centres found no hole at line 2, where the session ended\n"));
    EXPECT_NE(std::string::npos, Read(Path("journal.txt")).find("contract: "));
}

// The summary names every layer with dimensions, in layer order, and the files written.
TEST_F(DrawingRunTest, TheSummarySaysHowManyDimensionsOnWhichLayerIntoWhichFiles) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string use = "pick 0 0\npick 5 5\npick 7 9\nconfirm\npick 0 -10\npick -10 0\n";
    const std::string session =
        WriteSession("layer 5\n" + use + "layer 3\npick 0 0\npick 1 1\nconfirm\npick 0 -10\npick -10 0\n");
    const std::string svg = Path("a.svg"), dxf = Path("a.dxf");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, Run({session, "--svg", svg, "--dxf", dxf}, &Startup));
    EXPECT_EQ("ryn-host: 6 dimensions (2 on layer 3, 4 on layer 5) into " + svg + " and " + dxf + "\n",
              ::testing::internal::GetCapturedStderr());
}

TEST(RecordedSessionTest, TheRecordNamesTheDrawingByAnAbsolutePath) {
    const std::string text = "# plate\ndrawing plate.dxf   # beside\npick 0 0\n";
    const simhost::SessionScript script = simhost::ParseSession(text);
    // The drawing line is relative to the session's directory, so plate.dxf becomes
    // parts/plate.dxf. In the record that line gives way to the absolute path, and the remark at
    // its end is dropped.
    const std::string beside = std::filesystem::absolute("parts/plate.dxf").string();
    EXPECT_EQ("# plate\n" + simhost::DrawingLine(beside) + "\npick 0 0\n",
              simhost::RecordedSession("parts/s.session", text, script, std::nullopt));
    // A path given with --drawing is relative to the current directory, not to the session's.
    const std::string given = std::filesystem::absolute("mine.dxf").string();
    // The given drawing becomes a new first line and the session's own line is turned into a
    // comment, so a replay loads one drawing, the one that was really used.
    EXPECT_EQ(
        simhost::DrawingLine(given) + "   # --drawing\n# plate\n# drawing plate.dxf   # beside\npick 0 0\n",
        simhost::RecordedSession("parts/s.session", text, script, std::string("mine.dxf")));
    // With no drawing on either side the record is the session's text, unchanged.
    const std::string plain = "pick 0 0\n";
    EXPECT_EQ(plain,
              simhost::RecordedSession("s.session", plain, simhost::ParseSession(plain), std::nullopt));
    // The line reads back to the same file.
    const simhost::SessionScript back = simhost::ParseSession(simhost::DrawingLine("C:\\parts\\a \"b\".dxf"));
    ASSERT_EQ(1u, back.steps.size());
    // The path holds backslashes, a space and quotes, which DrawingLine has to write so that
    // ParseSession gives back the same characters.
    EXPECT_EQ("C:\\parts\\a \"b\".dxf", back.steps[0].text);
}

}  // namespace
