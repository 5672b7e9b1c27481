// ryn-host with a drawing: --drawing FILE and the session line "drawing FILE" read
// before anything runs (and refused then, when they cannot be used), a run with the
// drawing alone, pick-centres's picks, and the window's record naming the drawing.
#include "command/StepHandlers.h"
#include "simhost/runner/DrawingFile.h"
#include "simhost/session/ScriptLines.h"
#include "simhost/session/SessionScript.h"
#include "tests/dxfreader/DxfFixture.h"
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

std::string Number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

std::string Circle(double x, double y, double r, const std::string& layer = "0") {
    return Groups({{0, "CIRCLE"}, {8, layer}, {10, Number(x)}, {20, Number(y)}, {40, Number(r)}});
}

std::string Line(double x1, double y1, double x2, double y2) {
    return Groups(
        {{0, "LINE"}, {8, "0"}, {10, Number(x1)}, {20, Number(y1)}, {11, Number(x2)}, {21, Number(y2)}});
}

// The journal's lines that start with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& journal, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(journal);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

using DrawingRunTest = RunnerTest;

TEST_F(DrawingRunTest, ADrawingThatCannotBeUsedIsRefusedBeforeAnythingRuns) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // after "FILE"
    };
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
        for (const bool asLine : {false, true}) {
            // The session's line names the drawing beside it.
            const std::string run =
                asLine ? Write("line.session", "drawing " + drawing.substr(dir_.size()) + "\npick 0 0\n")
                       : session;
            std::vector<std::string> arguments = {run, "--journal", Path("journal.txt"), "--dxf",
                                                  Path("out.dxf")};
            if (!asLine) arguments.insert(arguments.end(), {"--drawing", drawing});
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(2, Run(arguments)) << c.name;
            EXPECT_EQ(drawing + c.message, ::testing::internal::GetCapturedStderr()) << c.name;
        }
    }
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
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", Path("missing.dxf"), "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: cannot read the drawing " + Path("missing.dxf") + ": No such file or directory\n",
              ::testing::internal::GetCapturedStderr());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", dir_, "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: cannot read the drawing " + dir_ + ": it is a directory\n",
              ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, loads_);
    EXPECT_FALSE(fs::exists(Path("journal.txt")));
}

TEST_F(DrawingRunTest, AnOutputNamingTheDrawingIsRefusedAndTheDrawingStaysAsItWas) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string file = EntitiesOnly(Circle(1, 2, 3));
    const std::string drawing = Write("part.dxf", file);
    const std::string session = WriteSession("pick 0 0\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--drawing", drawing, "--dxf", drawing}));
    EXPECT_EQ(0u, ::testing::internal::GetCapturedStderr().find(
                      "ryn-host: --drawing and --dxf name the same file: " + drawing + "\n"));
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
    const std::string dxf = Read(Path("out.dxf"));
    EXPECT_NE(std::string::npos, dxf.find("AcDbCircle\n 10\n10\n 20\n20\n 30\n0\n 40\n5\n")) << dxf;
}

TEST_F(DrawingRunTest, TheDrawingAddsOneJournalLineAndTheSessionsLineIsBesideIt) {
    const std::string events = "pick 0 0\npick 10 20\nconfirm\n";
    fs::create_directories(dir_ + "parts");
    std::ofstream(dir_ + "parts/plate.dxf", std::ios::binary) << EntitiesOnly(Circle(10, 20, 5));
    std::ofstream(dir_ + "parts/beside.session", std::ios::binary) << "drawing plate.dxf\n" + events;
    const std::string plain = WriteSession(events);

    EXPECT_EQ(0, Run({plain, "--journal", Path("plain.txt")}));
    EXPECT_EQ(0, Run({plain, "--drawing", dir_ + "parts/plate.dxf", "--journal", Path("given.txt")}));
    EXPECT_EQ(0, Run({dir_ + "parts/beside.session", "--journal", Path("line.txt")}));
    const std::string loaded = "drawing: plate.dxf, 1 entity (1 circle) on 1 layer\n";
    std::string expected = Read(Path("plain.txt"));
    const size_t afterSession = expected.find('\n') + 1;
    EXPECT_EQ(std::string(expected).insert(afterSession, loaded), Read(Path("given.txt")));
    std::string withLine = Read(Path("line.txt"));
    EXPECT_EQ(0u, withLine.find("session: beside.session\nscript 1: drawing plate.dxf\n" + loaded));

    // --drawing stands for the session's own line, which then loads nothing.
    std::ofstream(dir_ + "parts/other.dxf", std::ios::binary) << EntitiesOnly(Line(0, 0, 1, 1));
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
    const std::string hatch = Groups({{0, "HATCH"}, {8, "0"}, {2, "SOLID"}});
    const std::string drawing = Write("part.dxf", EntitiesOnly(Circle(1, 1, 1) + hatch + hatch));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, Run({WriteSession("pick 0 0\n"), "--drawing", drawing, "--journal", Path("journal.txt")}));
    EXPECT_EQ("ryn-host: warning: " + drawing + ": left out: 2 HATCH\n",
              ::testing::internal::GetCapturedStderr());
}

