// The registry functions themselves, beyond what the settings store needs:
// the answers the stand-in must give the same way as the real registry.
// Runs against the stand-in natively and against Wine's registry.
#include "tests/support/RawRegistry.h"
#if !defined(_WIN32)
#include "standin/registry/RegistryStandIn.h"
#endif

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Expected for a key path that begins with a backslash.
constexpr LONG kErrorBadPathname = 161;
// Expected when a value is set with a nonzero size but a null data pointer.
constexpr LONG kErrorNoAccess = 998;

// Gives each test an empty key of its own, open in key_ with full access, and its path in base_.
// Tests use key_ for values directly in that key and build longer paths from base_ for the keys
// below it.
class RegistryApiTest : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(_WIN32)
        registry_standin::Clear();
#endif
        base_ = std::string(kPrefix) + UniqueTestSubkey();
        // Removes what an earlier run may have left under this path, so that the Create below
        // starts with an empty key.
        DeleteTree(base_);
        ASSERT_EQ(Create(base_, key_), ERROR_SUCCESS);
    }
    void TearDown() override {
        // TearDown also runs when the ASSERT in SetUp has failed, and then key_ may still be null.
        // The handle is closed before its key is deleted.
        if (key_ != nullptr) RegCloseKey(key_);
        DeleteTree(base_);
    }

    // Opens the key if it exists and creates it otherwise; disposition, when given, tells which of
    // the two happened. On success the caller owns the handle and must close it.
    static LONG Create(const std::string& path, HKEY& key, DWORD* disposition = nullptr) {
        return RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS, nullptr, &key, disposition);
    }
    // Asks whether a path can be opened for reading without leaving a handle behind. The answer is
    // the error of the open call; the result of closing is not reported.
    static LONG OpenAndClose(const std::string& path) {
        HKEY key = nullptr;
        const LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key);
        if (rc == ERROR_SUCCESS) RegCloseKey(key);
        return rc;
    }
    // Writes a value straight into the test's key. The size is in bytes and is passed on
    // unchecked, so for a text it must count the NUL: "abc" goes with 4.
    LONG Set(const char* name, DWORD type, const void* data, DWORD size) {
        return RegSetValueExA(key_, name, 0, type, static_cast<const BYTE*>(data), size);
    }

    std::string base_;
    HKEY key_ = nullptr;
};

struct PathCase {
    const char* created;  // below the test's key; nullptr: nothing created
    const char* opened;
    LONG answer;
};

TEST_F(RegistryApiTest, KeyPathsResolveAsTheRegistryDoes) {
    // The cases run against the same key and what they create stays until TearDown, so each uses
    // names of its own. With "s/l" created, "s" must stay missing, because the slash separates
    // nothing; "p\q\r" on the other hand brings "p" into being.
    const PathCase cases[] = {
        {"a\\B", "A\\b", ERROR_SUCCESS},     // names ignore case
        {"p\\q\\r", "p", ERROR_SUCCESS},     // parents are created too
        {"s/l", "s", ERROR_FILE_NOT_FOUND},  // a slash is part of the name
        {"s2/l", "s2/l", ERROR_SUCCESS},
        {"t\\u", "t\\u\\", ERROR_SUCCESS},  // a trailing backslash is ignored
        {"v\\w", "v\\\\w", ERROR_SUCCESS},  // and so are doubled ones
        {nullptr, "missing", ERROR_FILE_NOT_FOUND},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.opened);
        if (c.created != nullptr) {
            HKEY key = nullptr;
            ASSERT_EQ(Create(base_ + "\\" + c.created, key), ERROR_SUCCESS);
            RegCloseKey(key);
        }
        EXPECT_EQ(OpenAndClose(base_ + "\\" + c.opened), c.answer);
    }
    // Inner doubled and trailing backslashes are tolerated, but a leading one makes the whole path
    // invalid, even though the key itself exists.
    EXPECT_EQ(OpenAndClose("\\" + base_), kErrorBadPathname);
}

