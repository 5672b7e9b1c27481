// Faults only the stand-in can make: keys that cannot be opened or created,
// values that cannot be set. Every key the store opens is closed again.
#include "settings/CommandSettings.h"
#include "settings/SettingsStore.h"

#include "standin/registry/RegistryStandIn.h"
#include "tests/support/RawRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The full path, as the calls that take a path need it. WriteSetting takes the short name
// "OrdinateMarker" instead and arrives at the same key.
const std::string kKey = std::string(kPrefix) + "OrdinateMarker";

// The stored bytes include the closing zero. It is added as a character; the literal "\0" would
// count as an empty string and add nothing.
std::string Sz(const std::string& text) { return text + '\0'; }

class StandInFaultTest : public ::testing::Test {
protected:
    void SetUp() override { registry_standin::Clear(); }
    void TearDown() override { registry_standin::Clear(); }

    // Seeds the value directly, not through the store's own write calls, so the reads are tested
    // independently of them.
    static void Put(const std::string& name, const std::string& text) {
        SeedValue(kKey, name, REG_SZ, Sz(text));
    }
    static std::optional<std::string> Stored(const std::string& name) {
        // A missing value gives nullopt, which differs from an empty one. The bytes come back with
        // their closing zero, so they are compared with Sz(...).
        const auto raw = ReadRaw(kKey, name);
        if (!raw) return std::nullopt;
        EXPECT_EQ(raw->type, REG_SZ);
        return raw->bytes;
    }
};

// Each store call, on every way it can end, leaves no key open.
struct StoreCall {
    const char* label;
    std::function<void()> arrange;
    std::function<int()> call;  // the store's answer, as 0 / -1
    int answer;
};

TEST_F(StandInFaultTest, EveryStoreCallClosesWhatItOpened) {
    std::string text = "untouched";
    const auto read = [&] { return ReadSetting(kKey, "v", text); };
    const auto write = [] { return WriteSettingAtPath(kKey, "v", "w"); };
    // Each case names its own starting state and the expected answer. In "read value too long",
    // 255 characters and the closing zero make 256 bytes, which the read refuses.
    const StoreCall calls[] = {
        {"read found", [] { Put("v", "1"); }, read, 0},
        {"read key missing", [] {}, read, -1},
        {"read value missing", [] { Put("other", "1"); }, read, -1},
        {"read value too long", [] { Put("v", std::string(255, 'a')); }, read, -1},
        {"read key cannot be opened",
         [] {
             // The value is put in first, so the -1 comes from the key that will not open and not
             // from a missing value.
             Put("v", "1");
             registry_standin::FailOpenKey(kKey);
         },
         read, -1},
        {"write new key", [] {}, write, 0},
        {"write existing key", [] { Put("v", "1"); }, write, 0},
        {"write key cannot be created", [] { registry_standin::FailCreateKey(kKey); }, write, -1},
        {"write value cannot be set", [] { registry_standin::FailSetValue(kKey, "v"); }, write, -1},
    };
    for (const StoreCall& c : calls) {
        SCOPED_TRACE(c.label);
        registry_standin::Clear();
        c.arrange();
        // Nothing may be open before the call, or the count after it would say nothing about the
        // call.
        ASSERT_EQ(registry_standin::OpenHandleCount(), 0u);
        EXPECT_EQ(c.call(), c.answer);
        EXPECT_EQ(registry_standin::OpenHandleCount(), 0u);
    }
}

TEST_F(StandInFaultTest, AKeyThatCannotBeOpenedReadsAsAbsent) {
    Put("v", "kept");
    registry_standin::FailOpenKey("software\\VERDANEL\\RYN\\ordinatemarker");  // names ignore case
    std::string text = "untouched";
    EXPECT_EQ(ReadSetting(kKey, "v", text), -1);
    EXPECT_EQ(text, "untouched");
    // Only that key: the one above still opens.
    EXPECT_TRUE(KeyExists("SOFTWARE\\Verdanel\\RYN"));
}

