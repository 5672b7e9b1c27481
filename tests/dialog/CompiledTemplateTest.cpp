// Dialog template 12017 as windres compiled it, read back byte by byte from the .res
// file. The offsets follow the layout of a .res entry and of an extended dialog
// template; the expected values are the dialog's description, written out here.
#include "platform/dialog/ModuleResources.h"
#include "platform/dialog/ResourceLookup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern const unsigned char kTestPluginRes[];
extern const std::size_t kTestPluginResSize;

namespace {

using Bytes = std::vector<unsigned char>;

std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return U16(b, at) | (std::uint32_t{U16(b, at + 2)} << 16);
}
std::int16_t I16(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }
std::size_t Align4(std::size_t n) { return (n + 3) / 4 * 4; }

// A NUL-terminated UTF-16 string at `at`; `end` is the offset after its NUL.
std::u16string Utf16At(const Bytes& b, std::size_t at, std::size_t& end) {
    std::u16string text;
    for (; U16(b, at) != 0; at += 2) text.push_back(static_cast<char16_t>(U16(b, at)));
    end = at + 2;
    return text;
}

struct ResEntry {
    std::size_t headerSize = 0;
    std::uint16_t language = 0;
    Bytes data;
};

// Every RT_DIALOG (5) entry with a numeric name in the .res file.
std::vector<std::pair<int, ResEntry>> DialogEntries() {
    const Bytes file(kTestPluginRes, kTestPluginRes + kTestPluginResSize);
    std::vector<std::pair<int, ResEntry>> found;
    for (std::size_t at = 0; at + 32 <= file.size();) {
        const std::uint32_t dataSize = U32(file, at);
        const std::uint32_t headerSize = U32(file, at + 4);
        // Type and name as ordinals: 0xFFFF then the number, at +8 and +12.
        if (U16(file, at + 8) == 0xFFFF && U16(file, at + 10) == 5 && U16(file, at + 12) == 0xFFFF) {
            ResEntry entry;
            entry.headerSize = headerSize;
            entry.language = U16(file, at + 22);  // after DataVersion (+16) and MemoryFlags (+20)
            entry.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + headerSize),
                              file.begin() + static_cast<std::ptrdiff_t>(at + headerSize + dataSize));
            found.emplace_back(U16(file, at + 14), entry);
        }
        at = Align4(at + headerSize + dataSize);
    }
    return found;
}

Bytes Template12017() {
    for (const auto& [id, entry] : DialogEntries()) {
        if (id == 12017) return entry.data;
    }
    return {};
}

TEST(CompiledTemplateTest, IsTheOnlyDialogIdTwelveThousandSeventeenInKorean) {
    const auto dialogs = DialogEntries();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].first, 12017);
    EXPECT_EQ(dialogs[0].second.headerSize, 32u);
    EXPECT_EQ(dialogs[0].second.language, 1042);  // LANG_KOREAN 0x12, SUBLANG_KOREAN 1
}

TEST(CompiledTemplateTest, DialogHeader) {
    const Bytes t = Template12017();
    ASSERT_GE(t.size(), 92u);
    EXPECT_EQ(U16(t, 0), 1);       // dlgVer: extended template
    EXPECT_EQ(U16(t, 2), 0xFFFF);  // signature
    EXPECT_EQ(U32(t, 4), 0u);      // help id
    EXPECT_EQ(U32(t, 8), 0u);      // extended style
    EXPECT_EQ(U32(t, 12),
              0x80C800C8u);  // WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|DS_SETFONT|DS_FIXEDSYS
    EXPECT_EQ(U32(t, 12) & 0x10000000u, 0u);  // not WS_VISIBLE
    EXPECT_EQ(U16(t, 16), 6);                 // controls
    EXPECT_EQ(I16(t, 18), 0);
    EXPECT_EQ(I16(t, 20), 0);
    EXPECT_EQ(I16(t, 22), 208);
    EXPECT_EQ(I16(t, 24), 97);
    EXPECT_EQ(U16(t, 26), 0);  // no menu
    EXPECT_EQ(U16(t, 28), 0);  // the standard dialog class
    std::size_t end = 0;
    EXPECT_EQ(Utf16At(t, 30, end), u"OrdinateMarker");
    ASSERT_EQ(end, 60u);
    EXPECT_EQ(U16(t, 60), 8);    // points
    EXPECT_EQ(U16(t, 62), 400);  // weight
    EXPECT_EQ(t.at(64), 0);      // not italic
    EXPECT_EQ(t.at(65), 1);      // DEFAULT_CHARSET
    EXPECT_EQ(Utf16At(t, 66, end), u"MS Shell Dlg");
    EXPECT_EQ(end, 92u);
}

struct ExpectedControl {
    std::int32_t id;
    std::uint16_t classAtom;  // 0x80 button, 0x81 edit, 0x82 static
    std::u16string text;
    std::uint32_t style;
    std::int16_t x, y, cx, cy;
};

TEST(CompiledTemplateTest, SixControlsInTemplateOrder) {
    const std::vector<ExpectedControl> expected = {
        {1, 0x80, u"확인", 0x50010000u, 50, 73, 50, 14},
        {-1, 0x80, u"LAYER", 0x50000007u, 8, 9, 189, 50},
        {12014, 0x80, u"현재 시스템 레이어로 작성", 0x50010003u, 15, 23, 141, 10},
        {12017, 0x82, u"레이어명 : ", 0x50020000u, 37, 39, 43, 8},
        {12015, 0x81, u"", 0x50810080u, 86, 36, 40, 14},
        {2, 0x80, u"취소", 0x50010000u, 100, 73, 50, 14},
    };
    const Bytes t = Template12017();
    ASSERT_GE(t.size(), 92u);
    std::size_t at = 92;  // after the font's face name, DWORD aligned
    for (const ExpectedControl& control : expected) {
        SCOPED_TRACE("control " + std::to_string(control.id));
        ASSERT_EQ(at % 4, 0u);
        EXPECT_EQ(U32(t, at + 0), 0u);  // help id
        EXPECT_EQ(U32(t, at + 4), 0u);  // extended style
        EXPECT_EQ(U32(t, at + 8), control.style);
        EXPECT_EQ(I16(t, at + 12), control.x);
        EXPECT_EQ(I16(t, at + 14), control.y);
        EXPECT_EQ(I16(t, at + 16), control.cx);
        EXPECT_EQ(I16(t, at + 18), control.cy);
        EXPECT_EQ(static_cast<std::int32_t>(U32(t, at + 20)), control.id);
        EXPECT_EQ(U16(t, at + 24), 0xFFFF);  // the class as an ordinal
        EXPECT_EQ(U16(t, at + 26), control.classAtom);
        std::size_t end = 0;
        EXPECT_EQ(Utf16At(t, at + 28, end), control.text);
        EXPECT_EQ(U16(t, end), 0);  // no creation data
        at = Align4(end + 2);
    }
    EXPECT_EQ(Align4(t.size()), at);  // nothing after the sixth control
}

TEST(CompiledTemplateTest, ThePluginModuleCarriesTheseBytes) {
    const auto own = FindModuleResource(PluginResourceModule(), 5, 12017);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, Template12017());
}

}  // namespace
