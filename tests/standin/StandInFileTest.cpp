// The stand-in's file: its format, refusal of broken files, atomic saves,
// and settings carried from one process to the next through it.
#include "settings/CommandSettings.h"

#include "standin/registry/RegistryStandIn.h"
#include "tests/support/RawRegistry.h"
#include "tests/support/UnderNode.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "om-registry 1\n";

// The bytes are stored as given, so a caller that wants a string's ending zero includes it and
// states the length, as in std::string("7\0", 2).
void Set(const std::string& key, const std::string& name, DWORD type, const std::string& bytes) {
    SeedValue(key, name, type, bytes);
}

// Makes a key that holds no values, which Set cannot do. ASSERT_EQ returns only from this helper,
// so after a failure the test body still runs on.
void MakeKey(const std::string& path) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is flushed and closed when it goes out of scope, so the whole text is in the file
// before the caller loads it.
void WriteWhole(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Runs body in a child process; its exit status (or -1 when it did not exit).
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit ends the child at once, without static destructors or exit handlers, and the fixture's
    // TearDown never runs there, so the parent keeps its directory. A gtest failure recorded in
    // the child is lost with it; only the status, 0 to 255, comes back.
    if (pid == 0) _exit(body());
    int status = 0;
    // The fork result is tested first because waitpid with -1 would wait for any child. A child
    // killed by a signal fails WIFEXITED and also gives -1.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class StandInFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree belongs to the process and outlives a test, so it is emptied before and after
        // each one.
        registry_standin::Clear();
        std::string pattern = (fs::temp_directory_path() / "om-registry-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the name of the directory
        // it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "hkcu.txt";
    }
    void TearDown() override {
        registry_standin::Clear();
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Directory iteration has no fixed order, so the result suits comparison with a list of one
    // name, as the tests here do.
    std::vector<std::string> DirEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path file_;
};

// The documented format, written out by hand.
const std::string kSample = kHeader +
                            "K \"\"\n"
                            "K \"Empty\"\n"
                            "K \"Odd\"\n"
                            "V 3 \"a %22q%22 %25\" \"%00%FF%0Az\"\n"
                            "K \"SOFTWARE\"\n"
                            "K \"SOFTWARE\\Verdanel\"\n"
                            "K \"SOFTWARE\\Verdanel\\RYN\"\n"
                            "K \"SOFTWARE\\Verdanel\\RYN\\OrdinateMarker\"\n"
                            "V 1 \"mIsCurLayer\" \"1%00\"\n"
                            "V 1 \"mLayer\" \"7%00\"\n";

// The values are seeded out of order, SOFTWARE before Empty and mLayer before mIsCurLayer, while
// the sample lists them sorted. The comparison thus also fixes the order, and the K line that each
// parent key gets.
TEST_F(StandInFileTest, SavesTheTreeInTheDocumentedFormat) {
    Set("SOFTWARE\\Verdanel\\RYN\\OrdinateMarker", "mLayer", REG_SZ, std::string("7\0", 2));
    Set("SOFTWARE\\Verdanel\\RYN\\OrdinateMarker", "mIsCurLayer", REG_SZ, std::string("1\0", 2));
    MakeKey("Empty");
    // The explicit length is needed because the data starts with a zero byte. The four bytes 00 FF
    // 0A 7A are written as %00%FF%0Az, and the quotes and percent sign in the name as %22 and %25.
    Set("Odd", "a \"q\" %", REG_BINARY, std::string("\0\xFF\nz", 4));
    ASSERT_TRUE(registry_standin::SaveToFile(file_.string()));
    EXPECT_EQ(ReadWhole(file_), kSample);
}

// Loads the handwritten sample rather than a file just saved, so that a mistake shared by saving
// and loading cannot cancel itself out.
TEST_F(StandInFileTest, LoadsTheDocumentedFormat) {
    WriteWhole(file_, kSample);
    ASSERT_TRUE(registry_standin::LoadFromFile(file_.string()));
    EXPECT_EQ(ReadRaw("SOFTWARE\\Verdanel\\RYN\\OrdinateMarker", "mLayer"),
              (RawValue{REG_SZ, std::string("7\0", 2)}));
    EXPECT_EQ(ReadRaw("SOFTWARE\\Verdanel\\RYN\\OrdinateMarker", "mIsCurLayer"),
              (RawValue{REG_SZ, std::string("1\0", 2)}));
    EXPECT_EQ(ReadRaw("Odd", "a \"q\" %"), (RawValue{REG_BINARY, std::string("\0\xFF\nz", 4)}));
    // This key has no values, so only its own K line can bring it back.
    EXPECT_TRUE(KeyExists("Empty"));
}

TEST_F(StandInFileTest, LoadSkipsCommentsBlankLinesAndCarriageReturns) {
    // Every line ends in \r\n, and the path a\b comes without K lines for the root or for "a". The
    // data %01%00%00%00 is the number 1 as a little-endian DWORD.
    WriteWhole(file_,
               "om-registry 1\r\n# written by hand\r\n\r\nK \"a\\b\"\r\nV 4 \"n\" \"%01%00%00%00\"\r\n");
    ASSERT_TRUE(registry_standin::LoadFromFile(file_.string()));
    EXPECT_EQ(ReadRaw("a\\b", "n"), (RawValue{REG_DWORD, std::string("\1\0\0\0", 4)}));
}

TEST_F(StandInFileTest, LoadReplacesTheWholeTreeAndOldHandlesSeeDeletedKeys) {
    MakeKey("Old");
    HKEY old = nullptr;
    // The handle is opened before the load, so it refers to a key of the tree that is about to be
    // replaced.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Old", 0, KEY_READ, &old), ERROR_SUCCESS);
    WriteWhole(file_, kHeader + "K \"New\"\n");
    ASSERT_TRUE(registry_standin::LoadFromFile(file_.string()));
    EXPECT_FALSE(KeyExists("Old"));
    EXPECT_TRUE(KeyExists("New"));
    DWORD size = 0;
    // The old handle must answer with an error rather than with stale data, and it can still be
    // closed afterwards.
    EXPECT_EQ(RegQueryValueExA(old, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(old), ERROR_SUCCESS);
}

TEST_F(StandInFileTest, BrokenOrMissingFilesAreRefusedAndChangeNothing) {
    // One character more than the 255 a key name may have.
    const std::string longName(256, 'k');
    // Several entries are refused only at their last line, after a valid header and a valid key,
    // so a loader that changed the tree while still reading would be caught. 4294967296 is 2^32,
    // one more than a DWORD can hold.
    const std::string broken[] = {
        "",
        "om-registry 2\nK \"a\"\n",
        "K \"a\"\n",
        kHeader + "V 1 \"n\" \"d\"\n",  // a value before any key
        kHeader + "K \"a\n",            // unterminated
        kHeader + "K \"a\" more\n",
        kHeader + "K a\n",
        kHeader + "K \"a\"\nV 1 \"n\" \"%G0\"\n",
        kHeader + "K \"a\"\nV 1 \"n\" \"%4\"\n",
        kHeader + "K \"a\"\nV x \"n\" \"d\"\n",
        kHeader + "K \"a\"\nV 4294967296 \"n\" \"d\"\n",
        kHeader + "K \"a\"\nV 1 \"n\"\n",
        kHeader + "K \"a\"\nV 1  \"n\" \"d\"\n",
        kHeader + "X \"a\"\n",
        kHeader + "K \"" + longName + "\"\n",
    };
    // This value is in no file below; it is still there after each refusal only if the load left
    // the current tree alone.
    Set("Marker", "v", REG_SZ, std::string("here\0", 5));
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        WriteWhole(file_, text);
        EXPECT_FALSE(registry_standin::LoadFromFile(file_.string()));
        EXPECT_EQ(ReadRaw("Marker", "v"), (RawValue{REG_SZ, std::string("here\0", 5)}));
    }
    EXPECT_FALSE(registry_standin::LoadFromFile((dir_ / "missing.txt").string()));
    EXPECT_TRUE(KeyExists("Marker"));
}

// What the runner shows for a file it refuses: the line, and what is wrong in it.
TEST_F(StandInFileTest, ARefusedTextNamesItsLineAndWhatIsWrong) {
    const std::string value = "V <type> \"<name>\" \"<data>\"";
    // Lines count from 1 and include comments and blank ones: in the header, "# a note", empty, V
    // case the V line is number 4. Quoted input appears in a message with the file's own escapes,
    // so %G0 is reported as %25G0. In the %4 case followed by a closing quote, that quote is taken
    // as the second digit and shows as %22; where the text ends right after %4, nothing follows
    // it.
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"", 1, "the first line must be \"om-registry 1\", not \"\""},
        {"om-registry 2\r\nK \"a\"\n", 1, "the first line must be \"om-registry 1\", not \"om-registry 2\""},
        {"\xEF\xBB\xBFom-registry 1\n", 1,
         "the first line must be \"om-registry 1\", not \"%EF%BB%BFom-registry 1\""},
        {kHeader + "# a note\n\nV 1 \"n\" \"d\"\n", 4,
         "a value before any key: a V line belongs to the K line above it"},
        {kHeader + "K \"a\n", 2, "the key path has no closing quote"},
        {kHeader + "K a\n", 2, "the key path must be in double quotes"},
        {kHeader + "K \"a\" more\n", 2, "unexpected \" more\" after the key path"},
        {kHeader + "K \"" + std::string(256, 'k') + "\"\n", 2,
         "the key name \"" + std::string(256, 'k') + "\" is longer than 255 characters"},
        {kHeader + "K \"a\"\nV 1 \"n\" \"%G0\"\n", 3, "\"%25G0\" is no byte: % needs two hex digits"},
        {kHeader + "K \"a\"\r\nV 1 \"n\" \"%4\"\r\n", 3, "\"%254%22\" is no byte: % needs two hex digits"},
        {kHeader + "K \"a\"\nV 1 \"n\" \"%4", 3, "\"%254\" is no byte: % needs two hex digits"},
        {kHeader + "K \"a\"\nV x \"n\" \"d\"\n", 3, "the value type \"x\" is not a decimal number: " + value},
        {kHeader + "K \"a\"\nV 4294967296 \"n\" \"d\"\n", 3,
         "the value type 4294967296 is out of range (0 to 4294967295)"},
        {kHeader + "K \"a\"\nV 1 \"n\"\n", 3,
         "the data must follow the value name after one space: " + value},
        {kHeader + "K \"a\"\nV 1\"n\" \"d\"\n", 3,
         "the value name must follow the type after one space: " + value},
        {kHeader + "K \"a\"\nV 1  \"n\" \"d\"\n", 3, "the value name must be in double quotes"},
        {kHeader + "K \"a\"\nV 1 \"n\" \"d\"x\n", 3, "unexpected \"x\" after the data"},
        {kHeader + "K \"a\"\nX \"a\"\t\n", 3,
         "not a record: \"X %22a%22%09\" (a line is K \"<path>\", " + value +
             ", a comment starting with # or empty)"},
    };
    for (const auto& c : cases) {
        // A fresh error for each case, so that no line or message is carried over from the one
        // before.
        registry_standin::FileError error;
        EXPECT_FALSE(registry_standin::LoadFromText(c.text, error)) << c.text;
        EXPECT_EQ(c.line, error.line) << c.text;
        EXPECT_EQ(c.message, error.message) << c.text;
    }
}

