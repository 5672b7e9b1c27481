// A loaded drawing in the pictures: the DXF writes it back on its own layers in its own
// colours with its texts as the same characters in a code page chosen for them, a host
// layer the drawing has by name takes the drawing's colour, the SVG draws it in those
// colours, what lies beyond the drawable range is left out once, and the window's picks
// snap to its points.
#include "simhost/core/SimHost.h"
#include "simhost/dxfreader/DxfReader.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/person/PickTargets.h"
#include "simhost/scene/ColourIndex.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/svg/SvgWriter.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/support/Cp949.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using drawing_test::Dxf;
using drawing_test::Groups;

std::string Layer(const std::string& name, int colour) {
    return Groups({{0, "LAYER"}, {2, name}, {70, "0"}, {62, std::to_string(colour)}});
}

std::string Circle(const std::string& layer, double x, double y, double r, int colour = 256) {
    std::ostringstream groups;
    groups.precision(17);
    groups << "0\nCIRCLE\n8\n"
           << layer << "\n62\n"
           << colour << "\n10\n"
           << x << "\n20\n"
           << y << "\n40\n"
           << r << "\n";
    return groups.str();
}

std::string Text(const std::string& type, const std::string& value, double height = 2.0) {
    return Groups({{0, type}, {8, "0"}, {10, "5"}, {20, "50"}, {40, std::to_string(height)}, {1, value}});
}

