// The readers the headless backend builds its dialog with: the .res lookup and the
// DIALOGEX parser, on the real windres output and on damaged copies of it.
#include "standin/resources/DialogTemplate.h"
#include "standin/resources/ResFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// Takes the linked-in .res bytes through two stages: FindResEntry locates the dialog's entry, and
// ParseDialogTemplate turns that entry's data into a dialog. Each stage is checked on the intact
// bytes first, then on cut or altered copies, which it must refuse by returning no value.
extern const unsigned char kTestPluginRes[];
extern const std::size_t kTestPluginResSize;

namespace {

// Gives an empty vector when the lookup fails, so callers check the size before relying on the
// bytes.
std::vector<unsigned char> TemplateBytes() {
    const auto entry = FindResEntry(kTestPluginRes, kTestPluginResSize, 5, 12017);
    if (!entry) return {};
    return {entry->data, entry->data + entry->size};
}

TEST(ResFileTest, FindsOnlyTheTemplateOfThatTypeAndId) {
    const auto entry = FindResEntry(kTestPluginRes, kTestPluginResSize, 5, 12017);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->language, 1042);
    // 12014 is the id of a control inside the template, not of a resource.
    EXPECT_FALSE(FindResEntry(kTestPluginRes, kTestPluginResSize, 5, 12014).has_value());
    EXPECT_FALSE(FindResEntry(kTestPluginRes, kTestPluginResSize, 4, 12017).has_value());
}

TEST(ResFileTest, AFileCutBeforeTheEntryEndsDoesNotYieldIt) {
    const auto whole = FindResEntry(kTestPluginRes, kTestPluginResSize, 5, 12017);
    ASSERT_TRUE(whole.has_value());
    // The entry's data points into the array itself, so the subtraction gives its offset. From
    // this size on the entry is complete, hence the loop stops just before it.
    const std::size_t entryEnd = static_cast<std::size_t>(whole->data - kTestPluginRes) + whole->size;
    for (std::size_t size = 0; size < entryEnd; ++size) {
        // An exact-size copy, so that no bytes of the real file lie behind the cut.
        const std::vector<unsigned char> copy(kTestPluginRes, kTestPluginRes + size);
        const auto entry = FindResEntry(copy.data(), copy.size(), 5, 12017);
        ASSERT_FALSE(entry.has_value()) << "size " << size;
    }
}

TEST(ResFileTest, AHeaderSizePastTheEndIsRefused) {
    std::vector<unsigned char> copy(kTestPluginRes, kTestPluginRes + kTestPluginResSize);
    // The dialog's entry follows the 32-byte empty first entry; its HeaderSize is at +4.
    copy.at(32 + 4) = 0xF0;
    // With the byte before it, this turns the little-endian 32 into 0xFFF0, that is 65520.
    copy.at(32 + 5) = 0xFF;
    EXPECT_FALSE(FindResEntry(copy.data(), copy.size(), 5, 12017).has_value());
}

TEST(DialogTemplateParserTest, ReadsTheCompiledTemplate) {
    const auto bytes = TemplateBytes();
    const auto dialog = ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, 0x80C800C8u);
    EXPECT_EQ(dialog->caption, u"OrdinateMarker");
    EXPECT_EQ(dialog->typeface, u"MS Shell Dlg");
    EXPECT_EQ(dialog->pointSize, 8);
    ASSERT_EQ(dialog->items.size(), 6u);
    const std::vector<int> ids = {1, -1, 12014, 12017, 12015, 2};
    const std::vector<int> classes = {0x80, 0x80, 0x80, 0x82, 0x81, 0x80};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(dialog->items[i].id, ids[i]);
        EXPECT_EQ(dialog->items[i].windowClass.ordinal, classes[i]);
    }
    EXPECT_EQ(dialog->items[2].text.text, u"현재 시스템 레이어로 작성");
    // An ordinal of -1 goes with text given as a string, here an empty one.
    EXPECT_EQ(dialog->items[4].text.ordinal, -1);
    EXPECT_TRUE(dialog->items[4].text.text.empty());
}

TEST(DialogTemplateParserTest, EveryTruncationIsRefused) {
    const auto bytes = TemplateBytes();
    // With no bytes the loop would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(bytes.empty());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<unsigned char> copy(bytes.begin(),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(size));
        ASSERT_FALSE(ParseDialogTemplate(copy.data(), copy.size()).has_value()) << "size " << size;
    }
}

TEST(DialogTemplateParserTest, RefusesOtherVersionsAndTooManyControls) {
    auto bytes = TemplateBytes();
    // The control count takes bytes 16 and 17, so 18 bytes cover both edits below.
    ASSERT_GE(bytes.size(), 18u);
    auto oldStyle = bytes;
    oldStyle[0] = 0;  // dlgVer 0: not an extended template
    EXPECT_FALSE(ParseDialogTemplate(oldStyle.data(), oldStyle.size()).has_value());
    auto seven = bytes;
    seven[16] = 7;  // cDlgItems: one more control than the bytes hold
    EXPECT_FALSE(ParseDialogTemplate(seven.data(), seven.size()).has_value());
}

}  // namespace
