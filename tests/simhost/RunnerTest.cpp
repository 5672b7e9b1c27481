// ryn-host as a whole: arguments, refusing a script before anything runs, the
// journal file, the registry key at the end, the picture and the registry file.
#include "simhost/runner/HostMain.h"
#include "simhost/session/PluginKey.h"
#include "standin/atomicfile/AtomicFile.h"
#include "tests/simhost/FakeCommand.h"
#include "tests/simhost/RunnerFixture.h"
#include "tests/support/UnderNode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/mount.h>
#endif

namespace {

namespace fs = std::filesystem;
using runner_test::RunnerTest;

// The script mixes good and bad lines: 1 and 2 can be understood, 3 lacks its Y and 4 names an
// unknown fault. The whole script is parsed before its first line takes effect, so the two good
// lines must leave no trace either.
TEST_F(RunnerTest, AScriptWithALineNotUnderstoodIsRefusedBeforeAnythingRuns) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session =
        WriteSession("registry set mLayer \"9\"\npick 0 0\npick 1\nfault lightning\n");
    ::testing::internal::CaptureStderr();
    // Exit code 2 stands for input that is refused, and the journal path is given so that the test
    // can see that a refused run does not create it.
    EXPECT_EQ(2, Run({session, "--journal", Path("journal.txt")}));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        session + ":3: missing Y; write: pick X Y [element E] [instance I] [detail D]\n" + session +
            ":4: unknown fault 'lightning' (preview-segment, final-segment, figure-segment, registration, "
            "dimension-lookup)\n",
        errors);
    EXPECT_EQ(0, loads_) << "the plug-in is not even loaded";
    EXPECT_FALSE(std::ifstream(Path("journal.txt")).good());
    EXPECT_EQ("registry: HKCU\\SOFTWARE\\Verdanel\\RYN\\OrdinateMarker does not exist",
              simhost::DumpPluginKey().front());
}

TEST_F(RunnerTest, BadArgumentsAreRefused) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    // In order: no session at all, an option without its value, an unknown option, a second
    // session, and a session file that does not exist.
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {session, "--journal"},
                                                         {session, "--colour", "red"},
                                                         {session, session},
                                                         {Path("missing.session")}};
    for (const auto& arguments : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(2, Run(arguments));
        // The message is looked for anywhere in the output, as its wording differs from case to
        // case. GetCapturedStderr also ends the capture, so it is started anew in each round.
        EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("ryn-host: "));
    }
    // Run adds to loads_ and nothing sets it back within a test, so one check after the loop
    // covers the five cases.
    EXPECT_EQ(0, loads_);
}

// The session itself is good here, so the refusal comes from the pair of options alone. The
// message must come first on standard error, but more text may follow it, which is why position 0
// is compared and not the whole output.
TEST_F(RunnerTest, ARecordIsOnlyForTheWindow) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(2, Run({session, "--record", Path("record.session")}));
    EXPECT_EQ(0u, ::testing::internal::GetCapturedStderr().find("ryn-host: --record needs --window\n"));
    EXPECT_EQ(0, loads_);
    EXPECT_FALSE(std::ifstream(Path("record.session")).good());
}

#ifndef _WIN32
// The window is refused ahead of the other checks: the first case has no session and still gets
// the same message as the two complete command lines. The comparison is exact, so no usage text
// may follow.
TEST_F(RunnerTest, TheNativeBuildHasNoWindowAndSaysSo) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--window"},
          {"--window", session, "--journal", Path("journal.txt")},
          {session, "--window", "--record", Path("record.session")}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(2, Run(arguments));
        EXPECT_EQ("ryn-host: this build has no window; --window needs the Windows build, ryn-host.exe\n",
                  ::testing::internal::GetCapturedStderr());
    }
    EXPECT_EQ(0, loads_) << "nothing runs";
    EXPECT_FALSE(std::ifstream(Path("journal.txt")).good());
    EXPECT_FALSE(std::ifstream(Path("record.session")).good());
}
#endif

TEST_F(RunnerTest, TheJournalInterleavesTheScriptWithTheHostAndEndsWithTheKey) {
    const std::string session = WriteSession(
        "registry clear\n"
        "registry set mLayer \"12\"   # a comment\n"
        "registry set-dword count 7\n"
        "\n"
        "registry set-binary Blob 0a0b\n"
        "note before the event\n"
        "confirm\n");
    EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt")}));
    EXPECT_EQ(1, loads_);
    EXPECT_EQ(
        "session: runner-TheJournalInterleavesTheScriptWithTheHostAndEndsWithTheKey-s.session\n"
        "script 1: registry clear\n"
        "script 2: registry set mLayer \"12\"\n"
        "script 3: registry set-dword count 7\n"
        "script 5: registry set-binary Blob 0a0b\n"
        "note: before the event\n"
        "script 7: confirm\n"
        "startup: Startup()\n"
        "  RynCtlRegisterRynLib2(ready#1, handler#1, handler#2) = 1\n"
        "startup: Startup answered 0\n"
        "start: the command starts at its first ready handler ready#1\n"
        "ready: ready#1()\n"
        "  RynEvtSetEventMask(0x20000) = 0\n"
        "  RynCtlSetExecuteFunc(execute#1, \"\") = 0\n"
        "ready: ready#1 answered 0\n"
        "event 1: code 7 confirm\n"
        "execute: execute#1(7, 1)\n"
        "execute: execute#1 answered 3 (EXEC_CONTINUE)\n"
        "registry: HKCU\\SOFTWARE\\Verdanel\\RYN\\OrdinateMarker\n"
        "registry: Blob = REG_BINARY 0a 0b\n"
        "registry: count = REG_DWORD 7 (0x7)\n"
        "registry: mLayer = REG_SZ \"12\"\n"
        "session: done\n",
        Read(Path("journal.txt")));
}

