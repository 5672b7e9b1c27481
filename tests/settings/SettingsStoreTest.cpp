// The settings store against the registry: the stand-in natively, Wine's
// real registry in the Windows builds. Same cases, same expectations, so the
// stand-in cannot drift from the real thing.
#include "settings/SettingsStore.h"

#include "tests/support/NoCaughtExceptions.h"
#include "tests/support/RawRegistry.h"
#if !defined(_WIN32)
#include "standin/registry/RegistryStandIn.h"
#endif

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A byte string from a literal, embedded NULs included (the literal's own
// terminating NUL is not part of it).
template <std::size_t N>
std::string B(const char (&literal)[N]) {
    // N counts the literal's closing NUL, which is dropped here. B("12\0") has N = 4 and gives
    // three bytes: 1, 2 and the NUL that was written out.
    return std::string(literal, N - 1);
}

// For texts built at run time, which B cannot take: adds the NUL that a stored REG_SZ carries.
std::string Sz(const std::string& text) { return text + '\0'; }

// A value put into the registry before the store is called. It is written with the raw helper, so
// types and bytes that the store would not write itself can be set up.
struct Seed {
    std::string key;  // relative to the test's key, backslashes
    std::string name;
    DWORD type;
    std::string bytes;
};

// Selects the store function under test. kWriteAtPath hands over the full key path, while kWrite
// hands over only the subkey and leaves the prefix to WriteSetting.
enum class Op { kRead, kWriteAtPath, kWrite };

// One call to the store and the state expected after it. Fields that do not matter to the chosen
// operation stay empty; Read and Write below fill them in, so table rows state only what counts.
struct StoreCase {
    const char* label;
    std::vector<Seed> seeds;
    Op op;
    std::string key;  // relative to the test's key, as handed to the store
    std::string valueName;
    std::string text;                     // writes: the text stored
    int result;                           // 0 or -1 (kWrite: 0 stands for true)
    std::optional<std::string> readText;  // kRead: the output afterwards; none: left as it was
    std::string storedKey;                // writes: where the value is looked for (relative, backslashes)
    std::optional<RawValue> stored;       // writes: the value there afterwards; none: absent
    std::string absentKey;                // a key (relative) that must not exist afterwards
};

// The expected result follows from the text: a text, even an empty one, means 0, and nullopt means
// -1 with the output left alone.
StoreCase Read(const char* label, std::vector<Seed> seeds, std::string key, std::string name,
               std::optional<std::string> text) {
    StoreCase c{label,
                std::move(seeds),
                Op::kRead,
                std::move(key),
                std::move(name),
                {},
                text ? 0 : -1,
                std::move(text),
                {},
                {},
                {}};
    return c;
}

// key is spelled as the caller hands it over, storedKey as the registry should hold it, so a row
// can show slashes being converted: "Fs/Sub" is looked for at "Fs\Sub". An empty absentKey means
// no such check.
StoreCase Write(const char* label, Op op, std::vector<Seed> seeds, std::string key, std::string name,
                std::string text, int result, std::string storedKey, std::optional<RawValue> stored,
                std::string absentKey = {}) {
    StoreCase c{label,
                std::move(seeds),
                op,
                std::move(key),
                std::move(name),
                std::move(text),
                result,
                {},
                std::move(storedKey),
                std::move(stored),
                std::move(absentKey)};
    return c;
}

const std::string kLongName(300, 'n');  // longer than any registry key name may be

// The limit on reading is 255 bytes as stored. A text of 254 characters and its NUL just fits and
// one of 255 does not, while binary data of 255 bytes without a NUL is still read whole and 256
// bytes fail. The type plays no part in reading: bytes count up to the first NUL, so the four
// DWORD bytes "12\0\0" read as "12". Writing has no such limit at 300 characters, and it replaces
// whatever type was there with REG_SZ.
std::vector<StoreCase> StoreCases() {
    return {
        Read("ReadMissingKey", {}, "Absent", "v", std::nullopt),
        Read("ReadMissingValue", {{"", "other", REG_SZ, B("x\0")}}, "", "v", std::nullopt),
        Read("ReadText", {{"", "v", REG_SZ, B("12\0")}}, "", "v", "12"),
        Read("Read254Characters", {{"", "v", REG_SZ, Sz(std::string(254, 'a'))}}, "", "v",
             std::string(254, 'a')),
        Read("Read255CharactersFails", {{"", "v", REG_SZ, Sz(std::string(255, 'a'))}}, "", "v", std::nullopt),
        Read("ReadLongTextFails", {{"", "v", REG_SZ, Sz(std::string(1000, 'a'))}}, "", "v", std::nullopt),
        Read("ReadEmptyText", {{"", "v", REG_SZ, B("\0")}}, "", "v", ""),
        Read("ReadDwordAsText", {{"", "v", REG_DWORD, B("12\0\0")}}, "", "v", "12"),
        Read("ReadDwordWithoutNul", {{"", "v", REG_DWORD, B("7890")}}, "", "v", "7890"),
        Read("ReadBinaryWithoutNul", {{"", "v", REG_BINARY, B("abc")}}, "", "v", "abc"),
        Read("ReadBinaryUpToItsNul", {{"", "v", REG_BINARY, B("ab\0cd")}}, "", "v", "ab"),
        Read("ReadBinaryFillingTheRoom", {{"", "v", REG_BINARY, std::string(255, 'b')}}, "", "v",
             std::string(255, 'b')),
        Read("ReadBinaryTooLongFails", {{"", "v", REG_BINARY, std::string(256, 'b')}}, "", "v", std::nullopt),
        Read("ReadEmptyBinary", {{"", "v", REG_BINARY, ""}}, "", "v", ""),
        Read("ReadForwardSlashes", {{"Lvl1\\Lvl2", "v", REG_SZ, B("deep\0")}}, "Lvl1/Lvl2", "v", "deep"),
        // A key whose name holds a slash is not reached: the slash becomes a separator.
        Read("ReadSlashIsSeparator", {{"a/b", "v", REG_SZ, B("flat\0")}}, "a/b", "v", std::nullopt),
        Read("ReadNamesIgnoreCase", {{"MixedCase", "mLayer", REG_SZ, B("3\0")}}, "MIXEDcase", "MLAYER", "3"),
        Read("ReadOverlongKeyName", {}, kLongName, "v", std::nullopt),

        Write("WriteCreatesKeyAndParents", Op::kWriteAtPath, {}, "New\\Deeper\\Key", "v", "5", 0,
              "New\\Deeper\\Key", RawValue{REG_SZ, B("5\0")}),
        Write("WriteForwardSlashes", Op::kWriteAtPath, {}, "Fs/Sub", "v", "x", 0, "Fs\\Sub",
              RawValue{REG_SZ, B("x\0")}, "Fs/Sub"),
        Write("WriteEmptyText", Op::kWriteAtPath, {}, "", "v", "", 0, "", RawValue{REG_SZ, B("\0")}),
        Write("WriteLongText", Op::kWriteAtPath, {}, "", "v", std::string(300, 't'), 0, "",
              RawValue{REG_SZ, Sz(std::string(300, 't'))}),
        Write("WriteOverDwordBecomesText", Op::kWriteAtPath, {{"", "v", REG_DWORD, B("\1\0\0\0")}}, "", "v",
              "7", 0, "", RawValue{REG_SZ, B("7\0")}),
        Write("WriteOverBinaryBecomesText", Op::kWriteAtPath, {{"", "v", REG_BINARY, B("zz")}}, "", "v", "ab",
              0, "", RawValue{REG_SZ, B("ab\0")}),
        Write("WriteReplacesLongerText", Op::kWriteAtPath, {{"", "v", REG_SZ, B("old-long-text\0")}}, "", "v",
              "n", 0, "", RawValue{REG_SZ, B("n\0")}),
        Write("WriteNameIgnoresCase", Op::kWriteAtPath, {{"", "mLayer", REG_SZ, B("3\0")}}, "", "MLAYER", "4",
              0, "", RawValue{REG_SZ, B("4\0")}),
        Write("WriteOverlongKeyNameFails", Op::kWriteAtPath, {}, kLongName, "v", "1", -1, kLongName,
              std::nullopt),
        Write("WriteSettingBuildsThePath", Op::kWrite, {}, "Ws/Leaf", "v", "9", 0, "Ws\\Leaf",
              RawValue{REG_SZ, B("9\0")}),
        Write("WriteSettingFails", Op::kWrite, {}, kLongName, "v", "9", -1, kLongName, std::nullopt),
    };
}

// Each test works below its own key, deleted before and after.
class OwnKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(_WIN32)
        // Clear comes before the scribble setting, and both before any use of the registry by the
        // test.
        registry_standin::Clear();
        // Bytes past what a query answers are no longer zero, so reading beyond them shows.
        registry_standin::SetScribbleBeyondData(true);
#endif
        subkey_ = UniqueTestSubkey();
        base_ = std::string(kPrefix) + subkey_;
        DeleteTree(base_);
    }
    // Also runs after a failed assertion, so the test's key is removed in that case too.
    void TearDown() override {
        DeleteTree(base_);
        caught_.Check();
    }

    // An empty key means the base itself, without a trailing backslash. Slashes inside key are
    // passed through, since converting them is the store's task and part of what is tested.
    std::string Below(const std::string& base, const std::string& key) const {
        return key.empty() ? base : base + "\\" + key;
    }

    // The same key in two forms: subkey_ for WriteSetting, which adds the prefix itself, and base_
    // with the prefix for the functions that take a full path and for the raw helpers.
    std::string subkey_;
    std::string base_;
    NoCaughtExceptions caught_;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.label; }

