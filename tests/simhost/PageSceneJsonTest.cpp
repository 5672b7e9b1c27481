// What the page is given to draw: the scene's style and each mark's place, from the
// module, so that the page keeps no sizes or colours of its own; the value labels the
// same as the SVG's and the DXF's.
#include "simhost/core/SimHost.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/scene/SceneStyle.h"
#include "simhost/svg/SvgWriter.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/simhost/DrawingFixture.h"
#include "web/PageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

const char kNumber[] = "(-?[0-9.]+(?:e[-+]?[0-9]+)?)";

// The numbers of the array that follows "key": in `json` (nested arrays flattened).
std::vector<double> NumbersOf(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return {};
    size_t end = at + key.size() + 3;
    int depth = 0;
    do {
        if (json[end] == '[') ++depth;
        if (json[end] == ']') --depth;
        ++end;
    } while (depth > 0 && end < json.size());
    const std::string array = json.substr(at + key.size() + 3, end - (at + key.size() + 3));
    std::vector<double> numbers;
    const std::regex number(kNumber);
    for (std::sregex_iterator it(array.begin(), array.end(), number), stop; it != stop; ++it)
        numbers.push_back(std::stod((*it)[1]));
    return numbers;
}

double NumberOf(const std::string& json, const std::string& key) {
    std::smatch found;
    if (!std::regex_search(json, found, std::regex("\"" + key + "\":" + kNumber))) return -1e300;
    return std::stod(found[1]);
}

std::string TextOf(const std::string& json, const std::string& key) {
    std::smatch found;
    if (!std::regex_search(json, found, std::regex("\"" + key + "\":\"([^\"]*)\""))) return "<none>";
    return found[1];
}