TEST_F(RunnerTest, StartupRunsOnceEvenWithoutEventsAndHonoursARegistrationFault) {
    // Neither line is an event, so nothing in the script makes the command start, yet the journal
    // must still show Startup and its refused registration.
    const std::string session = WriteSession("fault registration\nlayer 2\n");
    // A Startup that answers -1 because of an injected fault is a result the script asked for, so
    // the run still ends with 0.
    EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt")}));
    const std::string journal = Read(Path("journal.txt"));
    // The three lines are searched as one string, which also fixes their order and that nothing
    // comes between them: the call answers 0, the fault explains it, Startup passes the failure
    // on.
    EXPECT_NE(std::string::npos, journal.find("  RynCtlRegisterRynLib2(ready#1, handler#1, handler#2) = 0\n"
                                              "fault: an injected fault refuses the registration\n"
                                              "startup: Startup answered -1\n"));
    EXPECT_NE(std::string::npos, journal.find("layer: the current layer is 2\n"));
}

TEST_F(RunnerTest, ContractMisuseGivesItsOwnExitCode) {
    // With this switched off the fake command installs no execute function. It has to be set
    // before Run, because the ready handler that would install it is called during the run.
    fake::Current().installExecute = false;
    const std::string session = WriteSession("start\n");
    // The session runs to its end and the journal is closed with the count of misuse. Exit code 3
    // sets this apart from a refused session (2) and from a failure of files or loading (1).
    EXPECT_EQ(3, Run({session, "--journal", Path("journal.txt")}));
    EXPECT_NE(std::string::npos,
              Read(Path("journal.txt")).find("session: done, with 1 case(s) of contract misuse\n"));
}

TEST_F(RunnerTest, ThePictureIsWrittenWhenAsked) {
    fake::Current().execute = [](int, intptr_t) {
        // The braces zero the record, so the origin and the Y of the measured point are 0 and the
        // dimension measures from (0, 0) to (5, 0) at offset 10.
        AdditionPointRecord record{};
        record.measuredPoint.x = 5;
        record.placementOffset = 10;
        RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &record, 0);
        return EXEC_DONE;
    };
    const std::string session = WriteSession("pick 0 0\n");
    EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt"), "--svg", Path("picture.svg")}));
    const std::string svg = Read(Path("picture.svg"));
    // rfind with position 0 can match at the start of the text and nowhere else, so this asks
    // whether the file begins with the XML declaration.
    EXPECT_EQ(0u, svg.rfind("<?xml", 0));
    // The first dimension of a session gets element id 101, and the picture carries that id on the
    // group, so a shape can be traced back to the journal.
    EXPECT_NE(std::string::npos, svg.find("<g class=\"dimension\" id=\"element-101\">"));
}

TEST_F(RunnerTest, TheDxfIsWrittenWhenAskedAndWhatItLeavesOutIsWarnedOf) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    fake::Current().execute = [](int, intptr_t) {
        AdditionPointRecord record{};
        record.measuredPoint.x = 5;
        record.placementOffset = 10;
        // Both dimensions go into one segment, so the drawing holds a good one and a bad one side
        // by side: leaving out the second must not take the first with it.
        const int segment = RynSgmCreateSegment(1, 0);
        RynDimCreateAdditionPoint(segment, &record, 0);
        // The record is used again with one coordinate changed to NaN. This second dimension gets
        // id 102, the one that the warning names.
        record.measuredPoint.x = std::numeric_limits<double>::quiet_NaN();
        RynDimCreateAdditionPoint(segment, &record, 0);
        return EXEC_DONE;
    };
    const std::string session = WriteSession("pick 0 0\n");
    // The warning describes the dimension in full, since it cannot be found in the drawing. Its id
    // is 102 in each of the runs below, so element ids start over with every Run.
    const std::string warning =
        "ryn-host: warning: dimension 102 (origin (0, 0), measured point (nan, 0), offset 10) is left out of "
        "the drawing: not all of its coordinates are finite\n";
    // The same warning for the picture and the DXF, once however many are written,
    // then the summary of the one dimension drawn; nothing when nothing is drawn.
    struct Output {
        std::vector<std::string> arguments;
        std::string files;  // as the summary names them
    };
    // With two outputs the summary joins the names with "and", the picture first. The last entry
    // asks for no drawing and must leave standard error empty, although the session still creates
    // the NaN dimension.
    const Output outputs[] = {{{"--dxf", Path("drawing.dxf")}, Path("drawing.dxf")},
                              {{"--svg", Path("drawing.svg")}, Path("drawing.svg")},
                              {{"--svg", Path("drawing.svg"), "--dxf", Path("drawing.dxf")},
                               Path("drawing.svg") + " and " + Path("drawing.dxf")},
                              {{}, ""}};
    for (const Output& output : outputs) {
        std::vector<std::string> arguments = {session, "--journal", Path("journal.txt")};
        arguments.insert(arguments.end(), output.arguments.begin(), output.arguments.end());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(0, Run(arguments));
        // The exact comparison is what catches a warning given twice when both the picture and the
        // DXF are written.
        EXPECT_EQ(output.files.empty()
                      ? ""
                      : warning + "ryn-host: 1 dimension on layer 0 into " + output.files + "\n",
                  ::testing::internal::GetCapturedStderr())
            << output.files;
    }
    // Runs two and three both write this picture, and what is read here is the one from the third
    // run, written together with the DXF.
    EXPECT_EQ(std::string::npos, Read(Path("drawing.svg")).find("element-102"));
    const std::string dxf = Read(Path("drawing.dxf"));
    EXPECT_EQ(0u, dxf.rfind("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n", 0));
    size_t dimensions = 0;
    // A newline on either side matches the entity name as a whole line, so a longer word that
    // contains it is not counted. The search goes on one character after the last match.
    for (size_t at = dxf.find("\nDIMENSION\n"); at != std::string::npos;
         at = dxf.find("\nDIMENSION\n", at + 1))
        ++dimensions;
    EXPECT_EQ(1u, dimensions);
}