TEST_F(StandInFaultTest, AFailedSetLeavesTheValueButTheKeyMayBeNew) {
    registry_standin::FailSetValue(kKey, "v");
    EXPECT_FALSE(WriteSetting("OrdinateMarker", "v", "new"));
    // The key is created before the value is set, so a failed set leaves a key without that value.
    EXPECT_TRUE(KeyExists(kKey));
    EXPECT_EQ(Stored("v"), std::nullopt);
    EXPECT_EQ(WriteSettingAtPath(kKey, "other", "x"), 0);  // other values still go in
    EXPECT_EQ(Stored("other"), Sz("x"));
}

TEST_F(StandInFaultTest, AKeyThatCannotBeCreatedIsNotCreated) {
    registry_standin::FailCreateKey(kKey);
    EXPECT_EQ(WriteSettingAtPath(kKey, "v", "x"), -1);
    EXPECT_FALSE(KeyExists(kKey));
}

TEST_F(StandInFaultTest, UnreadableSettingsUseTheDefaultsAndWriteThemBack) {
    // These differ from the defaults "1" and "7", so it shows whether they were read or replaced.
    // The globals get other values below for the same reason.
    Put("mIsCurLayer", "0");
    Put("mLayer", "12");
    registry_standin::FailOpenKey(kKey);
    gIsCurLayer = 0;
    gLayerText = "stale";
    EXPECT_TRUE(LoadCommandSettings());
    EXPECT_EQ(gIsCurLayer, 1);
    EXPECT_EQ(gLayerText, "7");
    // Read failures count as absence, so the defaults went over the old values.
    registry_standin::ClearFaults();
    EXPECT_EQ(Stored("mIsCurLayer"), Sz("1"));
    EXPECT_EQ(Stored("mLayer"), Sz("7"));
}

TEST_F(StandInFaultTest, WithoutAWritableRegistryTheDefaultsHoldAndEveryLoadTriesAgain) {
    registry_standin::FailCreateKey(kKey);
    gIsCurLayer = 0;
    gLayerText = "stale";
    EXPECT_TRUE(LoadCommandSettings());
    EXPECT_EQ(gIsCurLayer, 1);
    EXPECT_EQ(gLayerText, "7");
    EXPECT_EQ(LoadInputMode(), 0);
    // SaveInputMode reports nothing to its caller, so the lost switch shows in the next
    // LoadInputMode, which falls back to 0.
    SaveInputMode(1);
    EXPECT_EQ(LoadInputMode(), 0);  // the switch could not be remembered
    EXPECT_FALSE(KeyExists(kKey));

    registry_standin::ClearFaults();
    EXPECT_TRUE(LoadCommandSettings());
    EXPECT_EQ(LoadInputMode(), 0);
    EXPECT_EQ(Stored("mIsCurLayer"), Sz("1"));
    EXPECT_EQ(Stored("mLayer"), Sz("7"));
    EXPECT_EQ(Stored("CursorTypeMsg"), Sz("0"));
}

TEST_F(StandInFaultTest, AValueThatCannotBeWrittenIsRetriedAtTheNextLoad) {
    Put("mIsCurLayer", "0");
    registry_standin::FailSetValue(kKey, "mLayer");
    LoadCommandSettings();
    // Each value is handled by itself: the stored "0" is kept although the missing mLayer beside
    // it falls back to its default.
    EXPECT_EQ(gIsCurLayer, 0);
    EXPECT_EQ(gLayerText, "7");
    EXPECT_EQ(Stored("mLayer"), std::nullopt);
    // The fault stays in force until it is cleared, so this second load fails to write again.
    LoadCommandSettings();
    EXPECT_EQ(Stored("mLayer"), std::nullopt);

    registry_standin::ClearFaults();
    LoadCommandSettings();
    EXPECT_EQ(Stored("mLayer"), Sz("7"));
    EXPECT_EQ(Stored("mIsCurLayer"), Sz("0"));
}

TEST_F(StandInFaultTest, AModeThatCannotBeSavedLeavesTheOldOne) {
    Put("CursorTypeMsg", "1");
    registry_standin::FailSetValue(kKey, "CursorTypeMsg");
    SaveInputMode(0);
    // Reading still works under this fault, so the 1 is the stored mode, not the default 0.
    EXPECT_EQ(LoadInputMode(), 1);
    EXPECT_EQ(registry_standin::OpenHandleCount(), 0u);
}

}  // namespace
