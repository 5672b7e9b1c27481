// The command's layer settings and remembered input mode, on the plug-in's
// own key (the stand-in natively, Wine's registry in the Windows builds).
#include "settings/CommandSettings.h"

#include "settings/SettingsStore.h"
#include "simhost/session/PluginKey.h"
#include "tests/support/NoCaughtExceptions.h"
#include "tests/support/RawRegistry.h"
#if !defined(_WIN32)
#include "standin/registry/RegistryStandIn.h"
#endif

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The fixture deletes this whole key around each test, so it must name nothing wider than the
// plug-in's own key.
const std::string kKey = std::string(kPrefix) + "OrdinateMarker";

// The registry keeps the closing NUL of a string among its bytes, so "1" is stored as two bytes.
// The comparisons are of raw bytes and need it.
std::string Sz(const std::string& text) { return text + '\0'; }

// A value's state: absent, or its type and bytes.
using Stored = std::optional<RawValue>;
Stored Text(const std::string& text) { return RawValue{REG_SZ, Sz(text)}; }
// As a starting state this means nothing is stored; as an expected one, that the value must not
// exist.
const Stored kAbsent = std::nullopt;

// Gives each test an empty plug-in key and removes it afterwards. caught_ is a member, so it
// exists before SetUp runs, and its Check comes last, after the key is deleted.
class PluginKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(_WIN32)
        registry_standin::Clear();
#endif
        DeleteTree(kKey);
    }
    void TearDown() override {
        DeleteTree(kKey);
        caught_.Check();
    }

    // An absent value is skipped, not deleted, so it stands for "missing" only while the key has
    // no such value yet, as after SetUp.
    static void Put(const std::string& name, const Stored& value) {
        if (value) SeedValue(kKey, name, value->type, value->bytes);
    }
    static void ExpectStored(const std::string& name, const Stored& expected) {
        const Stored stored = ReadRaw(kKey, name);
        // Stops this helper, though not the calling test, when only one side is present, so
        // expected is never dereferenced while empty.
        ASSERT_EQ(stored.has_value(), expected.has_value()) << name;
        if (stored) {
            EXPECT_EQ(stored->type, expected->type) << name;
            EXPECT_EQ(stored->bytes, expected->bytes) << name;
        }
    }

private:
    NoCaughtExceptions caught_;
};

// The Before fields are seeded, isCurLayer and layerText are the globals expected after the load,
// and the After fields are the exact registry state it must leave.
struct LoadCase {
    const char* label;
    Stored isCurLayerBefore;
    Stored layerBefore;
    int32_t isCurLayer;
    std::string layerText;
    Stored isCurLayerAfter;
    Stored layerAfter;
};

// Each missing value gets its own default, "1" or "7", and the other stays as it is. Only the
// exact text "1" turns the flag on; "01" or "yes" gives 0 but remains stored. A layer text of 254
// characters, 255 bytes with its NUL, is still accepted, while one more character makes it count
// as missing and be overwritten.
const LoadCase kLoadCases[] = {
    {"NoKey", kAbsent, kAbsent, 1, "7", Text("1"), Text("7")},
    {"OtherLayer", Text("0"), Text("12"), 0, "12", Text("0"), Text("12")},
    {"CurrentLayer", Text("1"), Text("5"), 1, "5", Text("1"), Text("5")},
    {"Yes", Text("yes"), Text("3"), 0, "3", Text("yes"), Text("3")},
    {"LeadingZero", Text("01"), Text("3"), 0, "3", Text("01"), Text("3")},
    {"LeadingSpace", Text(" 1"), Text("3"), 0, "3", Text(" 1"), Text("3")},
    {"TrailingSpace", Text("1 "), Text("3"), 0, "3", Text("1 "), Text("3")},
    {"EmptyIsPresent", Text(""), Text("3"), 0, "3", Text(""), Text("3")},
    {"EmptyLayerIsPresent", Text("0"), Text(""), 0, "", Text("0"), Text("")},
    {"OnlyIsCurLayerMissing", kAbsent, Text("12"), 1, "12", Text("1"), Text("12")},
    {"OnlyLayerMissing", Text("0"), kAbsent, 0, "7", Text("0"), Text("7")},
    {"LayerTakenAsItIs", Text("0"), Text(" 12x "), 0, " 12x ", Text("0"), Text(" 12x ")},
    {"Layer254Characters", Text("0"), Text(std::string(254, '4')), 0, std::string(254, '4'), Text("0"),
     Text(std::string(254, '4'))},
    {"Layer255CharactersIsReplaced", Text("0"), Text(std::string(255, '4')), 0, "7", Text("0"), Text("7")},
    // The type is not looked at: binary "1" without a NUL reads as "1".
    {"BinaryOne", RawValue{REG_BINARY, "1"}, Text("3"), 1, "3", RawValue{REG_BINARY, "1"}, Text("3")},
    {"DwordOneIsNotTheText", RawValue{REG_DWORD, std::string("\1\0\0\0", 4)}, Text("3"), 0, "3",
     RawValue{REG_DWORD, std::string("\1\0\0\0", 4)}, Text("3")},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. A failure then shows the label instead of the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.label; }

class LoadCommandSettingsTest : public PluginKeyTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCommandSettingsTest, SetsTheGlobalsAndWritesMissingDefaults) {
    const LoadCase& c = GetParam();
    Put("mIsCurLayer", c.isCurLayerBefore);
    Put("mLayer", c.layerBefore);
    // No case expects 5 or "stale", so a global that the load fails to set is noticed.
    gIsCurLayer = 5;
    gLayerText = "stale";