// The sketch is for the picture: apart from the echo of its own lines, the journal is
// the one of the same session without it, element ids included.
TEST_F(RunnerTest, SketchLinesShowInThePictureOnly) {
    // Each event gets a dimension, so that element ids show in the journal.
    const auto dimensionEachEvent = [](int, intptr_t) {
        AdditionPointRecord record{};
        record.measuredPoint.x = 5;
        record.placementOffset = 10;
        RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &record, 0);
        return EXEC_CONTINUE;
    };
    const auto journalWithoutEchoes = [](const std::string& text) {
        std::istringstream lines(text);
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            // The key at the end is left out: on Windows other tests may change it in between.
            if (line.rfind("script ", 0) != 0 && line.rfind("registry: ", 0) != 0) kept += line + "\n";
        }
        return kept;
    };
    fake::Current().execute = dimensionEachEvent;
    EXPECT_EQ(0, Run({WriteSession("place-dimension 0 0 5 5\npick 5 5\npick 0 0\n"), "--journal",
                      Path("journal.txt")}));
    const std::string plain = journalWithoutEchoes(Read(Path("journal.txt")));
    // Both runs share one process and so one fake command. Reset returns it to its starting state
    // between them, and the execute function has to be set again afterwards.
    fake::Reset();
    fake::Current().execute = dimensionEachEvent;
    // WriteSession uses the same file name as before, so the "session:" line at the head of both
    // journals is the same and needs no filtering. Sketch lines stand before, between and after
    // the other lines, to show that none of these places disturbs an id or an event number.
    const std::string sketched = WriteSession(
        "sketch-line 0 0 20 0\nplace-dimension 0 0 5 5\nsketch-circle 5 5 2\npick 5 5\n"
        "sketch-line 0 0 0 20\npick 0 0\n");
    EXPECT_EQ(0, Run({sketched, "--journal", Path("journal.txt"), "--svg", Path("picture.svg")}));
    const std::string journal = Read(Path("journal.txt"));
    EXPECT_NE(std::string::npos, journal.find("script 3: sketch-circle 5 5 2\n"));
    // A sketch line comes before this dimension in the script, and the dimension still gets 101,
    // the first id: sketches take no element ids.
    EXPECT_NE(std::string::npos, journal.find("placed: dimension 101 "));
    EXPECT_EQ(plain, journalWithoutEchoes(journal));

    const std::string svg = Read(Path("picture.svg"));
    const size_t start = svg.find("<g class=\"sketch\"");
    ASSERT_NE(std::string::npos, start);
    // The text is cut at the first closing tag after the group's start, which holds as long as the
    // sketch group has no group nested in it. Outside the cut are the dimensions, whose own lines
    // would spoil the count.
    const std::string group = svg.substr(start, svg.find("</g>", start) - start);
    const auto count = [&group](const std::string& tag) {
        size_t found = 0;
        for (size_t at = group.find(tag); at != std::string::npos; at = group.find(tag, at + 1)) ++found;
        return found;
    };
    // Two sketch-line lines and one sketch-circle line in the script give two lines and one circle
    // in the group.
    EXPECT_EQ(2u, count("<line "));
    EXPECT_EQ(1u, count("<circle "));
}

// --registry keeps the session's registry from one run to the next, in the same file
// format in both builds; on Windows the session's registry is not the process's own.
TEST_F(RunnerTest, TheRegistryFileCarriesTheKeyToTheNextRun) {
    const std::string first = WriteSession("registry set CursorTypeMsg \"1\"\n");
    // The registry file does not exist yet: a missing one is no error, the run starts with an
    // empty registry and creates the file at its end.
    EXPECT_EQ(0, Run({first, "--journal", Path("journal.txt"), "--registry", Path("registry.txt")}));
    const std::string file = Read(Path("registry.txt"));
    EXPECT_EQ(0u, file.find("om-registry 1\n"));
    // Type 1 is REG_SZ, and the data is stored with its terminating zero, written as %00. So the
    // value "1" from the script becomes "1%00" here and is shown as plain "1" in the next run's
    // journal.
    EXPECT_NE(std::string::npos, file.find("K \"SOFTWARE\\Verdanel\\RYN\\OrdinateMarker\"\n"
                                           "V 1 \"CursorTypeMsg\" \"1%00\"\n"));
#if defined(_WIN32)
    EXPECT_EQ("registry: HKCU\\SOFTWARE\\Verdanel\\RYN\\OrdinateMarker does not exist",
              simhost::DumpPluginKey().front())
        << "the session's registry was its own";
#endif
    simhost::ClearPluginKey();  // as a new process would start

    // This session has no registry line and the key has just been cleared, so the value in its
    // journal can have come from the file alone.
    const std::string second = WriteSession("confirm\n");
    EXPECT_EQ(0, Run({second, "--journal", Path("journal.txt"), "--registry", Path("registry.txt")}));
    EXPECT_NE(std::string::npos, Read(Path("journal.txt")).find("registry: CursorTypeMsg = REG_SZ \"1\"\n"));
}

// This follows the message when an option is given twice. Errors about a file or a script line
// stand alone, so the cases below add it to the first kind and not to the others.
const std::string kUsage =
    "usage: ryn-host SESSION [--drawing FILE.dxf] [--journal FILE|-] [--svg FILE] [--dxf FILE] [--registry "
    "FILE]\n"
    "       ryn-host --drawing FILE.dxf [the options above]   (the drawing alone)\n"
    "       ryn-host --window [SESSION] [--record FILE] [the options above]   (Windows build)\n";

// What a user may get wrong, each refused before anything runs with the message and
// exit code that docs/session-format.md gives, every file left as it was: the session,
// the journal, the picture, the DXF, the registry file and the record byte for byte (an
// old journal not truncated), no new file left behind.
TEST_F(RunnerTest, MisuseIsRefusedBeforeAnythingRunsAndLeavesEveryFileAsItWas) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    // A registry file with a real value in it, so that a run that loaded it and saved it back in
    // another form would show up as changed bytes.
    const std::string registryText = "om-registry 1\nK \"\"\nK \"SOFTWARE\"\nV 1 \"mLayer\" \"7%00\"\n";
    const std::string oldJournal = "the last run's journal\n";
    const std::string brokenRegistryText = "om-registry 1\nK \"a\"\nV x \"n\" \"d\"\n";
    const std::string s = Write("s.session", "confirm\n");
    const std::string r = Write("registry.txt", registryText);
    const std::string j = Write("journal.txt", oldJournal);
    const std::string svg = Write("old.svg", "<svg>the last run's picture</svg>\n");
    const std::string dxf = Write("old.dxf", "  0\nEOF\n");
    const std::string record = Write("old-record.session", "pick 1 2\n");
    const std::string brokenRegistry = Write("broken.txt", brokenRegistryText);
    std::map<std::string, std::string> files;  // every file there is, with its bytes
    // The bytes are read back from disk after the files are written and before the first run. The
    // FIFO made further down must not join this list: Read would wait there for a writer.
    for (const std::string& file : {s, r, j, svg, dxf, record, brokenRegistry}) files[file] = Read(file);
    const std::string notUtf8 = Write("utf8.session", "confirm\npick \xff 0\n");
    // The length is given because a string made from the literal alone would end at the NUL. It
    // adds up to 8 for "confirm" with its newline, 6 for "note a", then the NUL, "b" and a
    // newline: 17. The NUL follows six characters, hence column 7 in the message.
    const std::string nul = Write("nul.session", std::string("confirm\nnote a\0b\n", 17));
    // Both numbers are well formed and fail on size alone. 1e400 is beyond a double, and
    // 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits without a
    // check.
    const std::string range = Write("range.session", "pick 1e400 0\npick 0 0 element 4294967296\n");
    const std::string folder = Path("folder");
    ASSERT_TRUE(fs::create_directory(folder));
    const std::string missingFolder = Path("no-such-folder") + "/file";
    const std::string noSuchFile = std::strerror(ENOENT);