TEST_F(StandInFileTest, AFailedSaveSaysWhy) {
    std::string reason;
    EXPECT_FALSE(registry_standin::SaveToFile((dir_ / "no-such-dir" / "hkcu.txt").string(), &reason));
    // The expected reason comes from strerror itself, so the test does not depend on how the C
    // library words it.
    EXPECT_EQ(std::strerror(ENOENT), reason);
}

TEST_F(StandInFileTest, SavingLeavesOnlyTheFileBehind) {
    Set("k", "v", REG_SZ, std::string("1\0", 2));
    ASSERT_TRUE(registry_standin::SaveToFile(file_.string()));
    // The second save meets an existing file, so it must replace it; reading back 2 instead of 1
    // shows that it did.
    Set("k", "v", REG_SZ, std::string("2\0", 2));
    ASSERT_TRUE(registry_standin::SaveToFile(file_.string()));
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"hkcu.txt"});
    // Emptied first, so that the value read below can only come from the file.
    registry_standin::Clear();
    ASSERT_TRUE(registry_standin::LoadFromFile(file_.string()));
    EXPECT_EQ(ReadRaw("k", "v"), (RawValue{REG_SZ, std::string("2\0", 2)}));
}

TEST_F(StandInFileTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
    // The two saves fail at different points: here the directory for the file does not exist,
    // below the final name is already taken.
    EXPECT_FALSE(registry_standin::SaveToFile((dir_ / "no-such-dir" / "hkcu.txt").string()));
    fs::create_directory(dir_ / "occupied");  // a directory cannot be renamed over
    EXPECT_FALSE(registry_standin::SaveToFile((dir_ / "occupied").string()));
    // A temporary file left by the second save would be listed as another entry.
    EXPECT_EQ(DirEntries(), std::vector<std::string>{"occupied"});
}