class StoreCaseTest : public OwnKeyTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreCaseTest, GivesTheStatedAnswer) {
    const StoreCase& c = GetParam();
    // Seeds go in by the raw path, so a slash in a seed's key stays part of the name. That is how
    // "a/b" can exist as a single key that ReadSetting does not reach.
    for (const Seed& seed : c.seeds) SeedValue(Below(base_, seed.key), seed.name, seed.type, seed.bytes);

    switch (c.op) {
        case Op::kRead: {
            // A marker that is no expected text in the table: it must survive a failed read and be
            // replaced by a successful one, also when the text read is empty.
            std::string text = "untouched";
            EXPECT_EQ(ReadSetting(Below(base_, c.key), c.valueName, text), c.result);
            EXPECT_EQ(text, c.readText.value_or("untouched"));
            break;
        }
        case Op::kWriteAtPath:
            EXPECT_EQ(WriteSettingAtPath(Below(base_, c.key), c.valueName, c.text), c.result);
            break;
        case Op::kWrite:
            // WriteSetting answers true or false, so the row's 0 is turned into true and its -1
            // into false.
            EXPECT_EQ(WriteSetting(Below(subkey_, c.key), c.valueName, c.text), c.result == 0);
            break;
    }

    if (c.op != Op::kRead) {
        // Read back without the store, so that a mistake shared by its reading and writing cannot
        // hide. This also shows the type and the NUL, which ReadSetting does not return.
        const auto stored = ReadRaw(Below(base_, c.storedKey), c.valueName);
        // Has to be an ASSERT: the lines below dereference c.stored on the strength of it.
        ASSERT_EQ(stored.has_value(), c.stored.has_value());
        if (stored) {
            EXPECT_EQ(stored->type, c.stored->type);
            EXPECT_EQ(stored->bytes, c.stored->bytes);
        }
    }
    // Ensures that a converted path did not also leave a key whose name holds the slash, such as
    // "Fs/Sub".
    if (!c.absentKey.empty()) {
        EXPECT_FALSE(KeyExists(Below(base_, c.absentKey)));
    }
}