#if !defined(_WIN32)
    // Opening a FIFO to read blocks until someone writes to it. The refusal therefore has to come
    // from looking at the kind of file before opening it, or the test would hang.
    const std::string fifo = Path("fifo");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
#endif
    // One file by other names: through a folder and back, a hard link, a symbolic link.
    // (Short: a Windows path, its temporary file's included, has at most 259 characters.)
    ASSERT_TRUE(fs::create_directory(dir_ + "d"));
    // The text of this path differs from j although it leads to the same file, so comparing the
    // names as given would miss it.
    const std::string viaFolder = dir_ + "d/../" + fs::path(j).filename().string();
    const std::string hardLink = Path("hard.txt");
    // A hard link cannot be resolved to another name, as both names are equal. The two are
    // recognised as one file by its identity on the disk.
    fs::create_hard_link(svg, hardLink);
    const std::string newFile = Path("new.svg");
    // Neither name exists yet, so there is no file whose identity could be compared. Here the
    // resolved folder and the file name have to decide.
    const std::string newViaFolder = dir_ + "d/../" + fs::path(newFile).filename().string();
#if !defined(_WIN32)
    const std::string symbolicLink = Path("link.dxf");
    // The link holds a bare file name, which is resolved from the link's own folder and not from
    // the current directory.
    fs::create_symlink(fs::path(dxf).filename(), symbolicLink);
    // What the up-front check finds for a file whose folder takes none: the write's error.
    const int procFd = open("/proc/version.ryn-host-probe", O_WRONLY | O_CREAT | O_EXCL, 0666);
    // Which error the system gives for a new file in /proc can differ, so the expected text comes
    // from a real attempt. errno is read straight after the open, before another call can change
    // it.
    const std::string procReason = std::strerror(procFd < 0 ? errno : 0);
    if (procFd >= 0) close(procFd);
#endif
    // Taken after the last file, folder and link has been made. Whatever is created below this
    // line would count as left behind by a run.
    const std::set<std::string> entries = Entries();

    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string errors;
    };
    // The exit codes follow one pattern: 2 for a wrong command line, for a session that cannot be
    // read or understood and for one file in two roles; 1 for an output that cannot be written or
    // a registry file that cannot be read. The cases name good files in the other roles, so that
    // these are at stake when the run is refused.
    const std::vector<Case> cases =
    { {{s, "--svg", Path("a.svg"), "--registry", r, "--svg", Path("b.svg")},
       2,
       "ryn-host: --svg is given twice\n" + kUsage},
      {{s, "--journal", j, "--registry", r, "--journal", j},
       2,
       "ryn-host: --journal is given twice\n" + kUsage},
      {{s, "--registry", r, "--registry", r}, 2, "ryn-host: --registry is given twice\n" + kUsage},
      {{folder, "--journal", j, "--registry", r},
       2,
       "ryn-host: cannot read the session " + folder + ": it is a directory\n"},
      {{Path("missing.session"), "--journal", j, "--registry", r},
       2,
       "ryn-host: cannot read the session " + Path("missing.session") + ": " + noSuchFile + "\n"},
      {{notUtf8, "--journal", j, "--registry", r},
       2,
       notUtf8 + ":2: the line is not UTF-8 (the byte \\xff in column 6): 'pick \\xff 0'\n"},
      {{nul, "--journal", j, "--registry", r},
       2,
       nul + ":2: the line holds a NUL byte (column 7): 'note a\\x00b'\n"},
      {{range, "--journal", j, "--registry", r},
       2,
       range + ":1: X '1e400' is out of range: too large (a number is at most about 1.8e308 in size)\n" +
           range +
           ":2: element '4294967296' is out of range: a whole number between -2147483648 and 2147483647\n"},
      {{s, "--journal", folder, "--registry", r},
       1,
       "ryn-host: cannot write the journal " + folder + ": it is a directory\n"},
      {{s, "--journal", j, "--svg", missingFolder, "--registry", r},
       1,
       "ryn-host: cannot write the picture " + missingFolder + ": " + noSuchFile + "\n"},
      // The new journal was tried and is gone again.
      {{s, "--journal", Path("new.journal"), "--svg", folder, "--registry", r},
       1,
       "ryn-host: cannot write the picture " + folder + ": it is a directory\n"},
#if !defined(_WIN32)  // FIFOs, devices and the registry file are native things
      {{fifo, "--journal", j, "--registry", r},
       2,
       "ryn-host: cannot read the session " + fifo + ": it is a FIFO\n"},
      {{"/dev/null", "--journal", j, "--registry", r},
       2,
       "ryn-host: cannot read the session /dev/null: it is a device\n"},
      {{s, "--journal", j, "--registry", folder},
       1,
       "ryn-host: cannot read the registry file " + folder + ": it is a directory\n"},
      {{s, "--journal", j, "--registry", fifo},
       1,
       "ryn-host: cannot read the registry file " + fifo + ": it is a FIFO\n"},
      {{s, "--journal", j, "--registry", "/dev/null"},
       1,
       "ryn-host: cannot read the registry file /dev/null: it is a device\n"},
      {{s, "--journal", j, "--registry", brokenRegistry},
       1,
       brokenRegistry + ":3: the value type \"x\" is not a decimal number: V <type> \"<name>\" \"<data>\"\n"},
      {{s, "--journal", j, "--registry", missingFolder},
       1,
       "ryn-host: cannot write the registry file " + missingFolder + ": " + noSuchFile + "\n"},
      {{s, "--journal", Path("new.journal"), "--registry", Path("new-registry.txt"), "--svg", missingFolder},
       1,
       "ryn-host: cannot write the picture " + missingFolder + ": " + noSuchFile + "\n"},
      {{s, "--journal", j, "--registry", r, "--dxf", "/proc/version"},
       1,
       "ryn-host: cannot write the DXF /proc/version: its folder takes no new file: " + procReason + "\n"},
      {{s, "--journal", j, "--dxf", symbolicLink, "--registry", r, "--svg", dxf},
       2,
       "ryn-host: --svg and --dxf name the same file: " + dxf + " and " + symbolicLink + "\n"},
      {{symbolicLink, "--journal", j, "--registry", r, "--dxf", dxf},
       2,
       "ryn-host: the session and --dxf name the same file: " + symbolicLink + " and " + dxf + "\n"},
#endif
      // One file in two roles, whatever its names; a new one too.
      {{s, "--journal", s, "--registry", r},
       2,
       "ryn-host: the session and --journal name the same file: " + s + "\n"},
      {{s, "--journal", j, "--registry", viaFolder},
       2,
       "ryn-host: --journal and --registry name the same file: " + j + " and " + viaFolder + "\n"},
      {{s, "--journal", j, "--svg", hardLink, "--dxf", dxf, "--registry", svg},
       2,
       "ryn-host: --svg and --registry name the same file: " + hardLink + " and " + svg + "\n"},
      {{s, "--journal", j, "--svg", newFile, "--dxf", newFile, "--registry", r},
       2,
       "ryn-host: --svg and --dxf name the same file: " + newFile + "\n"},
      {{s, "--journal", newViaFolder, "--svg", svg, "--dxf", newFile},
       2,
       "ryn-host: --journal and --dxf name the same file: " + newViaFolder + " and " + newFile + "\n"},
      {{s, "--journal", "-", "--svg", s, "--registry", r},
       2,
       "ryn-host: the session and --svg name the same file: " + s + "\n"},
#if defined(_WIN32)  // the record is the window's, and names differ in case only
      {{"--window", s, "--journal", record, "--record", record},
       2,
       "ryn-host: --journal and --record name the same file: " + record + "\n"},
      {{s, "--svg", Path("New.svg"), "--dxf", Path("NEW.SVG")},
       2,
       "ryn-host: --svg and --dxf name the same file: " + Path("New.svg") + " and " + Path("NEW.SVG") + "\n"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.exitCode, Run(c.arguments));
        EXPECT_EQ(c.errors, ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(0, loads_) << "the plug-in is not even loaded";
        // The files are compared after each case and not once at the end, so a changed file is
        // reported under the case that changed it.
        for (const auto& [file, bytes] : files) EXPECT_EQ(bytes, Read(file)) << file;
        // This finds what the comparison of bytes cannot: a new output, or a temporary file from
        // trying out whether a folder can be written to.
        EXPECT_EQ(entries, Entries());
    }
}