TEST_F(StandInFileTest, ASaveCutShortNeverLeavesAHalfWrittenFile) {
    OM_SKIP_UNDER_NODE(under_node::kNoFork);
    // "Which" tells the two trees apart after a reload, and the number of "Bulk" values sets the
    // size: 4000 values of 512 bytes are 2,048,000 bytes of data.
    const auto fill = [](const char* which, int values) {
        registry_standin::Clear();
        Set("Which", "v", REG_SZ, std::string(which) + '\0');
        for (int i = 0; i < values; ++i)
            Set("Bulk", "value" + std::to_string(i), REG_BINARY, std::string(512, 'x'));
    };
    fill("small", 1);
    ASSERT_TRUE(registry_standin::SaveToFile(file_.string()));

    // A child whose files cannot grow past 64 KiB, as on a full disk, saves a
    // tree of about 2 MiB.
    const int saved = InChild([&] {
        // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the
        // write fail with an error, so the save can report it and the child can exit normally.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        // The limit is set in the child alone, so the parent and the tests after this one keep
        // theirs.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        fill("large", 4000);
        // The answer is turned round: 0 means the save failed as it should, 1 that it claimed
        // success, 2 that the limit could not be set.
        return registry_standin::SaveToFile(file_.string()) ? 1 : 0;
    });
    EXPECT_EQ(saved, 0);

    EXPECT_EQ(DirEntries(), std::vector<std::string>{"hkcu.txt"});
    registry_standin::Clear();
    ASSERT_TRUE(registry_standin::LoadFromFile(file_.string()));
    EXPECT_EQ(ReadRaw("Which", "v"), (RawValue{REG_SZ, std::string("small\0", 6)}));
    // The small tree has value0 only, so value1 would have to come from the large one.
    EXPECT_TRUE(ReadRaw("Bulk", "value0").has_value());
    EXPECT_FALSE(ReadRaw("Bulk", "value1").has_value());
}