    EXPECT_TRUE(LoadCommandSettings());

    EXPECT_EQ(gIsCurLayer, c.isCurLayer);
    EXPECT_EQ(gLayerText, c.layerText);
    ExpectStored("mIsCurLayer", c.isCurLayerAfter);
    ExpectStored("mLayer", c.layerAfter);
    // Loading the layer settings must not create the input mode, which has a default and a loader
    // of its own.
    ExpectStored("CursorTypeMsg", kAbsent);
}

// The labels become parts of test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LoadCommandSettingsTest, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.label; });

struct ModeCase {
    const char* label;
    Stored before;
    int32_t mode;
    Stored after;
};

// Unlike the flag above, the mode is parsed as a number: " 7" gives 7, "x" gives 0 and eleven
// nines stop at INT_MAX. Values other than 0 and 1 come back unchanged. The stored text is
// rewritten only when it is missing or too long, and then to "0".
const ModeCase kModeCases[] = {
    {"Absent", kAbsent, 0, Text("0")},
    {"Shape", Text("1"), 1, Text("1")},
    {"Point", Text("0"), 0, Text("0")},
    {"Two", Text("2"), 2, Text("2")},
    {"MinusOne", Text("-1"), -1, Text("-1")},
    {"NotANumber", Text("x"), 0, Text("x")},
    {"EmptyIsPresent", Text(""), 0, Text("")},
    {"LeadingSpace", Text(" 7"), 7, Text(" 7")},
    {"Huge", Text("99999999999"), INT_MAX, Text("99999999999")},
    {"TooLongIsReplaced", Text(std::string(255, '1')), 0, Text("0")},
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class LoadInputModeTest : public PluginKeyTest, public ::testing::WithParamInterface<ModeCase> {};

// The other two values must still be absent afterwards, since this loader writes no default but
// its own.
TEST_P(LoadInputModeTest, AnswersTheStoredNumberOrWritesTheDefault) {
    const ModeCase& c = GetParam();
    Put("CursorTypeMsg", c.before);
    EXPECT_EQ(LoadInputMode(), c.mode);
    ExpectStored("CursorTypeMsg", c.after);
    ExpectStored("mIsCurLayer", kAbsent);
    ExpectStored("mLayer", kAbsent);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadInputModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.label; });

// Saving narrows the mode to "0" or "1" although loading does not, so a saved 2 would load as 1.
// The first save also has to create the key, which SetUp left missing.
TEST_F(PluginKeyTest, SaveInputModeStoresOneForAnyNonzero) {
    const std::pair<int32_t, const char*> cases[] = {{1, "1"}, {0, "0"}, {2, "1"}, {-5, "1"}, {INT_MIN, "1"}};
    for (const auto& [mode, text] : cases) {
        SCOPED_TRACE(mode);
        SaveInputMode(mode);
        ExpectStored("CursorTypeMsg", Text(text));
    }
}

TEST_F(PluginKeyTest, TheLastSwitchIsRememberedAcrossUses) {
    // First use on a fresh machine: point indication, and the default is written.
    EXPECT_EQ(LoadInputMode(), 0);
    SaveInputMode(1);  // confirm at the first point
    EXPECT_EQ(LoadInputMode(), 1);
    EXPECT_EQ(LoadInputMode(), 1);  // the next use starts in shape indication
    SaveInputMode(0);               // confirm in shape indication
    EXPECT_EQ(LoadInputMode(), 0);
    ExpectStored("CursorTypeMsg", Text("0"));
}

// Neither loader alone fills the key: the first writes the two layer values, the second the mode.
TEST_F(PluginKeyTest, AfterTheFirstOriginPickTheKeyHoldsAllThreeValues) {
    LoadCommandSettings();
    LoadInputMode();
    ExpectStored("mIsCurLayer", Text("1"));
    ExpectStored("mLayer", Text("7"));
    ExpectStored("CursorTypeMsg", Text("0"));
}

// The first load leaves the defaults in both the globals and the key. The second must read the key
// again, not keep what the globals already hold.
TEST_F(PluginKeyTest, ReloadingPicksUpChangedValues) {
    LoadCommandSettings();
    EXPECT_EQ(gIsCurLayer, 1);
    Put("mIsCurLayer", Text("0"));
    Put("mLayer", Text("21"));
    LoadCommandSettings();
    EXPECT_EQ(gIsCurLayer, 0);
    EXPECT_EQ(gLayerText, "21");
}

TEST(SettingsSubkeyTest, IsTheCommandsName) { EXPECT_EQ(gSettingsSubkey, "OrdinateMarker"); }

// The stand-in host names the key itself (it builds on the host contract only); its copy
// must be the key the plug-in writes, or the journal's view of the registry shows another.
TEST(SettingsSubkeyTest, IsTheKeyTheStandInHostShows) {
    EXPECT_EQ(BuildSettingsKey(gSettingsSubkey), simhost::kPluginKeyPath);
    // The literal pins the path itself; the comparison above would still pass if both sides
    // changed together.
    EXPECT_STREQ(simhost::kPluginKeyPath, "SOFTWARE\\Verdanel\\RYN\\OrdinateMarker");
}

}  // namespace