#if !defined(_WIN32)
// A write that fails once the session has run gives the system's reason.
TEST_F(RunnerTest, AnOutputThatFailsAfterTheRunGivesTheSystemsReason) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    const std::string full = std::strerror(ENOSPC);
    ::testing::internal::CaptureStderr();
    // /dev/full opens without complaint and fails on writing with "no space left". It passes the
    // checks made before the run, so the error turns up when the outputs are written.
    EXPECT_EQ(1, Run({session, "--journal", "/dev/full", "--svg", "/dev/full"}));
    // The failed journal does not keep the picture from being tried: each output reports its own
    // error, and the summary then says that no file was written.
    EXPECT_EQ("ryn-host: the journal could not be written whole to /dev/full: " + full +
                  "\nryn-host: cannot write the picture /dev/full: " + full +
                  "\nryn-host: no dimension, no file written\n",
              ::testing::internal::GetCapturedStderr());
    // The one load shows that the session really ran, unlike in the refusals above, which also end
    // with 1 but load nothing.
    EXPECT_EQ(1, loads_);
}
#endif

// A picture, a DXF and a registry file are replaced whole or not at all: a write that
// fails leaves the old file byte for byte and no temporary file beside it.
class ReplacedOutputsTest : public RunnerTest {
protected:
    // A session whose picture and DXF are larger than `bytes`.
    std::string LargeSession(size_t bytes) {
        std::string text;
        // The script itself grows to at least `bytes`, and each of its lines adds a sketch line to
        // the drawing. The changing Y makes the lines differ from one another.
        for (int i = 0; text.size() < bytes; ++i) text += "sketch-line 0 " + std::to_string(i) + " 100 0\n";
        return WriteSession(text);
    }
    struct Old {
        std::string svg, dxf, registry;
    };
    // Old outputs in `folder`; the run with them must fail, as a full disk makes it.
    void ExpectOldFilesKept(const std::string& folder, const std::string& session, bool withRegistry) {
        // The registry text has to be a valid file, since the run reads it before it fails to
        // write it. The two drawings are never read by the run and may hold anything.
        const Old old{"<svg>old</svg>\n", "  0\nEOF\n", "om-registry 1\nK \"\"\n"};
        const std::string svg = folder + "a.svg", dxf = folder + "a.dxf", registry = folder + "registry.txt";
        std::ofstream(svg, std::ios::binary) << old.svg;
        std::ofstream(dxf, std::ios::binary) << old.dxf;
        std::ofstream(registry, std::ios::binary) << old.registry;
        std::vector<std::string> arguments = {session, "--journal", Path("journal.txt"), "--svg", svg,
                                              "--dxf", dxf};
        // The registry file is there in either case. When it is not among the arguments it is a
        // bystander, which must keep its bytes and its place in the folder as well.
        if (withRegistry) arguments.insert(arguments.end(), {"--registry", registry});
        const std::string full = std::strerror(ENOSPC);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(1, Run(arguments));
        // The outputs are tried in a fixed order, picture, DXF, registry file, and a failure of
        // one does not stop the next. The summary line comes last.
        EXPECT_EQ(
            "ryn-host: cannot write the picture " + svg + ": " + full + "\nryn-host: cannot write the DXF " +
                dxf + ": " + full + "\n" +
                (withRegistry ? "ryn-host: cannot write the registry file " + registry + ": " + full + "\n"
                              : "") +
                "ryn-host: no dimension, no file written\n",
            ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(old.svg, Read(svg));
        EXPECT_EQ(old.dxf, Read(dxf));
        EXPECT_EQ(old.registry, Read(registry));
        // The names are listed again because a temporary file left beside the old ones would not
        // change what the old ones hold.
        std::set<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder))
            left.insert(entry.path().filename().string());
        EXPECT_EQ((std::set<std::string>{"a.svg", "a.dxf", "registry.txt"}), left) << "no temporary file";
    }
};