TEST_F(StandInFileTest, TheInputModeCarriesOverToTheNextProcess) {
    OM_SKIP_UNDER_NODE(under_node::kNoFork);
    const std::string file = file_.string();
    // Each run is its own process starting from the file, as the host does.
    const auto run = [&](const std::function<int()>& use) {
        return InChild([&] {
            registry_standin::Clear();
            registry_standin::LoadFromFile(file);  // missing at the first run
            const int answer = use();
            // 99 stands for a failed save and cannot be mistaken for the modes 0 and 1 that the
            // runs return.
            return registry_standin::SaveToFile(file) ? answer : 99;
        });
    };
    // Each run returns the mode it found before saving its own. The first finds 0 with no file
    // there, the second finds the 1 saved by the first, and the third finds the 0 saved by the
    // second.
    EXPECT_EQ(run([] {
                  const int mode = LoadInputMode();
                  SaveInputMode(1);
                  return mode;
              }),
              0);
    EXPECT_EQ(run([] {
                  const int mode = LoadInputMode();
                  SaveInputMode(0);
                  return mode;
              }),
              1);
    EXPECT_EQ(run([] { return LoadInputMode(); }), 0);

    // And this process, which never saved a mode itself, reads the last one.
    registry_standin::Clear();
    // Sets a mode that differs from the file's 0. After Clear alone, 0 would also be the answer of
    // an empty tree and would prove nothing about the load.
    SaveInputMode(1);
    ASSERT_TRUE(registry_standin::LoadFromFile(file));
    EXPECT_EQ(LoadInputMode(), 0);
}

}  // namespace