// The object that starts at the n-th `"key":{`, with its braces.
std::string ObjectOf(const std::string& json, const std::string& key, size_t nth = 0) {
    size_t at = 0;
    for (size_t i = 0; i <= nth; ++i) {
        at = json.find("\"" + key + "\":{", i == 0 ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    const size_t start = json.find('{', at);
    size_t end = start;
    int depth = 0;
    do {
        if (json[end] == '{') ++depth;
        if (json[end] == '}') --depth;
        ++end;
    } while (depth > 0 && end < json.size());
    return json.substr(start, end - start);
}

// The objects of the list that follows "key":, each with its braces.
std::vector<std::string> ItemsOf(const std::string& json, const std::string& key) {
    std::vector<std::string> items;
    const size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return items;
    int depth = 0;
    size_t start = 0;
    for (size_t i = at + key.size() + 4; i < json.size(); ++i) {
        if (json[i] == '{' && depth++ == 0) start = i;
        if (json[i] == '}' && --depth == 0) items.push_back(json.substr(start, i + 1 - start));
        if (json[i] == ']' && depth == 0) break;
    }
    return items;
}

class PageSceneJsonTest : public DrawingFixture {};

TEST_F(PageSceneJsonTest, TheStyleIsTheScenes) {
    using namespace simhost;
    const std::string style = ObjectOf(page::SceneJson(Host()), "style");
    ASSERT_FALSE(style.empty());
    EXPECT_EQ(kMeasuredDotRadius, NumberOf(style, "dot"));
    EXPECT_EQ((std::vector<double>{kDotted, kDotted}), NumbersOf(style, "dotted"));
    EXPECT_EQ(kScreenTextPixels, NumberOf(style, "textPixels"));
    EXPECT_EQ(kScreenUpwardPixels, NumberOf(style, "upwardPixels"));
    EXPECT_EQ(kScreenSmallPixels, NumberOf(style, "smallPixels"));
    EXPECT_EQ(kSketchColour.rgb, TextOf(style, "sketchColour"));
    EXPECT_EQ(kPlacedColour.rgb, TextOf(style, "placedColour"));
    EXPECT_EQ(kPlacedIdColour, TextOf(style, "placedIdColour"));
    EXPECT_EQ(kPlacedMarkRadius, NumberOf(style, "placedRadius"));
    EXPECT_EQ((std::vector<double>{kPlacedDash, kPlacedGap}), NumbersOf(style, "placedDash"));
    EXPECT_EQ((std::vector<double>{0, -kPlacedIdAbove}), NumbersOf(style, "placedIdOffset"));
    EXPECT_EQ(kFigureHalfDiagonal, NumberOf(style, "figureHalf"));
    EXPECT_EQ(kOriginColour.rgb, TextOf(style, "originColour"));
    EXPECT_EQ(kOriginRadius, NumberOf(style, "originRadius"));
    // The SVG's cross, from -10 to +10 each way (the window alone adds GDI's last pixel).
    const double c = kOriginCrossHalf;
    EXPECT_EQ((std::vector<double>{-c, 0, c, 0, 0, -c, 0, c}), NumbersOf(style, "originCross"));
    EXPECT_EQ(kOriginText, TextOf(style, "originText"));
    EXPECT_EQ((std::vector<double>{kOriginTextRight, kOriginTextBelow}),
              NumbersOf(style, "originTextOffset"));
    EXPECT_EQ(kPointMarkRadius, NumberOf(style, "pointRadius"));
    EXPECT_EQ((std::vector<double>{kSmallestTextPixels, kLargestTextPixels}),
              NumbersOf(style, "textPixelsShown"));
    EXPECT_EQ(kEchoColour, TextOf(style, "echoColour"));
    EXPECT_EQ(kCursorTextColour, TextOf(style, "cursorTextColour"));
    EXPECT_EQ((std::vector<double>{kCursorTextRight, kCursorTextBelow}),
              NumbersOf(style, "cursorTextOffset"));
}

// Each dimension with its tick and its label's place in pixels around its labelAt: the
// SVG's tick from -4 to +4.
TEST_F(PageSceneJsonTest, EachDimensionHasItsTickAndItsLabelsPlace) {
    using namespace simhost;
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, 40, 10, 30, 0);   // X, its row above: the label reads up from the row end
    Dimension(segment, 40, 10, 20, 90);  // Y, its row left: the label ends left of the row end
    Dimension(segment, 40, 10, 20, 45);  // another angle: no tick, its label beside its point
    const std::string json = page::SceneJson(Host());
    const std::vector<std::string> dimensions = ItemsOf(json, "dimensions");
    ASSERT_EQ(3u, dimensions.size()) << json;

    EXPECT_EQ((std::vector<double>{-kTickHalf, 0, kTickHalf, 0}), NumbersOf(dimensions[0], "tick"));
    const std::string xLabel = ObjectOf(dimensions[0], "label");
    EXPECT_EQ((std::vector<double>{40, 30}), NumbersOf(xLabel, "at"));
    EXPECT_EQ((std::vector<double>{kLabelBesideLeader, -kLabelBeyondRow}), NumbersOf(xLabel, "offset"));
    EXPECT_EQ("start", TextOf(xLabel, "anchor"));
    EXPECT_NE(std::string::npos, xLabel.find("\"upwards\":true"));

    EXPECT_EQ((std::vector<double>{0, -kTickHalf, 0, kTickHalf}), NumbersOf(dimensions[1], "tick"));
    const std::string yLabel = ObjectOf(dimensions[1], "label");
    EXPECT_EQ((std::vector<double>{-20, 10}), NumbersOf(yLabel, "at"));
    EXPECT_EQ((std::vector<double>{-kLabelBeyondRow, kLabelBesideLeader}), NumbersOf(yLabel, "offset"));
    EXPECT_EQ("end", TextOf(yLabel, "anchor"));
    EXPECT_NE(std::string::npos, yLabel.find("\"upwards\":false"));

    EXPECT_NE(std::string::npos, dimensions[2].find("\"tick\":null")) << dimensions[2];
    const std::string otherLabel = ObjectOf(dimensions[2], "label");
    EXPECT_EQ((std::vector<double>{40, 10}), NumbersOf(otherLabel, "at")) << "its measured point";
    EXPECT_EQ((std::vector<double>{kLabelBeyondRow, -kLabelBeyondRow}), NumbersOf(otherLabel, "offset"));
}

// Values a draughtsman can read: 1e11 + 5 and 1e11 + 50 apart, in full, the same on the
// page, in the SVG and in the DXF's dimension and its block.
TEST_F(PageSceneJsonTest, LargeValuesAreLabelledInFullAndAlikeEverywhere) {
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, 1e11 + 5, 0, 10, 0);
    Dimension(segment, 1e11 + 50, 0, 10, 0);
    const std::string json = page::SceneJson(Host());
    const std::string svg = simhost::DrawingSvg(Host());
    const std::string dxf = simhost::DrawingDxf(Host()).text;
    for (const std::string text : {"100000000005", "100000000050"}) {
        EXPECT_NE(std::string::npos, json.find("\"text\":\"" + text + "\"")) << json;
        EXPECT_NE(std::string::npos, svg.find(">" + text + "</text>")) << svg;
        size_t count = 0;
        for (size_t at = dxf.find("\n  1\n" + text + "\n"); at != std::string::npos;
             at = dxf.find("\n  1\n" + text + "\n", at + 1))
            ++count;
        EXPECT_EQ(2u, count) << "the DIMENSION's text and its block's TEXT: " << text;
    }
    EXPECT_EQ(std::string::npos, svg.find("e+11")) << svg;
    EXPECT_EQ(std::string::npos, json.find("e+11")) << json;
}

// A text of several lines comes with its lines where the scene lays them out.
TEST_F(PageSceneJsonTest, AMultiLineTextComesLineByLine) {
    const std::string file = drawing_test::EntitiesOnly(drawing_test::Groups(
        {{0, "MTEXT"}, {8, "0"}, {10, "20"}, {20, "80"}, {40, "3"}, {1, "one\\Ptwo\\Pthree"}}));
    Host().LoadDrawing(std::make_shared<const dxfreader::DxfDrawing>(drawing_test::Read(file)), "lines.dxf");
    const std::string json = page::SceneJson(Host());
    const std::regex line("\\{\"text\":\"([a-z]+)\",\"at\":\\[" + std::string(kNumber) + "," + kNumber +
                          "\\]\\}");
    std::vector<std::string> texts;
    std::vector<double> ys;
    for (std::sregex_iterator it(json.begin(), json.end(), line), stop; it != stop; ++it) {
        texts.push_back((*it)[1]);
        EXPECT_EQ(20, std::stod((*it)[2]));
        ys.push_back(std::stod((*it)[3]));
    }
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), texts) << json;
    ASSERT_EQ(3u, ys.size());
    for (size_t i = 0; i < ys.size(); ++i)
        EXPECT_DOUBLE_EQ(80 - 3 * 5.0 / 3.0 * static_cast<double>(i), ys[i]);
}

}  // namespace
