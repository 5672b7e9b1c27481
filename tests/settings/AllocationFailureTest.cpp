// Running out of memory at any allocation inside the settings code gives the
// failure answer (or the defaults), never an exception, and leaves no key open.
#include "settings/CommandSettings.h"
#include "settings/OrdinateMarkerDlg.h"
#include "settings/SettingsStore.h"

#include "tests/settings/FailingAllocator.h"
#include "tests/support/RawRegistry.h"
#if !defined(_WIN32)
#include "standin/registry/RegistryStandIn.h"
#endif

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

const std::string kKey = std::string(kPrefix) + "OrdinateMarker";

struct Call {
    const char* label;
    std::function<void()> arrange;  // runs with allocation working
    std::function<bool()> call;     // true: the answer is an allowed one; allocates nothing itself
};

// Fails the first, second, ... allocation of the call until one run needs no
// refused allocation at all.
void FailEachAllocationIn(const Call& c) {
    for (std::size_t successes = 0;; ++successes) {
        SCOPED_TRACE(std::string(c.label) + ", allocations allowed: " + std::to_string(successes));
        DeleteTree(kKey);
        c.arrange();
        bool allowed = false;
        bool threw = false;
        failing_allocator::FailAfter(successes);
        try {
            allowed = c.call();
        } catch (...) {
            threw = true;
        }
        failing_allocator::Disarm();
        EXPECT_FALSE(threw);
        EXPECT_TRUE(allowed);
#if !defined(_WIN32)
        EXPECT_EQ(registry_standin::OpenHandleCount(), 0u);
#endif
        if (!failing_allocator::Refused() || successes > 10000) break;
    }
}

void Put(const std::string& name, const std::string& text) { SeedValue(kKey, name, REG_SZ, text + '\0'); }

bool AllOf(const std::string& text, std::size_t length, char c) {
    return text.size() == length && text.find_first_not_of(c) == std::string::npos;
}

class AllocationFailureTest : public ::testing::Test {
protected:
    void TearDown() override { DeleteTree(kKey); }

    // The store takes its strings by value; they are made before the
    // allocator is armed and moved in, so only the store's own allocations fail.
    std::string path_;
    std::string name_;
    std::string text_;
    void Arguments(std::string path, std::string name, std::string text) {
        path_ = std::move(path);
        name_ = std::move(name);
        text_ = std::move(text);
    }
};

TEST_F(AllocationFailureTest, StoreCallsAnswerFailureInsteadOfThrowing) {
    std::string read;
    const Call calls[] = {
        {"ReadSetting",
         [&] {
             Put("v", std::string(200, 'r'));
             Arguments(kKey, "v", "");
             read.assign(20, 'u');
         },
         [&] {
             const int answer = ReadSetting(std::move(path_), std::move(name_), read);
             return (answer == 0 && AllOf(read, 200, 'r')) || (answer == -1 && AllOf(read, 20, 'u'));
         }},
        {"WriteSettingAtPath", [&] { Arguments(kKey + "/Sub", "v", std::string(100, 'p')); },
         [&] {
             const int answer = WriteSettingAtPath(std::move(path_), std::move(name_), std::move(text_));
             return answer == 0 || answer == -1;
         }},
        {"WriteSetting", [&] { Arguments("OrdinateMarker/Sub", "v", std::string(100, 'p')); },
         [&] {
             WriteSetting(std::move(path_), std::move(name_), std::move(text_));  // either answer is allowed
             return true;
         }},
    };
    for (const Call& c : calls) FailEachAllocationIn(c);
}

TEST_F(AllocationFailureTest, CommandSettingsKeepWorking) {
    const Call calls[] = {
        {"LoadCommandSettings",
         [] {
             Put("mLayer", std::string(100, '3'));
             gIsCurLayer = 5;
         },
         [] {
             const bool answer = LoadCommandSettings();
             return answer && (gIsCurLayer == 0 || gIsCurLayer == 1) &&
                    (AllOf(gLayerText, 100, '3') || gLayerText == "7");
         }},
        {"LoadInputMode", [] { Put("CursorTypeMsg", "1"); },
         [] {
             const int mode = LoadInputMode();
             return mode == 0 || mode == 1;
         }},
        {"SaveInputMode", [] {},
         [] {
             SaveInputMode(1);
             return true;
         }},
    };
    for (const Call& c : calls) FailEachAllocationIn(c);
}

// The dialog as OK leaves it for its caller: members only, no window.
class ClosedDialog : public OrdinateMarkerDlg {
public:
    ClosedDialog(int check, const std::string& layer) {
        mCurLayerCheck = check;
        mLayerText = layer;
    }
};

TEST_F(AllocationFailureTest, TheDialogsSaveIgnoresWritesThatCannotBeMade) {
    std::optional<ClosedDialog> dialog;
    const Call calls[] = {
        {"SaveSettings, box off, a long layer text", [&] { dialog.emplace(0, std::string(100, '5')); },
         [&] { return dialog->SaveSettings(); }},
        {"SaveSettings, box on", [&] { dialog.emplace(1, "8"); }, [&] { return dialog->SaveSettings(); }},
    };
    for (const Call& c : calls) FailEachAllocationIn(c);
}

}  // namespace
