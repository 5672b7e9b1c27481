// The picture of the finished drawing.
#include "simhost/SimHost.h"
#include "simhost/SvgWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <regex>

namespace {

class SvgWriterTest : public ::testing::Test {
protected:
    void SetUp() override { Host().Reset(); }
    simhost::SimHost& Host() { return simhost::SimHost::Instance(); }

    int Dimension(int segment, double mx, double my, double offset, double angle) {
        AdditionPointRecord record;
        std::memset(&record, 0, sizeof record);
        record.originPoint.x = 0;
        record.originPoint.y = 0;
        record.measuredPoint.x = mx;
        record.measuredPoint.y = my;
        record.placementOffset = offset;
        record.angle = angle;
        return RynDimCreateAdditionPoint(segment, &record, 0);
    }

    // The leader of a dimension: x1, y1, x2, y2 of its first line.
    std::vector<double> Leader(const std::string& svg, int elementId) {
        const std::regex pattern("<g class=\"dimension\" id=\"element-" + std::to_string(elementId) +
                                 "\">\\n<circle[^>]*/>\\n<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" "
                                 "x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"");
        std::smatch match;
        if (!std::regex_search(svg, match, pattern)) return {};
        return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
    }
};

TEST_F(SvgWriterTest, NumbersAreFixedWithTrailingZerosDropped) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{3.14159, 2, "3.14"},
                          {2.5, 3, "2.5"},
                          {10, 3, "10"},
                          {-0.0001, 2, "0"},
                          {-12.25, 1, "-12.2"},
                          {1234.5, 2, "1234.5"},
                          {std::numeric_limits<double>::quiet_NaN(), 2, "0"}};
    for (const Case& c : cases) EXPECT_EQ(c.text, simhost::SvgNumber(c.value, c.decimals)) << c.text;
}

TEST_F(SvgWriterTest, LeadersRunFromTheMeasuredPointToTheRowWithYUp) {
    const int segment = RynSgmCreateSegment(1, 0);
    const int x = Dimension(segment, 10, 20, 30, 0);  // row at y = 0 + 30, above the point
    const int y = Dimension(segment, 10, 20, 5, 90);  // row at x = 0 - 5, left of the point
    const std::string svg = simhost::DrawingSvg(Host());

    const std::vector<double> xLeader = Leader(svg, x);
    ASSERT_EQ(4u, xLeader.size()) << svg;
    EXPECT_EQ(xLeader[0], xLeader[2]) << "vertical";
    EXPECT_LT(xLeader[3], xLeader[1]) << "the row above the point is higher in the picture";

    const std::vector<double> yLeader = Leader(svg, y);
    ASSERT_EQ(4u, yLeader.size());
    EXPECT_EQ(yLeader[1], yLeader[3]) << "horizontal";
    EXPECT_LT(yLeader[2], yLeader[0]) << "the row is left of the point";
    EXPECT_EQ(xLeader[0], yLeader[0]) << "both start at the measured point";
    EXPECT_EQ(xLeader[1], yLeader[1]);

    // Values: the distance from the origin along each axis.
    EXPECT_NE(std::string::npos, svg.find(">10</text>"));
    EXPECT_NE(std::string::npos, svg.find(">20</text>"));
}

TEST_F(SvgWriterTest, LayersHaveColoursAndALegend) {
    Host().SetCurrentLayer(3);
    const int first = RynSgmCreateSegment(1, 0);
    Dimension(first, 10, 20, 30, 0);
    Dimension(first, 15, 20, 30, 0);
    const int second = RynSgmCreateSegment(1, 0);
    Dimension(second, 10, 20, 5, 90);
    RynSgmChangeLayer(second, 12);
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    figure.kind = 1;
    figure.x = 4;
    figure.y = 4;
    RynFigCreateFigure(RynSgmCreateSegment(0, 0), &figure);
    const std::string svg = simhost::DrawingSvg(Host());
    EXPECT_NE(std::string::npos, svg.find(">layer 3: 2 dimension(s), 1 figure(s)</text>"));
    EXPECT_NE(std::string::npos, svg.find(">layer 12: 1 dimension(s), 0 figure(s)</text>"));
    EXPECT_NE(std::string::npos, svg.find("<rect class=\"figure\" id=\"element-"));

    const std::regex colourOf(
        "<g class=\"dimension\" id=\"element-(\\d+)\">\\n<circle[^>]*fill=\"(#[0-9a-f]{6})\"");
    std::map<std::string, std::string> colours;
    for (std::sregex_iterator it(svg.begin(), svg.end(), colourOf), end; it != end; ++it)
        colours[(*it)[1]] = (*it)[2];
    ASSERT_EQ(3u, colours.size());
    EXPECT_EQ(colours["101"], colours["102"]);
    EXPECT_NE(colours["101"], colours["103"]);
}

TEST_F(SvgWriterTest, PreviewsAreNotDrawnAndPlacedDimensionsAreDrawnLightly) {
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    placed.ref2X = 50;
    const int placedId = Host().PlaceDimension(placed);
    const int preview = Dimension(RynSgmCreateSegment(1, 2), 10, 20, 30, 0);
    const std::string svg = simhost::DrawingSvg(Host());
    EXPECT_NE(std::string::npos,
              svg.find("<g class=\"placed\" id=\"element-" + std::to_string(placedId) + "\">"));
    EXPECT_EQ(std::string::npos, svg.find("element-" + std::to_string(preview)));
    EXPECT_EQ(std::string::npos, svg.find("class=\"origin\"")) << "no ordinate dimension, no origin";
}

TEST_F(SvgWriterTest, TheOriginIsMarkedOnceAndThePictureIsTheSameEachTime) {
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, 10, 20, 30, 0);
    Dimension(segment, 30, 20, 30, 0);
    const std::string svg = simhost::DrawingSvg(Host());
    size_t origins = 0;
    for (size_t at = svg.find("class=\"origin\""); at != std::string::npos;
         at = svg.find("class=\"origin\"", at + 1))
        ++origins;
    EXPECT_EQ(1u, origins);
    EXPECT_EQ(svg, simhost::DrawingSvg(Host()));
    EXPECT_EQ(0u, svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0));
}

}  // namespace