// The header of a file of this release whose texts are in this code page.
std::string Header(const std::string& version, const std::string& codePage = "ANSI_1252") {
    return Groups({{9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"}, {3, codePage}});
}

class DrawingWriteBackTest : public ::testing::Test {
protected:
    void SetUp() override { Host().Reset(); }
    static simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

    void Load(const std::string& file) {
        dxfreader::ReadResult read = dxfreader::ReadDxf(file, "part.dxf");
        ASSERT_EQ(dxfreader::ReadStatus::Read, read.status) << read.message;
        Host().LoadDrawing(std::make_shared<const dxfreader::DxfDrawing>(std::move(read.drawing)),
                           "part.dxf");
    }

    // An X dimension of (x, 5) on this layer, from the origin.
    static void DimensionOn(int layer, double x) {
        Host().SetCurrentLayer(layer);
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        record.measuredPoint.x = x;
        record.measuredPoint.y = 5;
        record.placementOffset = -20;
        RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &record, 0);
    }

    // The written DXF read back by our own reader.
    static dxfreader::DxfDrawing WrittenBack() {
        dxfreader::ReadResult read = dxfreader::ReadDxf(simhost::DrawingDxf(Host()).text, "out.dxf");
        EXPECT_EQ(dxfreader::ReadStatus::Read, read.status) << read.message;
        return std::move(read.drawing);
    }

    // The groups of one section of the written DXF, as code and value.
    static std::vector<std::pair<int, std::string>> Section(const std::string& name) {
        std::istringstream lines(simhost::DrawingDxf(Host()).text);
        std::vector<std::pair<int, std::string>> groups;
        std::string code, value, section;
        bool inside = false;
        while (std::getline(lines, code) && std::getline(lines, value)) {
            const int group = std::stoi(code);
            if (group == 2 && section == "SECTION") inside = value == name;
            section = group == 0 ? value : section == "SECTION" ? "" : section;
            if (inside) groups.push_back({group, value});
        }
        return groups;
    }

    static std::vector<std::pair<std::string, int>> LayerTable() {
        std::vector<std::pair<std::string, int>> layers;
        std::string type;
        for (const auto& [code, value] : Section("TABLES")) {
            if (code == 0) type = value;
            if (type == "LAYER" && code == 2) layers.push_back({value, 0});
            if (type == "LAYER" && code == 62) layers.back().second = std::stoi(value);
        }
        return layers;
    }

    static std::string DeclaredCodePage() {
        const auto header = Section("HEADER");
        for (size_t i = 0; i + 1 < header.size(); ++i) {
            if (header[i].second == "$DWGCODEPAGE") return header[i + 1].second;
        }
        return "";
    }
};

TEST_F(DrawingWriteBackTest, TheDrawingsLayersComeFirstAndAHostLayerItHasIsOneLayerInItsColour) {
    Load(Dxf(
        {Header("AC1032"), Layer("0", 2) + Layer("구멍", 1) + Layer("3", 5), "", Circle("구멍", 10, 10, 3)}));
    DimensionOn(0, 10);
    DimensionOn(3, 20);
    DimensionOn(4, 30);
    const int fourth = simhost::PaletteColourIndex(simhost::OwnPaletteSlot(4));
    const std::vector<std::pair<std::string, int>> expected = {
        {"0", 2}, {Cp949("구멍"), 1}, {"3", 5}, {"4", fourth}};
    EXPECT_EQ(expected, LayerTable());

    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    ASSERT_EQ(3u, scene.layers.size());
    EXPECT_EQ(2, scene.layers[0].drawingColour);
    EXPECT_EQ(5, scene.layers[1].drawingColour);
    EXPECT_EQ(0, scene.layers[2].drawingColour);
    EXPECT_EQ(simhost::OwnPaletteSlot(4), scene.layers[2].paletteSlot);
    // AutoCAD's colours 2 and 5: yellow and blue, in the legend and the dimensions alike.
    const std::string svg = simhost::DrawingSvg(Host());
    for (const char* colour : {"#ffff00", "#0000ff"}) {
        EXPECT_NE(std::string::npos,
                  svg.find(std::string("height=\"12\" fill=\"") + colour + "\"/>\n<text x="))
            << colour << ": the legend";
        EXPECT_NE(std::string::npos, svg.find(std::string("r=\"2.5\" fill=\"") + colour + "\"/>"))
            << colour << ": a dimension";
    }
    EXPECT_EQ(std::string("#0000ff"), simhost::ColourIndexRgb(5));
}

TEST_F(DrawingWriteBackTest, AnEntityInItsLayersColourTakesItByLayerAnotherKeepsItsOwn) {
    Load(Dxf(
        {Header("AC1032"), Layer("구멍", 1), "", Circle("구멍", 10, 10, 3) + Circle("구멍", 20, 10, 3, 6)}));
    std::vector<int> colours;  // of each CIRCLE: 0 for none given
    for (const auto& [code, value] : Section("ENTITIES")) {
        if (code == 0 && value == "CIRCLE") colours.push_back(0);
        if (code == 62 && !colours.empty()) colours.back() = std::stoi(value);
    }
    EXPECT_EQ((std::vector<int>{0, 6}), colours);
    const dxfreader::DxfDrawing back = WrittenBack();
    ASSERT_EQ(2u, back.entities.size());
    EXPECT_EQ(1, back.entities[0].colour);
    EXPECT_EQ(6, back.entities[1].colour);
}

// The declared code page holds every character when one does, the drawing's own first;
// a character none holds is written \U+XXXX.
TEST_F(DrawingWriteBackTest, TextsComeBackAsTheSameCharactersInACodePageChosenForThem) {
    struct Case {
        std::string header;
        std::string text;  // UTF-8: as read, and as it must read back
        std::string declared;
        std::string bytes;  // the TEXT's value as written
    };
    const Case cases[] = {
        {Header("AC1015", "ANSI_949"), Cp949("구멍 지름 12.7"), "ANSI_949", Cp949("구멍 지름 12.7")},
        {Header("AC1032"), "구멍 지름 12.7", "ANSI_949", Cp949("구멍 지름 12.7")},
        {Header("AC1032"), "plate 1", "ANSI_1252", "plate 1"},
        {Header("AC1032"), "Größe", "ANSI_1252",
         "Gr\xF6\xDF"
         "e"},
        {Header("AC1032"), "Привет", "ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        {Header("AC1015", "ANSI_1251"), "\xCF\xF0\xE8\xE2\xE5\xF2", "ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2"},
        // Code page 949 has the five Hangul, 874 the three Thai letters.
        {Header("AC1032"), "한글 텍스트 ไทย", "ANSI_949", Cp949("한글 텍스트 ") + "\\U+0E44\\U+0E17\\U+0E22"},
        {Header("AC1032"), "\xF0\x9F\x98\x80 ok", "ANSI_1252", "\\U+D83D\\U+DE00 ok"},
    };
    for (const Case& c : cases) {
        Host().Reset();
        Load(Dxf({c.header, "", "", Text("TEXT", c.text)}));
        const std::string read =
            Host().LoadedDrawing() != nullptr
                ? std::get<dxfreader::Text>(Host().LoadedDrawing()->entities.at(0).shape).text
                : "";
        EXPECT_EQ(c.declared, DeclaredCodePage()) << c.text;
        std::string written;
        for (const auto& [code, value] : Section("ENTITIES")) {
            if (code == 1) written = value;
        }
        EXPECT_EQ(c.bytes, written) << c.text;
        const dxfreader::DxfDrawing back = WrittenBack();
        ASSERT_EQ(1u, back.entities.size()) << c.text;
        EXPECT_EQ(read, std::get<dxfreader::Text>(back.entities[0].shape).text) << c.text;
    }
}

TEST_F(DrawingWriteBackTest, ATextWithSpecialsOrEscapesOrLinesReadsBackAsTheSameCharacters) {
    // 50%%%%%%d reads "50%%d"; \U+005CU+0041 a backslash and then "U+0041"; MTEXT's \P
    // a line break.
    Load(Dxf({Header("AC1015"), "", "",
              Text("TEXT", "50%%%%%%d") + Text("TEXT", "a\\U+005CU+0041") + Text("TEXT", "100% sure") +
                  Text("MTEXT", "first\\Psecond", 3.0)}));
    const dxfreader::DxfDrawing& loaded = *Host().LoadedDrawing();
    std::vector<std::string> read;
    for (const dxfreader::Entity& entity : loaded.entities)
        read.push_back(std::get<dxfreader::Text>(entity.shape).text);
    EXPECT_EQ((std::vector<std::string>{"50%%d", "a\\U+0041", "100% sure", "first\nsecond"}), read);

    const dxfreader::DxfDrawing back = WrittenBack();
    std::vector<std::string> texts;
    std::vector<double> ys;
    for (const dxfreader::Entity& entity : back.entities) {
        texts.push_back(std::get<dxfreader::Text>(entity.shape).text);
        ys.push_back(std::get<dxfreader::Text>(entity.shape).at.y);
    }
    EXPECT_EQ((std::vector<std::string>{"50%%d", "a\\U+0041", "100% sure", "first", "second"}), texts);
    // The second line 5/3 of the height below the first.
    ASSERT_EQ(5u, ys.size());
    EXPECT_EQ(50.0, ys[3]);
    EXPECT_EQ(50.0 - 5.0, ys[4]);
    std::vector<std::string> values;
    for (const auto& [code, value] : Section("ENTITIES")) {
        if (code == 1) values.push_back(value);
    }
    EXPECT_EQ((std::vector<std::string>{"50%%%%%%d", "a\\U+005CU+0041", "100% sure", "first", "second"}),
              values);
}

TEST_F(DrawingWriteBackTest, WhatLiesBeyondTheDrawableRangeIsLeftOutOnce) {
    Load(Dxf({"", "", "", Circle("0", 2e12, 0, 1) + Circle("0", 0, -3e12, 1) + Circle("0", 5, 5, 1)}));
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    EXPECT_EQ(1u, scene.drawing.size());
    EXPECT_EQ(
        std::vector<std::string>{"part of the drawing part.dxf (2 entities) is left out of the drawing: a "
                                 "coordinate lies beyond the drawable range, 1e+12 in magnitude"},
        scene.leftOut);
    EXPECT_EQ(1u, simhost::CircleCentres(scene, 0, 10).size());
    EXPECT_EQ(1u, WrittenBack().entities.size());
}

TEST_F(DrawingWriteBackTest, TheSvgDrawsTheDrawingInItsColoursWithItsTextsEscaped) {
    Load(Dxf({Header("AC1032"), Layer("구멍", 1), "", Circle("구멍", 10, 10, 3) + Text("TEXT", "<a & b>")}));
    const std::string svg = simhost::DrawingSvg(Host());
    const size_t group = svg.find("<g class=\"drawing\" fill=\"none\" stroke-width=\"0.8\">\n<circle ");
    ASSERT_NE(std::string::npos, group) << svg;
    EXPECT_NE(std::string::npos, svg.find("stroke=\"#ff0000\"/>\n", group));
    EXPECT_NE(std::string::npos, svg.find(" fill=\"#000000\">&lt;a &amp; b&gt;</text>\n", group));
    EXPECT_NE(std::string::npos, svg.find(">drawing part.dxf: its own layers and colours</text>"));
}

// Picks snap to the drawing's points as to the sketch's: centres of circles, arcs and
// ellipses, the ends of lines and arcs, each polyline vertex, points; not to a text.
TEST_F(DrawingWriteBackTest, PicksSnapToTheDrawingsPoints) {
    const std::string arc =
        Groups({{0, "ARC"}, {8, "0"}, {10, "50"}, {20, "50"}, {40, "10"}, {50, "0"}, {51, "90"}});
    const std::string polyline = Groups({{0, "LWPOLYLINE"},
                                         {8, "0"},
                                         {90, "3"},
                                         {70, "0"},
                                         {10, "0"},
                                         {20, "0"},
                                         {10, "20"},
                                         {20, "0"},
                                         {42, "1"},
                                         {10, "20"},
                                         {20, "20"}});
    const std::string ellipse = Groups({{0, "ELLIPSE"},
                                        {8, "0"},
                                        {10, "80"},
                                        {20, "20"},
                                        {11, "6"},
                                        {21, "0"},
                                        {40, "0.5"},
                                        {41, "0"},
                                        {42, "6.283185307179586"}});
    const std::string point = Groups({{0, "POINT"}, {8, "0"}, {10, "90"}, {20, "90"}});
    Load(Dxf({"", "", "", arc + polyline + ellipse + point + Text("TEXT", "note")}));
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    struct Case {
        double x, y;
        double snappedX, snappedY;
    };
    const Case cases[] = {
        {50.4, 49.7, 50, 50},   {60.3, 50.2, 60, 50}, {49.6, 60.4, 50, 60}, {0.5, -0.3, 0, 0},
        {20.2, 19.6, 20, 20},   {19.5, 0.4, 20, 0},   {80.3, 20.4, 80, 20}, {89.6, 90.2, 90, 90},
        {5.2, 50.3, 5.2, 50.3},  // the text's insertion point is no snap point
    };
    for (const Case& c : cases) {
        const simhost::PickChoice choice = simhost::ChoosePick(scene, c.x, c.y, 1.0, false);
        EXPECT_EQ(simhost::PickChoice::Kind::Point, choice.kind);
        EXPECT_EQ(c.snappedX, choice.x) << c.x << " " << c.y;
        EXPECT_EQ(c.snappedY, choice.y) << c.x << " " << c.y;
    }
    // Home fits the drawing: it is in the bounds the window fits.
    EXPECT_EQ(0.0, scene.bounds.minX);
    EXPECT_EQ(90.0, scene.bounds.maxX);
}

}  // namespace