TEST_F(ReplacedOutputsTest, AFailedWriteLeavesTheOldFilesWhole) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string folder = Path("out") + "/";
    ASSERT_TRUE(fs::create_directory(folder));
    // The failure is set for atomic_file, through which the replaced outputs are written. The
    // plain streams that put the old files in place inside ExpectOldFilesKept are not touched by
    // it, so it can be set beforehand.
    atomic_file::FailWritesAfter(10, ENOSPC);
    ExpectOldFilesKept(folder, WriteSession("confirm\n"), true);
    atomic_file::FailWritesAfter(0, 0);
    // The journal does not go through atomic_file, so it is there and begins as usual even though
    // the same run failed for the other three outputs.
    EXPECT_EQ(0u, Read(Path("journal.txt")).find("session: ")) << "the journal is a stream, not replaced";
}

#if defined(__linux__)
// The disk of the issue: a 64 KB tmpfs, where the old pictures became 4 KB fragments.
TEST_F(ReplacedOutputsTest, AFullDiskLeavesTheOldPicturesWhole) {
    // The trailing slash is needed, as ExpectOldFilesKept puts the file names straight behind it.
    const std::string folder = Path("disk") + "/";
    ASSERT_TRUE(fs::create_directory(folder));
    errno = 0;
    // The mount has to come before the old files are written: a file system mounted over a folder
    // hides what was in it.
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs (root only): " << std::strerror(errno);
    // A 128 KB script gives drawings that cannot fit into 64 KB. The session and the journal lie
    // outside the mounted folder and take none of its room. The registry file is left out of the
    // run, because its few bytes could well fit.
    ExpectOldFilesKept(folder, LargeSession(128 * 1024), false);
    // The folder must be unmounted before TearDown, as a mount point cannot be removed. The
    // expectations in the helper do not end the test when they fail, so this line is still
    // reached.
    EXPECT_EQ(0, umount2(folder.c_str(), MNT_DETACH));
}
#elif defined(__EMSCRIPTEN__)
// The test keeps its name in this build and is reported as skipped, instead of being absent from
// the list.
TEST_F(ReplacedOutputsTest, AFullDiskLeavesTheOldPicturesWhole) { OM_SKIP_UNDER_NODE(under_node::kNoMount); }
#endif

#if !defined(_WIN32)
// Replacing a file keeps its mode; a new file gets the mode of any new file under the umask.
TEST_F(ReplacedOutputsTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    OM_SKIP_UNDER_NODE(under_node::kOwnUmask);
    const std::string session = WriteSession("registry set mLayer \"3\"\n");
    const auto modeOf = [](const std::string& path) {
        struct stat status {};
        EXPECT_EQ(0, stat(path.c_str(), &status)) << path;
        // The mask drops the bits for the kind of file and keeps the permissions, so the result
        // can be compared with the mode given to chmod.
        return status.st_mode & 07777;
    };
    for (const mode_t mask : {022, 002, 077}) {
        // The umask belongs to the process. The old one is kept and put back after the inner loop,
        // so it does not leak into the next round.
        const mode_t before = umask(mask);
        for (const mode_t mode : {0664, 0640, 0600, 0604}) {
            // The numbers are printed in decimal: umask 022 shows as 18, and mode 0640 as 416.
            SCOPED_TRACE("umask " + std::to_string(mask) + ", mode " + std::to_string(mode));
            const std::string old[] = {Write("old.svg", "old"), Write("old.dxf", "old"),
                                       Write("old.txt", "")};
            // chmod is needed because the umask trims the mode of a file when it is created, and
            // because a file left from the last round keeps the mode it had there.
            for (const std::string& file : old) ASSERT_EQ(0, chmod(file.c_str(), mode));
            // The run reads the registry file before replacing it, so it needs a valid header.
            // Writing to a file that exists leaves its mode alone, so this may come after chmod.
            std::ofstream(old[2], std::ios::binary) << "om-registry 1\n";
            const std::string created[] = {Path("new.svg"), Path("new.dxf"), Path("new.txt")};
            // Without this the second round would find the files of the first, and they would
            // count as replaced ones that keep their mode, not as new ones.
            for (const std::string& file : created) std::remove(file.c_str());
            EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt"), "--svg", old[0], "--dxf", old[1],
                              "--registry", old[2]}));
            EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt"), "--svg", created[0], "--dxf",
                              created[1], "--registry", created[2]}));
            for (const std::string& file : old) {
                EXPECT_NE("old", Read(file)) << file;
                // Mode 0664 must survive even under umask 077, which would cut a newly created
                // file to 0600. The mode is therefore carried over from the old file and not left
                // to the umask.
                EXPECT_EQ(mode, modeOf(file)) << file;
            }
            // The expected modes are 0644 for umask 022, 0664 for 002 and 0600 for 077. The mode
            // of the old files in this round must have no influence.
            for (const std::string& file : created) EXPECT_EQ(0666u & ~mask, modeOf(file)) << file;
        }
        umask(before);
    }
}