// What pick-centres picks: each distinct centre (exact equality, so -0 is 0) of the
// drawing's circles, then of the sketch circles, whose radius lies within the range.
TEST_F(DrawingRunTest, PickCentresPicksEachCentreInRangeOnceInTheDrawingsOrder) {
    const std::string circles = Circle(10, 10, 2) + Circle(10, 10, 5) + Line(10, 10, 20, 5) +
                                Circle(20, 5, 3) + Circle(30, 5, 8) + Circle(-0.0, 40, 1) + Circle(0, 40, 6) +
                                Circle(40, 5, 6) + Circle(12.700000000000001, 3, 4) + Circle(12.7, 3, 4);
    const std::string drawing = Write("part.dxf", EntitiesOnly(circles));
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

TEST_F(DrawingRunTest, PicksBeyondTheTablesFiftyPointsGoToThePlugInAndAreWarnedOfOnce) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    std::string circles;
    for (int i = 0; i < 53; ++i) circles += Circle(10.0 * (i % 10) + 5, 10.0 * (i / 10) + 5, 2);
    const std::string drawing = Write("part.dxf", EntitiesOnly(circles));
    const std::string session = WriteSession("pick 0 0\npick-centres\nconfirm\npick 0 -10\npick -10 0\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(0, Run({session, "--drawing", drawing, "--journal", Path("journal.txt")}, &Startup));
    EXPECT_EQ(
        session +
            ":2: warning: pick-centres: 3 of the 53 centres lay beyond the point table's 50 points; the "
            "plug-in refused each: \"점은 최대 50개까지 지시할 수 있습니다\"\n",
        ::testing::internal::GetCapturedStderr());
    const std::string journal = Read(Path("journal.txt"));
    EXPECT_EQ(53u, LinesStartingWith(journal, "pick-centres: pick ").size());
    // The plug-in's error line for each of the last three, and for no other pick.
    EXPECT_EQ(3u, LinesStartingWith(journal, "  RynMsgPutErrorMessage(").size());
    const size_t fiftyFirst = journal.find("pick-centres: pick 5 55\n");
    ASSERT_NE(std::string::npos, fiftyFirst);
    EXPECT_EQ(std::string::npos, journal.substr(0, fiftyFirst).find("RynMsgPutErrorMessage"));
}

TEST(RecordedSessionTest, TheRecordNamesTheDrawingByAnAbsolutePath) {
    const std::string text = "# plate\ndrawing plate.dxf   # beside\npick 0 0\n";
    const simhost::SessionScript script = simhost::ParseSession(text);
    const std::string beside = std::filesystem::absolute("parts/plate.dxf").string();
    EXPECT_EQ("# plate\n" + simhost::DrawingLine(beside) + "\npick 0 0\n",
              simhost::RecordedSession("parts/s.session", text, script, std::nullopt));
    const std::string given = std::filesystem::absolute("mine.dxf").string();
    EXPECT_EQ(
        simhost::DrawingLine(given) + "   # --drawing\n# plate\n# drawing plate.dxf   # beside\npick 0 0\n",
        simhost::RecordedSession("parts/s.session", text, script, std::string("mine.dxf")));
    const std::string plain = "pick 0 0\n";
    EXPECT_EQ(plain,
              simhost::RecordedSession("s.session", plain, simhost::ParseSession(plain), std::nullopt));
    // The line reads back to the same file.
    const simhost::SessionScript back = simhost::ParseSession(simhost::DrawingLine("C:\\parts\\a \"b\".dxf"));
    ASSERT_EQ(1u, back.steps.size());
    EXPECT_EQ("C:\\parts\\a \"b\".dxf", back.steps[0].text);
}

}  // namespace