TEST_F(RegistryApiTest, PathsBeyond260CharactersDoNotFitTheAnsiFunctions) {
    std::string path = base_ + "\\";
    while (path.size() < 260) path += "abcdefghi\\";
    // The loop appends names of nine letters, well within the limit for a single name, so that
    // only the total length is tested. It may overshoot, and the cut brings the path to exactly
    // 260 characters.
    path.resize(260);
    // A cut that falls on a separator would leave a trailing backslash, which is ignored, and the
    // path would then name a shorter key than intended.
    if (path.back() == '\\') path.back() = 'z';
    HKEY key = nullptr;
    ASSERT_EQ(Create(path, key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(OpenAndClose(path), ERROR_SUCCESS);
    // One more character makes 261, and both creating and opening must refuse it with the same
    // error.
    EXPECT_EQ(Create(path + "y", key), ERROR_MORE_DATA);
    EXPECT_EQ(OpenAndClose(path + "y"), ERROR_MORE_DATA);
}

TEST_F(RegistryApiTest, CreateTellsNewFromExistingAndRefusesReserved) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(Create(base_ + "\\n", key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The name differs from the first only in case, so this must open the key just made instead of
    // adding a second one.
    ASSERT_EQ(Create(base_ + "\\N", key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // The third argument is reserved and must be 0; the 5 has to be refused even though the path
    // is a good one.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (base_ + "\\r").c_str(), 5, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryApiTest, QueryAnswersSizesAndErrors) {
    ASSERT_EQ(Set("Str", REG_SZ, "abc", 4), ERROR_SUCCESS);
    BYTE buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    DWORD type = 0;
    // One byte less than the four stored, NUL included. The call must fail but still report the
    // needed size and the type, which lets a caller retry with a larger buffer.
    DWORD size = 3;
    EXPECT_EQ(RegQueryValueExA(key_, "STR", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(type, REG_SZ);

    // Without a buffer the call only asks for the size, so a size of 0 going in is no error.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key_, "str", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    // Type, buffer and size may all be left out, which merely asks whether the value exists. A
    // buffer without a size is refused, because nothing would say how much fits.
    EXPECT_EQ(RegQueryValueExA(key_, "str", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key_, "str", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    DWORD reserved = 0;
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key_, "str", &reserved, nullptr, buffer, &size), ERROR_INVALID_PARAMETER);
    // The size is both input and output, so it is set again before each call that offers the
    // buffer.
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key_, "nothing", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);

    size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key_, "Str", nullptr, &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    // Comparing four bytes includes the stored NUL; a plain C string comparison would not show
    // that it was copied.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), std::string("abc", 4));
}

TEST_F(RegistryApiTest, StringsStoredWithoutNulGetOneWhenThereIsRoom) {
    // If more than the three given bytes were stored, the Q would turn up in the value.
    const char text[] = "xyzQ";  // the byte after the three stored is not a NUL
    ASSERT_EQ(Set("NoNul", REG_SZ, text, 3), ERROR_SUCCESS);
    const char binary[] = "abcQ";
    ASSERT_EQ(Set("Bin", REG_BINARY, binary, 3), ERROR_SUCCESS);

    struct RoomCase {
        const char* name;
        DWORD room;
        BYTE afterData;  // buffer[3] afterwards
    };
    // All cases ask for three stored bytes and differ in room and type. With room for 10, a REG_SZ
    // gets a NUL at index 3 while the size stays 3, so a caller cannot tell from the size whether
    // a NUL follows. With room for exactly 3, or with REG_BINARY, byte 3 keeps its filler.
    const RoomCase cases[] = {
        {"NoNul", 10, 0},   // terminated, not counted
        {"NoNul", 3, 'x'},  // no room: left as it was
        {"Bin", 10, 'x'},   // other types never get one
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.room));
        BYTE buffer[16];
        // The filler is not zero, so a NUL at index 3 can only have been put there by the query.
        std::memset(buffer, 'x', sizeof buffer);
        DWORD size = c.room;
        ASSERT_EQ(RegQueryValueExA(key_, c.name, nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
        EXPECT_EQ(size, 3u);
        EXPECT_EQ(buffer[3], c.afterData);
    }
}

TEST_F(RegistryApiTest, SetStoresBytesAndRefusesMissingData) {
    // A null pointer is accepted when the size is 0, and the value then exists with no bytes. With
    // a size of 4 the same pointer is an error and no value may appear.
    ASSERT_EQ(Set("Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    EXPECT_EQ(ReadRaw(base_, "empty"), (RawValue{REG_BINARY, ""}));
    EXPECT_EQ(Set("NoData", REG_BINARY, nullptr, 4), kErrorNoAccess);
    EXPECT_FALSE(ReadRaw(base_, "NoData").has_value());
    // A null name addresses the key's unnamed default value, which is read back here under the
    // empty name.
    ASSERT_EQ(Set(nullptr, REG_SZ, "def", 4), ERROR_SUCCESS);
    EXPECT_EQ(ReadRaw(base_, ""), (RawValue{REG_SZ, std::string("def", 4)}));
    // One character more than the 16383 that a value name may have.
    const std::string longName(16384, 'v');
    EXPECT_EQ(Set(longName.c_str(), REG_SZ, "1", 2), ERROR_INVALID_PARAMETER);
}

// The access asked for at opening decides what a handle can do, whatever rights the user has on
// the key: a KEY_READ handle cannot set, and a KEY_SET_VALUE handle cannot query, not even the
// size of a value it has just written.
TEST_F(RegistryApiTest, HandlesOnlyDoWhatTheyWereOpenedFor) {
    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base_.c_str(), 0, KEY_READ, &reader), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(reader, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              ERROR_ACCESS_DENIED);
    RegCloseKey(reader);
    HKEY writer = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, base_.c_str(), 0, KEY_SET_VALUE, &writer), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(writer, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(writer, "v", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    RegCloseKey(writer);
}

TEST_F(RegistryApiTest, DeletedKeysAndClosedHandles) {
    HKEY child = nullptr;
    ASSERT_EQ(Create(base_ + "\\c\\d", child), ERROR_SUCCESS);
    // Deletes "c" together with "d" below it while child is still open on "d". The handle outlives
    // its key: using it answers ERROR_KEY_DELETED, yet it must still be closed, and that succeeds
    // once.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, (base_ + "\\c").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(OpenAndClose(base_ + "\\c"), ERROR_FILE_NOT_FOUND);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(child, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueExA(child, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
              ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
    // Closing a predefined key succeeds and does not disable it; the next call uses it again.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, (base_ + "\\c").c_str()), ERROR_FILE_NOT_FOUND);

    // Without a subkey the key is emptied but stays.
    ASSERT_EQ(Create(base_ + "\\e", child), ERROR_SUCCESS);
    RegCloseKey(child);
    ASSERT_EQ(Set("v", REG_SZ, "1", 2), ERROR_SUCCESS);
    // With a null subkey the call works on key_ itself: its values and the keys below it go, but
    // the key stays and can be opened.
    EXPECT_EQ(RegDeleteTreeA(key_, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(OpenAndClose(base_), ERROR_SUCCESS);
    EXPECT_EQ(OpenAndClose(base_ + "\\e"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(ReadRaw(base_, "v").has_value());
}

// Each of three keys stores its own name in "v", so a handle that came to stand for another key
// would return the wrong letter. The handles are closed first, last, middle, and closing one again
// must fail without disturbing those still open.
TEST_F(RegistryApiTest, HandlesClosedInAnyOrderKeepTheOthersApart) {
    const std::string names[] = {"a", "b", "c"};
    HKEY handles[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Create(base_ + "\\" + names[i], handles[i]), ERROR_SUCCESS);
        // Two bytes: the single letter and its NUL.
        ASSERT_EQ(
            RegSetValueExA(handles[i], "v", 0, REG_SZ, reinterpret_cast<const BYTE*>(names[i].c_str()), 2),
            ERROR_SUCCESS);
    }
    EXPECT_EQ(RegCloseKey(handles[0]), ERROR_SUCCESS);
    for (int i = 1; i < 3; ++i) {
        char data[4] = {};
        DWORD size = sizeof data;
        EXPECT_EQ(RegQueryValueExA(handles[i], "v", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(names[i], data);
    }
    EXPECT_EQ(RegCloseKey(handles[0]), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(handles[2]), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(handles[1]), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(handles[1]), ERROR_INVALID_HANDLE);
}

// One path opened over and over, as the plug-in does, while its key goes and comes back.
TEST_F(RegistryApiTest, APathOpenedAgainFindsTheKeyThatIsThereNow) {
    const std::string path = base_ + "\\k\\l";
    HKEY key = nullptr;
    ASSERT_EQ(Create(path, key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadRaw(path, "v"), (RawValue{REG_SZ, std::string("1", 2)}));

    // Deletes the parent, so that the path goes away without being named itself. Opening it must
    // then fail even though the same path was opened successfully just before.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, (base_ + "\\k").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(OpenAndClose(path), ERROR_FILE_NOT_FOUND);
    DWORD disposition = 0;
    ASSERT_EQ(Create(path, key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The key that came back is a new one and must not bring the old value with it.
    EXPECT_FALSE(ReadRaw(path, "v").has_value());
    ASSERT_EQ(Create(path, key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);

    // The same subkey path from another key is another key.
    HKEY first = nullptr;
    HKEY second = nullptr;
    ASSERT_EQ(Create(base_ + "\\a\\x", first), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(first, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("a"), 2), ERROR_SUCCESS);
    RegCloseKey(first);
    ASSERT_EQ(Create(base_ + "\\b", second), ERROR_SUCCESS);
    ASSERT_EQ(Create(base_ + "\\a", first), ERROR_SUCCESS);
    // "x" exists below "a" but not below "b". Going first, second, first catches a lookup that
    // remembers the answer by subkey path alone: it would find "x" under "b", or miss it on
    // returning to "a".
    for (HKEY parent : {first, second, first}) {
        HKEY child = nullptr;
        const LONG rc = RegOpenKeyExA(parent, "x", 0, KEY_READ, &child);
        EXPECT_EQ(rc, parent == first ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        if (rc == ERROR_SUCCESS) RegCloseKey(child);
    }
    RegCloseKey(first);
    RegCloseKey(second);
}

TEST_F(RegistryApiTest, EnumValueListsNamesInCaseInsensitiveOrder) {
    // Values are added in an order unlike the expected one, so listing them as they were inserted
    // would fail. "bin" must come before "Empty", which a plain byte comparison would reverse,
    // since capitals sort before small letters there.
    ASSERT_EQ(Set("Str", REG_SZ, "abc", 4), ERROR_SUCCESS);
    ASSERT_EQ(Set("bin", REG_BINARY, "xyz", 3), ERROR_SUCCESS);
    ASSERT_EQ(Set("EmptySz", REG_SZ, "", 1), ERROR_SUCCESS);
    ASSERT_EQ(Set("Empty", REG_SZ, "", 1), ERROR_SUCCESS);
    ASSERT_EQ(Set("", REG_SZ, "d", 2), ERROR_SUCCESS);

    struct Listed {
        std::string name;
        DWORD type;
        std::string data;
    };
    const std::vector<Listed> expected = {{"", REG_SZ, std::string("d", 2)},
                                          {"bin", REG_BINARY, "xyz"},
                                          {"Empty", REG_SZ, std::string(1, '\0')},
                                          {"EmptySz", REG_SZ, std::string(1, '\0')},
                                          {"Str", REG_SZ, std::string("abc", 4)}};
    for (DWORD i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        char name[32];
        // Both lengths are overwritten by the call, so they start again at full room for each
        // index.
        DWORD nameLength = sizeof name;
        BYTE data[32];
        DWORD size = sizeof data;
        DWORD type = 0;
        ASSERT_EQ(RegEnumValueA(key_, i, name, &nameLength, nullptr, &type, data, &size), ERROR_SUCCESS);
        EXPECT_EQ(std::string(name), expected[i].name);
        // The length reported for a name leaves out the NUL, while the length passed in has to
        // include room for it.
        EXPECT_EQ(nameLength, expected[i].name.size());
        EXPECT_EQ(type, expected[i].type);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), expected[i].data);
    }
    char name[32];
    DWORD nameLength = sizeof name;
    // Five values take the indexes 0 to 4, so 5 is the first one past the end. A caller lists
    // values by counting up until this answer.
    EXPECT_EQ(RegEnumValueA(key_, 5, name, &nameLength, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    nameLength = 3;  // "bin" needs room for its NUL too
    EXPECT_EQ(RegEnumValueA(key_, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    nameLength = 4;
    EXPECT_EQ(RegEnumValueA(key_, 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(nameLength, 3u);
    nameLength = sizeof name;
    // "bin" holds three bytes, one more than fits. The name has room here, so the error comes from
    // the data alone, and size still reports the full 3.
    BYTE data[2];
    DWORD size = sizeof data;
    EXPECT_EQ(RegEnumValueA(key_, 1, name, &nameLength, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 3u);
}

}  // namespace