// A picture through a symbolic link replaces the file it names and keeps the link.
TEST_F(ReplacedOutputsTest, ASymbolicLinkStaysALink) {
    const std::string target = Write("target.svg", "old");
    const std::string link = Path("link.svg");
    fs::create_symlink(fs::path(target).filename(), link);
    // Replacing by renaming a temporary file onto the link's own name would put a regular file in
    // the link's place. The link has to be followed first and its target replaced.
    EXPECT_EQ(0, Run({WriteSession("confirm\n"), "--journal", Path("journal.txt"), "--svg", link}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(0u, Read(target).rfind("<?xml", 0));
}
#endif

// Devices and standard output hold nothing to lose: they may serve several roles.
TEST_F(RunnerTest, ADeviceMayServeMoreThanOneRole) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
#if defined(_WIN32)
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    const std::string session = WriteSession("confirm\n");
    ::testing::internal::CaptureStdout();
    // Three roles on one name would be refused as the same file if it were a regular one. The
    // second run moves the journal to standard output and leaves the device to the two drawings.
    EXPECT_EQ(0, Run({session, "--journal", device, "--svg", device, "--dxf", device}));
    EXPECT_EQ(0, Run({session, "--journal", "-", "--svg", device, "--dxf", device}));
    // The capture spans both runs, but the first sends its journal to the device, so the text
    // found here is from the second.
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStdout().find("session: done\n"));
}

// The journal goes to standard output by default only when the run writes no drawing:
// with --svg or --dxf the terminal shows the warnings and the summary, unless --journal
// names a place, standard output too.
TEST_F(RunnerTest, TheJournalIsOnStandardOutputByDefaultOnlyWhenNoDrawingIsWritten) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    struct Case {
        std::vector<std::string> options;
        bool journalOnStdout;
    };
    // A registry file is no drawing, so the last case still has its journal on standard output.
    // The fifth case shows that "-" brings it back beside a picture.
    const Case cases[] = {
        {{}, true},
        {{"--svg", Path("a.svg")}, false},
        {{"--dxf", Path("a.dxf")}, false},
        {{"--svg", Path("a.svg"), "--dxf", Path("a.dxf")}, false},
        {{"--svg", Path("a.svg"), "--journal", "-"}, true},
        {{"--dxf", Path("a.dxf"), "--journal", Path("journal.txt")}, false},
        {{"--registry", Path("registry.txt")}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {session};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(0, Run(arguments));
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The label for a failed check is the first option alone, so the three cases that begin
        // with --svg share one label.
        const std::string shown = c.options.empty() ? std::string("(none)") : c.options.front();
        // "session: " is how a journal begins, so it is expected at position 0 or nowhere at all.
        EXPECT_EQ(c.journalOnStdout ? 0u : std::string::npos, out.find("session: ")) << shown;
        if (!c.journalOnStdout) {
            EXPECT_EQ("", out) << shown;
        }
        EXPECT_EQ(std::string::npos, err.find("session: ")) << shown << ": never on standard error";
    }
    // One case of the seven names this file, so what is read here was written by that run.
    EXPECT_EQ(0u, Read(Path("journal.txt")).find("session: ")) << "--journal FILE still has it";
}

// The command left at a later step when the script runs out is worth a word; a use
// that finished, or one still at its first step, is not. The exit code stays 0.
TEST_F(RunnerTest, ASessionThatEndsInTheMiddleOfTheCommandIsWarnedAbout) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    // A confirm finishes the command. Any other event sets a prompt, installs the next ready
    // handler and answers EXEC_NEXT, which leaves the command at its second step.
    fake::Current().execute = [](int code, intptr_t) {
        if (code == EVENT_CONFIRM) return EXEC_DONE;
        RynMsgPutMessage("next point");
        RynCtlSetReadyFunc(fake::OtherReady, "");
        return EXEC_NEXT;
    };
    const struct {
        const char* script;
        std::string warnings;
    } cases[] = {
        {"note the origin\npick 0 0\n# and nothing more\n",
         ":2: warning: the session ends in the middle of the command (its step ready#2 waits for input, "
         "prompt "
         "\"next point\")\n"},
        {"pick 0 0\nconfirm\n", ""},
        {"start\n", ""},
        {"pick 0 0\nconfirm\nstart\n", ""},
    };
    for (const auto& c : cases) {
        const std::string session = WriteSession(c.script);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt")})) << c.script;
        // The expected text in the table starts at the line number, because the session's path is
        // known only once the file has been written.
        EXPECT_EQ(c.warnings.empty() ? "" : session + c.warnings, ::testing::internal::GetCapturedStderr());
        EXPECT_EQ(std::string::npos, Read(Path("journal.txt")).find("warning"))
            << "warnings are no journal lines";
    }
}

TEST_F(RunnerTest, APlugInThatCannotBeLoadedStopsTheRun) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    std::vector<std::string> arguments = {"ryn-host", session, "--journal", Path("journal.txt")};
    // The pointers lead into the strings of `arguments`, so that vector must stay unchanged and
    // alive until RunHost returns. The count of 4 passed below has to match it.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ::testing::internal::CaptureStderr();
    // The loader reports failure in two parts: a null Startup stops the run, and the text put into
    // `error` becomes the message behind "ryn-host: ".
    EXPECT_EQ(1, simhost::RunHost(4, argv.data(), [](std::string& error) -> simhost::StartupFunction {
                  error = "cannot load OrdinateMarker.dll";
                  return nullptr;
              }));
    EXPECT_EQ("ryn-host: cannot load OrdinateMarker.dll\n", ::testing::internal::GetCapturedStderr());
}

// What a program's main runs: an exception that escapes the run is said, not swallowed.
TEST_F(RunnerTest, AnExceptionThatEscapesTheRunIsReportedAndEndsItWithFailure) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    const std::string session = WriteSession("confirm\n");
    std::vector<std::string> arguments = {"ryn-host", session, "--journal", Path("journal.txt")};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // An exception derived from std::exception adds its what() to the message. Anything else that
    // is thrown, such as the number 7, has no text to give and gets the short form.
    const struct {
        std::function<void()> thrower;
        const char* message;
    } cases[] = {
        {[] { throw std::runtime_error("the registry went away"); },
         "ryn-host: stopped by an unexpected error: the registry went away\n"},
        {[] { throw 7; }, "ryn-host: stopped by an unexpected error\n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // The loader is called in the middle of the run, after the arguments and the session have
        // been accepted, so throwing from it stands for a failure deep inside.
        EXPECT_EQ(
            1, simhost::RunHostReportingErrors(4, argv.data(), [&](std::string&) -> simhost::StartupFunction {
                c.thrower();
                return nullptr;
            }));
        EXPECT_EQ(c.message, ::testing::internal::GetCapturedStderr());
    }
}

}  // namespace

