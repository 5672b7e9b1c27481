// Each layer of one drawing has a colour of its own, up to 16 layers, in the SVG's
// legend and dimensions and in the DXF's layer table, none of them grey like the sketch.
#include "simhost/core/SimHost.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/svg/SvgWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LayerColoursTest : public ::testing::Test {
protected:
    void SetUp() override { Host().Reset(); }
    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

    // One dimension on each layer, and a sketch line.
    void DimensionsOn(const std::vector<int>& layers) {
        simhost::Sketch line;
        line.x2 = 10;
        Host().AddSketch(line);
        double x = 0;
        for (const int layer : layers) {
            Host().SetCurrentLayer(layer);
            AdditionPointRecord record;
            std::memset(&record, 0, sizeof record);
            record.measuredPoint.x = x += 10;
            record.measuredPoint.y = 5;
            record.placementOffset = 20;
            RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 0), &record, 0);
        }
    }

    // The legend's colour of each layer.
    std::map<int, std::string> SvgColours() {
        const std::string svg = simhost::DrawingSvg(Host());
        const std::regex entry("<rect [^>]*fill=\"(#[0-9a-f]{6})\"/>\\n<text [^>]*>layer (-?\\d+):");
        std::map<int, std::string> colours;
        for (std::sregex_iterator it(svg.begin(), svg.end(), entry), end; it != end; ++it)
            colours[std::stoi((*it)[2])] = (*it)[1];
        // Each dimension has its layer's colour.
        const std::regex dimension(
            "<g class=\"dimension\" id=\"element-(\\d+)\">\\n<circle[^>]*fill=\"(#[0-9a-f]{6})\"");
        std::set<std::string> used;
        for (std::sregex_iterator it(svg.begin(), svg.end(), dimension), end; it != end; ++it)
            used.insert((*it)[2]);
        std::set<std::string> legend;
        for (const auto& [layer, colour] : colours) legend.insert(colour);
        EXPECT_EQ(legend, used);
        return colours;
    }

    // The DXF's colour index of each layer, the sketch's under -1.
    std::map<int, int> DxfColours() {
        std::istringstream lines(simhost::DrawingDxf(Host()).text);
        std::map<int, int> colours;
        std::string code, value, type, name;
        while (std::getline(lines, code) && std::getline(lines, value)) {
            const int group = std::stoi(code);
            if (group == 0) type = value;
            if (type != "LAYER") continue;
            if (group == 2) name = value;
            if (group == 62) colours[name == "sketch" ? -1 : std::stoi(name)] = std::stoi(value);
        }
        return colours;
    }
};

bool Grey(const std::string& colour) {
    return colour.substr(1, 2) == colour.substr(3, 2) && colour.substr(3, 2) == colour.substr(5, 2);
}

TEST_F(LayerColoursTest, SixteenLayersHaveSixteenColoursNoneGreyInTheSvgAndTheDxf) {
    // Layers that share their slot of 16 (4, 20, -12, ...), and a run of neighbours.
    const std::vector<std::vector<int>> drawings = {
        {4, 20, 36, 52, 68, 84, 100, -12, -28, -44, -60, -76, 116, 132, 148, 164},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
        {4, 12}};
    for (const std::vector<int>& layers : drawings) {
        Host().Reset();
        DimensionsOn(layers);
        const std::map<int, std::string> svg = SvgColours();
        ASSERT_EQ(layers.size(), svg.size());
        std::set<std::string> distinct;
        for (const auto& [layer, colour] : svg) {
            distinct.insert(colour);
            EXPECT_FALSE(Grey(colour)) << layer << " " << colour;
        }
        EXPECT_EQ(layers.size(), distinct.size()) << layers[1];

        const std::map<int, int> dxf = DxfColours();
        ASSERT_EQ(layers.size() + 1 + (svg.count(0) == 0 ? 1 : 0), dxf.size()) << "and 0 and the sketch";
        std::set<int> indices;
        for (const int layer : layers) {
            const int index = dxf.at(layer);
            indices.insert(index);
            // 7 is black or white; 8 and 9 and 250 to 255 are greys.
            EXPECT_TRUE(index >= 1 && index <= 249 && index != 7 && index != 8 && index != 9)
                << layer << " " << index;
        }
        EXPECT_EQ(layers.size(), indices.size()) << layers[1];
        EXPECT_EQ(0u, indices.count(dxf.at(-1))) << "the sketch's grey";
    }
}

// A layer keeps its own colour from drawing to drawing unless a lower layer of the same
// drawing shares its slot; then it takes the next free one. A seventeenth layer has to
// share: it takes its own slot's colour.
TEST_F(LayerColoursTest, ALayerKeepsItsOwnColourUnlessAnotherHasItAndTheSeventeenthShares) {
    DimensionsOn({3});
    const std::string three = SvgColours().at(3);
    Host().Reset();
    DimensionsOn({20});
    const std::string twenty = SvgColours().at(20);
    Host().Reset();
    DimensionsOn({3, 19, 20});
    std::map<int, std::string> colours = SvgColours();
    EXPECT_EQ(three, colours.at(3));
    EXPECT_EQ(twenty, colours.at(20)) << "19 shares 3's slot, but does not take 20's";
    EXPECT_NE(three, colours.at(19));
    EXPECT_NE(twenty, colours.at(19));

    Host().Reset();
    std::vector<int> seventeen;
    for (int layer = 0; layer <= 16; ++layer) seventeen.push_back(layer);
    DimensionsOn(seventeen);
    colours = SvgColours();
    std::set<std::string> distinct;
    for (int layer = 0; layer < 16; ++layer) distinct.insert(colours.at(layer));
    EXPECT_EQ(16u, distinct.size());
    EXPECT_EQ(colours.at(0), colours.at(16));
    EXPECT_EQ(simhost::kLayerPaletteSize, 16);
}

// The window's previews take slots the drawing leaves free: the drawing's colours are
// the same with or without them.
TEST_F(LayerColoursTest, PreviewsTakeNoColourAwayFromTheDrawing) {
    DimensionsOn({3});
    Host().SetCurrentLayer(19);
    AdditionPointRecord record;
    std::memset(&record, 0, sizeof record);
    record.measuredPoint.x = 50;
    record.placementOffset = 20;
    RynDimCreateAdditionPoint(RynSgmCreateSegment(1, 2), &record, 0);
    const simhost::DrawingScene scene = simhost::BuildDrawingScene(Host());
    ASSERT_EQ(1u, scene.previews.size());
    ASSERT_EQ(1u, scene.layers.size());
    EXPECT_EQ(simhost::OwnPaletteSlot(3), scene.layers[0].paletteSlot);
    EXPECT_NE(scene.layers[0].paletteSlot, scene.previews[0].paletteSlot);
}

}  // namespace