// The label ends up in the test's name, so a new row needs a unique one made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoreCaseTest, ::testing::ValuesIn(StoreCases()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.label; });

// Texts written through the store and read back through it.
class StoreRoundTripTest : public OwnKeyTest {};

// Covers the empty text, the shortest one and the longest that can be read. The rounds write to
// the same value, so the longer texts also replace shorter ones.
TEST_F(StoreRoundTripTest, TextsUpTo254CharactersComeBackWhole) {
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{254}}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'r');
        ASSERT_TRUE(WriteSetting(subkey_, "v", text));
        std::string read = "untouched";
        EXPECT_EQ(ReadSetting(base_, "v", read), 0);
        EXPECT_EQ(read, text);
    }
}

// Writing accepts lengths that reading refuses, so a successful write does not promise that the
// text can be read. With 255 characters the NUL makes 256 bytes, one too many.
TEST_F(StoreRoundTripTest, TextsOf255CharactersOrMoreCannotBeRead) {
    for (std::size_t length : {std::size_t{255}, std::size_t{256}, std::size_t{4000}}) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(WriteSetting(subkey_, "v", std::string(length, 'r')));
        std::string read = "untouched";
        EXPECT_EQ(ReadSetting(base_, "v", read), -1);
        EXPECT_EQ(read, "untouched");
    }
}

// Writes with slashes and reads with backslashes, then writes through the subkey and reads with
// slashes. Both writes hit the same value, so "second" must replace "first".
TEST_F(StoreRoundTripTest, EitherSeparatorReachesTheSameKeyAndCallersKeepTheirStrings) {
    const std::string slashed = base_ + "/One/Two";
    const std::string slashedSubkey = subkey_ + "/One/Two";
    const std::string name = "v";

    EXPECT_EQ(WriteSettingAtPath(slashed, name, "first"), 0);
    std::string read;
    EXPECT_EQ(ReadSetting(base_ + "\\One\\Two", name, read), 0);
    EXPECT_EQ(read, "first");

    EXPECT_TRUE(WriteSetting(slashedSubkey, name, "second"));
    EXPECT_EQ(ReadSetting(slashed, name, read), 0);
    EXPECT_EQ(read, "second");

    // The store turns slashes into backslashes for its own use and must do so without changing the
    // caller's strings, which are compared here with freshly built ones.
    EXPECT_EQ(slashed, base_ + "/One/Two");
    EXPECT_EQ(slashedSubkey, subkey_ + "/One/Two");
    EXPECT_EQ(name, "v");
}

struct KeyCase {
    const char* subkey;
    const char* path;
};

// Pure string joining, so no registry fixture is needed. Slashes are not converted at this stage,
// a trailing backslash is kept, and an empty subkey leaves the bare prefix with its closing
// backslash.
TEST(BuildSettingsKeyTest, PutsThePrefixBeforeTheSubkeyAndNothingElse) {
    const KeyCase cases[] = {
        {"OrdinateMarker", "SOFTWARE\\Verdanel\\RYN\\OrdinateMarker"},
        {"", "SOFTWARE\\Verdanel\\RYN\\"},
        {"a/b", "SOFTWARE\\Verdanel\\RYN\\a/b"},
        {"x\\", "SOFTWARE\\Verdanel\\RYN\\x\\"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(BuildSettingsKey(c.subkey), c.path) << c.subkey;
}

}  // namespace