#if !defined(_WIN32)
#include "platform/dialog/DialogLayer.h"

namespace {

// The fake command opens a dialog of the plug-in's template at a confirm, as the origin
// step does; the headless window system and the runner's automation do the rest.
TEST_F(RunnerTest, DialogActionsWaitForTheNextDialogThatOpens) {
    // The dialog is made anew at each confirm and lives for that one event. Nothing typed or
    // clicked can pass from one dialog to the next through the object itself.
    fake::Current().execute = [&](int code, intptr_t) {
        if (code == EVENT_CONFIRM) {
            ModuleResourceScope resources;
            CDialog dialog(12017);
            dialog.DoModal();
        }
        return EXEC_CONTINUE;
    };
    const std::string session = WriteSession(
        "dialog click 12014\n"
        "pick 1 1\n"  // no dialog opens: the actions keep waiting
        "dialog type 12015 \"레이어\"\n"
        "confirm\n"  // the dialog opens and takes them
        "confirm\n");
    EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt")}));
    const std::string journal = Read(Path("journal.txt"));
    const std::size_t first = journal.find("script 4: confirm\n");
    const std::size_t second = journal.find("script 5: confirm\n");
    ASSERT_NE(std::string::npos, first);
    ASSERT_NE(std::string::npos, second);
    // The journal is cut at the echo of the second confirm, so that the state of the first dialog
    // cannot satisfy a check meant for the second.
    const std::string opened = journal.substr(first, second - first);
    const std::string later = journal.substr(second);
    EXPECT_NE(std::string::npos,
              opened.find("dialog: control 12014 \"현재 시스템 레이어로 작성\" enabled checked\n"));
    EXPECT_NE(std::string::npos, opened.find("dialog: control 12015 \"레이어\" enabled\n"));
    // The newline right after "enabled" matters: a box that is still checked would read "enabled
    // checked" and must not match.
    EXPECT_NE(std::string::npos, later.find("dialog: control 12014 \"현재 시스템 레이어로 작성\" enabled\n"))
        << "a later dialog starts with no actions, so the host cancels it unchanged";
    EXPECT_NE(std::string::npos, later.find("dialog: control 12015 \"\" enabled\n"));
    EXPECT_EQ(std::string::npos, later.find("checked"));
}

// A dialog that opens shows itself once, then after each action that leaves it open;
// the actions after the last one shown found it closed.
TEST_F(RunnerTest, DialogActionsThatNoDialogUsedAreWarnedAboutWithTheirLines) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    fake::Current().execute = [](int code, intptr_t) {
        if (code == EVENT_CONFIRM) {
            ModuleResourceScope resources;
            CDialog dialog(12017);  // the first action, OK, closes it
            dialog.DoModal();
        }
        return EXEC_CONTINUE;
    };
    const std::string session = WriteSession(
        "dialog click 1\n"
        "dialog key   escape\n"
        "confirm\n"
        "pick 1 1\n"
        "dialog type 12015 \"3\t\"  # never opened again; the tab is shown escaped\n"
        "dialog close\n");
    ::testing::internal::CaptureStderr();
    // Unused actions are worth a warning but are no failure, so the exit code stays 0.
    EXPECT_EQ(0, Run({session, "--journal", Path("journal.txt")}));
    EXPECT_EQ(
        session + ":2: warning: dialog key   escape was not used: the dialog had closed before it\n" +
            session +
            ":5: warning: dialog type 12015 \"3\\x09\" was not used: no settings dialog opened after it\n" +
            session + ":6: warning: dialog close was not used: no settings dialog opened after it\n",
        ::testing::internal::GetCapturedStderr());
    EXPECT_EQ(std::string::npos, Read(Path("journal.txt")).find("warning"));
}

}  // namespace
#endif

namespace {

// --version and --help answer and do nothing else: no session is read, nothing loaded.
class RunnerInfoTest : public ::testing::Test {};

// These tests do without the RunnerTest fixture, so there is no folder and no clearing of the key.
// The helper builds argv as main gets it, with a null pointer at the end that is not counted.
int RunAlone(std::vector<std::string> arguments, std::string& out) {
    arguments.insert(arguments.begin(), "ryn-host");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    bool loaded = false;
    ::testing::internal::CaptureStdout();
    const int code = simhost::RunHost(static_cast<int>(arguments.size()), argv.data(), [&](std::string&) {
        loaded = true;
        // The cast gives the lambda the return type StartupFunction; a bare nullptr would make it
        // nullptr_t. The value itself should not matter, as the check below expects that the
        // loader is not called.
        return static_cast<simhost::StartupFunction>(nullptr);
    });
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(loaded);
    return code;
}

TEST_F(RunnerInfoTest, VersionIsTheProjectsAndHelpNamesEveryOptionAndExitCode) {
    OM_SKIP_UNDER_NODE(under_node::kNoCapture);
    std::string out;
    EXPECT_EQ(0, RunAlone({"--version"}, out));
    EXPECT_EQ("ryn-host " + std::string(OM_VERSION) + "\n", out);
    // --help wins over what would otherwise be refused: the session does not exist and --svg has
    // no value.
    EXPECT_EQ(0, RunAlone({"missing.session", "--help", "--svg"}, out));
    EXPECT_EQ(
        0u,
        out.find("usage: ryn-host SESSION [--drawing FILE.dxf] [--journal FILE|-] [--svg FILE] [--dxf FILE] "
                 "[--registry FILE]\n"));
    // Two spaces before the word and one after it match the option's own entry in the list. In the
    // usage lines at the top an option follows a bracket or a single space, so being named there
    // is not enough.
    for (const char* word : {"--drawing", "--journal", "--svg", "--dxf", "--registry", "--version", "--help"})
        EXPECT_NE(std::string::npos, out.find(std::string("  ") + word + " ")) << word;
    // Each code has to begin an indented line of its own, so a digit elsewhere in the text does
    // not count.
    for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  "})
        EXPECT_NE(std::string::npos, out.find(code));
    EXPECT_NE(std::string::npos, out.find("\n  4  the session ran, but did not do all it asked"));
    EXPECT_NE(std::string::npos, out.find("with --svg or --dxf there is none unless this names one"))
        << "the journal's default";
}

}  // namespace
