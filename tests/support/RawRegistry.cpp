/*
 * Seeds, reads and deletes registry data without going through the settings code, so a test can
 * check the exact type and bytes stored. Seeding and deleting report trouble to gtest, while the
 * reading functions return it, so a test can also expect something to be absent.
 */
#include "tests/support/RawRegistry.h"

#include <gtest/gtest.h>

#include <vector>

#if defined(_WIN32)
#include <process.h>
#define OM_PROCESS_ID _getpid
#else
#include <unistd.h>
#define OM_PROCESS_ID getpid
#endif

std::string UniqueTestSubkey() {
    // There is a current test only while one is running, so this cannot be called from static
    // initialisation.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // A backslash would split the name into further subkeys; parameterized tests have slashes
        // in theirs.
        if (c == '/' || c == '\\') c = '.';
    }
    return "OmTests\\" + name + "." + std::to_string(OM_PROCESS_ID());
}

void SeedValue(const std::string& keyPath, const std::string& name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << keyPath;
    // The result is kept so that the key is closed before a failing ASSERT_EQ returns.
    const LONG set = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    ASSERT_EQ(set, ERROR_SUCCESS) << keyPath << " " << name;
}

void DeleteTree(const std::string& keyPath) {
    const LONG rc = RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    // A tree that is already gone is accepted.
    EXPECT_TRUE(rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) << keyPath << " " << rc;
}

std::optional<RawValue> ReadRaw(const std::string& keyPath, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A value larger than this buffer makes the query fail and reads as nullopt.
    std::vector<BYTE> data(70000);
    DWORD size = static_cast<DWORD>(data.size());
    RawValue value;
    const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, data.data(), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return std::nullopt;
    value.bytes.assign(reinterpret_cast<const char*>(data.data()), size);
    return value;
}

bool KeyExists(const std::string& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}
