// The picture of the finished drawing.
#include "simhost/core/SimHost.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/svg/SvgWriter.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/simhost/DrawingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <regex>
#include <vector>

namespace {

// Each test fills Host() through the plug-in's calls or the sketch helpers, writes the drawing
// with DrawingSvg and reads the text back with regular expressions. The helpers therefore depend
// on the writer's exact attribute order and line breaks: a change in its layout makes them return
// empty results even where the picture looks the same.
class SvgWriterTest : public DrawingFixture {
protected:
    // Sketches go straight to the host and not through the plug-in's calls, so they get no element
    // id. The radius is not set here, because a line is described by its two ends.
    void SketchLine(double x1, double y1, double x2, double y2) {
        simhost::Sketch sketch;
        sketch.kind = simhost::Sketch::Kind::Line;
        sketch.x1 = x1;
        sketch.y1 = y1;
        sketch.x2 = x2;
        sketch.y2 = y2;
        Host().AddSketch(sketch);
    }

    // A circle reuses x1 and y1 as its centre; x2 and y2 keep whatever a new Sketch holds.
    void SketchCircle(double x, double y, double radius) {
        simhost::Sketch sketch;
        sketch.kind = simhost::Sketch::Kind::Circle;
        sketch.x1 = x;
        sketch.y1 = y;
        sketch.radius = radius;
        Host().AddSketch(sketch);
    }

    // The sketch group, from its opening tag to its end.
    static std::string SketchGroup(const std::string& svg) {
        // The search text stops before the end of the tag, so the attributes that follow the class
        // do not matter.
        const size_t start = svg.find("<g class=\"sketch\"");
        if (start == std::string::npos) return {};
        // The slice keeps the opening tag with its style and stops before "</g>". Were there no
        // "</g>", the length would be huge and substr would cut it at the end of the text.
        return svg.substr(start, svg.find("</g>", start) - start);
    }

    // Returns the captures of the first match, one number for each parenthesised part of the
    // pattern, or an empty vector when nothing matches. Callers check the size before they index.
    // Each capture must hold a number, since std::stod throws on text it cannot read.
    static std::vector<double> Numbers(const std::string& text, const std::string& pattern) {
        std::smatch match;
        if (!std::regex_search(text, match, std::regex(pattern))) return {};
        std::vector<double> numbers;
        for (size_t i = 1; i < match.size(); ++i) numbers.push_back(std::stod(match[i]));
        return numbers;
    }

    // The leader of a dimension: x1, y1, x2, y2 of its first line.
    std::vector<double> Leader(const std::string& svg, int elementId) {
        // The leader has no class of its own and is known by its place: the line that follows the
        // measured point's circle directly. The closing quote after the id keeps element 10 from
        // matching element 101.
        const std::regex pattern("<g class=\"dimension\" id=\"element-" + std::to_string(elementId) +
                                 "\">\\n<circle[^>]*/>\\n<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" "
                                 "x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"");
        std::smatch match;
        // No match gives an empty vector, so callers assert a size of 4 before they read the
        // coordinates.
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
    // The edge cases: -0.0001 rounds to zero at 2 decimals and must lose its sign, -12.25 is exact
    // in binary and so a true tie, which goes to the even digit as -12.2, and NaN becomes "0", so
    // that an attribute still holds a number.
    const Case cases[] = {{3.14159, 2, "3.14"},
                          {2.5, 3, "2.5"},
                          {10, 3, "10"},
                          {-0.0001, 2, "0"},
                          {-12.25, 1, "-12.2"},
                          {1234.5, 2, "1234.5"},
                          {std::numeric_limits<double>::quiet_NaN(), 2, "0"}};
    // The expected text is added to the message, so that a failure in the loop shows which case it
    // was.
    for (const Case& c : cases) EXPECT_EQ(c.text, simhost::SvgNumber(c.value, c.decimals)) << c.text;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// As CAD programs label values: fixed, at most 3 decimals, trailing zeros dropped, never
// "-0", as far as a dimension between two drawable points can measure (twice the
// drawable range); beyond that at most 3 decimals in scientific form; the names of the
// values that are no numbers.
TEST_F(SvgWriterTest, ValueTextsAreFixedAsFarAsADimensionCanMeasureAndNamedWhenNotFinite) {
    // No number of decimals is given here, unlike for SvgNumber: ValueText chooses between the
    // fixed and the scientific form by the size of the value.
    struct Case {
        double value;
        const char* text;
    };
    // The change of form lies at twice kDrawableRange, since a dimension from -1e12 to 1e12
    // measures 2e12: that is still written in full, while 2.5e12 becomes "2.5e+12". Near 1e12
    // neighbouring doubles lie about 0.0001 apart, so three decimals still mean something in
    // 999999999999.999. The sign of a NaN is dropped, that of an infinity is kept.
    const Case cases[] = {{12.5, "12.5"},
                          {-3, "-3"},
                          {12.3456, "12.346"},
                          {0.0005, "0.001"},
                          {-0.0005, "-0.001"},
                          {-0.0004, "0"},
                          {-0.0, "0"},
                          {999999999.5, "999999999.5"},
                          {1e9, "1000000000"},
                          {-2.5e10, "-25000000000"},
                          {1e11 + 5, "100000000005"},
                          {1e11 + 50, "100000000050"},
                          {123456789012.0, "123456789012"},
                          {999999999999.999, "999999999999.999"},
                          {simhost::kDrawableRange, "1000000000000"},
                          {-simhost::kDrawableRange, "-1000000000000"},
                          {1e12 + 0.5, "1000000000000.5"},
                          {2 * simhost::kDrawableRange, "2000000000000"},
                          {-2 * simhost::kDrawableRange, "-2000000000000"},
                          {2.5e12, "2.5e+12"},
                          {-1e13, "-1e+13"},
                          {1e308, "1e+308"},
                          {1.23e308, "1.23e+308"},
                          {-1.23e308, "-1.23e+308"},
                          {std::numeric_limits<double>::max(), "1.798e+308"},
                          {kNaN, "nan"},
                          {-kNaN, "nan"},
                          {kInf, "inf"},
                          {-kInf, "-inf"}};
    for (const Case& c : cases) EXPECT_EQ(c.text, simhost::ValueText(c.value)) << c.text;
}

// The labels of the dimensions as the SVG writes them, in element order.
std::vector<std::string> DimensionLabels(const std::string& svg) {
    // "[^]" matches line breaks too, which "." does not, and the group spans several lines. The
    // lazy "*?" stops at the first text after the opening tag, so each label is paired with its
    // own group as long as each dimension has a text.
    const std::regex label("<g class=\"dimension\"[^]*?<text [^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it)
        texts.push_back((*it)[1]);
    return texts;
}

// Huge values in full; a dimension whose points are not finite or lie beyond the
// drawable range is not drawn at all (nor is the picture squeezed to take it in), and
// the scene says why, once for each.
TEST_F(SvgWriterTest, TheSvgLabelsHugeValuesInFullAndLeavesOutWhatItCannotDraw) {
    // All the dimensions share one segment with its origin at (0, 0), so a label equals the
    // measured coordinate itself. The first six must be left out and the last three drawn.
    const int segment = RynSgmCreateSegment(1, 0);
    const int notANumber = Dimension(segment, kNaN, 5, 20, 0);  // X: measured x minus origin x
    const int endless = Dimension(segment, kInf, 5, 20, 0);
    const int endlessY = Dimension(segment, 5, -kInf, 20, 90);  // Y: measured y minus origin y
    // 1e308 is finite, so this one must be refused for its range and not for being no number.
    const int overflowing = Dimension(segment, 1e308, 5, 20, 0);
    const int beyond = Dimension(segment, 5, -1.23e308, 20, 90);
    // This is 1000000000000.1, a tenth beyond the edge, while exactly 1e12 is drawn below: the
    // limit itself belongs to the drawable range.
    const int justBeyond = Dimension(segment, 1.0000000000001e12, 5, 20, 0);
    Dimension(segment, 1e12, 5, 20, 0);  // on the edge of the range: drawn
    Dimension(segment, 5, -1.23e11, 20, 90);
    Dimension(segment, 5, 5, 20, kNaN);  // neither X nor Y: its angle
    // Three labels for nine dimensions, in the order of creation. The second shows that a Y
    // dimension takes its sign from the measured point.
    const std::vector<std::string> expected = {"1000000000000", "-123000000000", "angle nan"};
    const std::string svg = simhost::DrawingSvg(Host());
    EXPECT_EQ(expected, DimensionLabels(svg));

    // The scene is built anew to read its reasons, as the SVG text does not return them.
    const std::vector<std::string> leftOut = simhost::BuildDrawingScene(Host()).leftOut;
    ASSERT_EQ(6u, leftOut.size());
    // The ids stand in the order of creation, which the reasons must follow as well. The first
    // three have a coordinate that is not finite, the other three one beyond the range; the choice
    // by i < 3 below relies on that order.
    const int ids[] = {notANumber, endless, endlessY, overflowing, beyond, justBeyond};
    for (size_t i = 0; i < leftOut.size(); ++i) {
        // rfind with position 0 looks at the start of the text only, so this asks whether the
        // reason begins with the dimension's name and origin.
        EXPECT_EQ(0u, leftOut[i].rfind("dimension " + std::to_string(ids[i]) + " (origin (0, 0), ", 0))
            << leftOut[i];
        // The closing quote belongs to the search, so that a longer id beginning with the same
        // digits is not taken for this one.
        EXPECT_EQ(std::string::npos, svg.find("element-" + std::to_string(ids[i]) + "\""));
        const std::string why = i < 3 ? "is left out of the drawing: not all of its coordinates are finite"
                                      : "is left out of the drawing: a coordinate lies beyond the drawable "
                                        "range, 1e+12 in magnitude";
        EXPECT_NE(std::string::npos, leftOut[i].find(why)) << leftOut[i];
    }
}

// A text of the picture as it is read back: x and y are the anchor point in pixels, with y growing
// downwards, and anchor says which part of the text lies on that point.
struct SvgLabel {
    double x = 0, y = 0;
    std::string anchor;  // start, middle or end
    bool upwards = false;
    double fontSize = 0;
    std::string text;
};

// Finds the texts whose tags begin with x and y in that order, then looks through the other
// attributes one by one, so their order is free. The legend's lines are returned along with the
// values of the dimensions.
std::vector<SvgLabel> Labels(const std::string& svg) {
    const std::regex text("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" ([^>]*)>([^<]*)</text>");
    std::vector<SvgLabel> labels;
    for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) {
        SvgLabel label;
        label.x = std::stod((*it)[1]);
        label.y = std::stod((*it)[2]);
        const std::string attributes = (*it)[3];
        std::smatch found;
        // A text without text-anchor starts at its point, which is SVG's default.
        label.anchor = std::regex_search(attributes, found, std::regex("text-anchor=\"(\\w+)\""))
                           ? found[1].str()
                           : "start";
        // A turn by -90 degrees reads from bottom to top, because a positive angle in SVG turns
        // clockwise on the screen.
        label.upwards = attributes.find("rotate(-90 ") != std::string::npos;
        if (std::regex_search(attributes, found, std::regex("font-size=\"([0-9.]+)\"")))
            label.fontSize = std::stod(found[1]);
        label.text = (*it)[4];
        labels.push_back(label);
    }
    return labels;
}

// A huge value makes the drawing huge along one axis only, so that the other axis
// leaves its label little room: each case puts one long label at an edge.
TEST_F(SvgWriterTest, HugeLabelsStayInsideThePictureAndOffTheLegend) {
    struct Case {
        double mx, my, offset, angle;
        const char* text;
    };
    const Case cases[] = {
        {9.87e11, 0, 30, 0, "987000000000"},     // row above a flat drawing: reads upwards over the top
        {0, -9.87e11, 5, 90, "-987000000000"},   // row left of a narrow drawing: runs left over the edge
        {0, -9.87e11, -5, 90, "-987000000000"},  // row right of a narrow drawing: runs right into the legend
        {-9.87e11, 0, -30, 0, "-987000000000"},  // row below a flat drawing: reads downwards
    };
    for (const Case& c : cases) {
        // Each case needs an empty drawing: a huge dimension kept from the case before would
        // stretch the other axis and give the label the room it must do without.
        Host().Reset();
        Dimension(RynSgmCreateSegment(1, 0), c.mx, c.my, c.offset, c.angle);
        const std::string svg = simhost::DrawingSvg(Host());
        const std::vector<double> size = Numbers(svg, "<svg [^>]*width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
        ASSERT_EQ(2u, size.size()) << svg;
        const std::vector<SvgLabel> labels = Labels(svg);
        // The heading "Layers" is found by its text, and its x serves below as the left edge of
        // the legend.
        const auto legend = std::find_if(labels.begin(), labels.end(),
                                         [](const SvgLabel& label) { return label.text == "Layers"; });
        const auto value = std::find_if(labels.begin(), labels.end(),
                                        [&c](const SvgLabel& label) { return label.text == c.text; });
        ASSERT_NE(labels.end(), legend) << svg;
        ASSERT_NE(labels.end(), value) << c.text << "\n" << svg;

        // Digits and signs of a sans-serif font are about 0.6 em wide; the glyphs reach
        // about one em above the baseline.
        const SvgLabel& label = *value;
        // "-987000000000" has 13 characters, so it is taken to be 7.8 times the font size long.
        const double length = 0.6 * label.fontSize * static_cast<double>(label.text.size());
        // The share of the text that lies before its anchor point: nothing for start, half for
        // middle, the whole length for end.
        const double before = label.anchor == "start" ? 0 : label.anchor == "middle" ? length / 2 : length;
        double left = label.x - before, right = label.x + length - before;
        double top = label.y - label.fontSize, bottom = label.y;
        // Turned upwards, the length runs along y and the height along x. The glyphs rise to the
        // left of the baseline, what follows the anchor goes up to a smaller y, and what comes
        // before it goes down.
        if (label.upwards) {
            left = label.x - label.fontSize, right = label.x;
            top = label.y - (length - before), bottom = label.y + before;
        }
        EXPECT_GE(left, 0) << c.text << "\n" << svg;
        EXPECT_GE(top, 0) << c.text << "\n" << svg;
        EXPECT_LE(bottom, size[1]) << c.text << "\n" << svg;
        // The right side is checked against the legend and not against the picture's width, as the
        // legend takes up the space to the right of the drawing.
        EXPECT_LE(right, legend->x) << c.text << " runs into the legend\n" << svg;
    }
}

TEST_F(SvgWriterTest, TheLegendIsWideEnoughForItsLongestLine) {
    // The greatest 32-bit int has ten digits, the longest a positive layer number of that type can
    // have. The layer is set before the dimension is made, so that the dimension lands on it.
    Host().SetCurrentLayer(2147483647);
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, 10, 20, 30, 0);
    const std::string svg = simhost::DrawingSvg(Host());
    const std::vector<double> size = Numbers(svg, "<svg [^>]*width=\"([0-9.]+)\"");
    ASSERT_EQ(1u, size.size()) << svg;
    for (const SvgLabel& label : Labels(svg)) {
        // Only the legend's lines for the layers matter here; the dimension's value and the
        // headings are passed over.
        if (label.text.rfind("layer ", 0) != 0) continue;
        // This line has 45 characters, so at half an em each it needs at least 22.5 times its font
        // size to the right of its x.
        EXPECT_EQ("layer 2147483647: 1 dimension(s), 0 figure(s)", label.text);
        // Letters, digits and spaces together: at least half an em a character.
        EXPECT_LE(label.x + 0.5 * label.fontSize * static_cast<double>(label.text.size()), size[0]) << svg;
    }
}

TEST_F(SvgWriterTest, LeadersRunFromTheMeasuredPointToTheRowWithYUp) {
    const int segment = RynSgmCreateSegment(1, 0);
    const int x = Dimension(segment, 10, 20, 30, 0);  // row at y = 0 + 30, above the point
    const int y = Dimension(segment, 10, 20, 5, 90);  // row at x = 0 - 5, left of the point
    const std::string svg = simhost::DrawingSvg(Host());

    // SVG's y grows downwards, so a row higher in the drawing has the smaller y here. The two ends
    // of a straight leader are compared exactly, since equal coordinates are written as equal
    // text.
    const std::vector<double> xLeader = Leader(svg, x);
    ASSERT_EQ(4u, xLeader.size()) << svg;
    EXPECT_EQ(xLeader[0], xLeader[2]) << "vertical";
    EXPECT_LT(xLeader[3], xLeader[1]) << "the row above the point is higher in the picture";

    const std::vector<double> yLeader = Leader(svg, y);
    ASSERT_EQ(4u, yLeader.size());
    EXPECT_EQ(yLeader[1], yLeader[3]) << "horizontal";
    EXPECT_LT(yLeader[2], yLeader[0]) << "the row is left of the point";
    // Both dimensions measure the point (10, 20), so their leaders must begin at the same pixel
    // though they run in different directions.
    EXPECT_EQ(xLeader[0], yLeader[0]) << "both start at the measured point";
    EXPECT_EQ(xLeader[1], yLeader[1]);

    // Values: the distance from the origin along each axis.
    EXPECT_NE(std::string::npos, svg.find(">10</text>"));
    EXPECT_NE(std::string::npos, svg.find(">20</text>"));
}

TEST_F(SvgWriterTest, LayersHaveColoursAndALegend) {
    // New elements take the current layer, so what follows starts out on layer 3, until the second
    // segment is moved.
    Host().SetCurrentLayer(3);
    const int first = RynSgmCreateSegment(1, 0);
    Dimension(first, 10, 20, 30, 0);
    Dimension(first, 15, 20, 30, 0);
    const int second = RynSgmCreateSegment(1, 0);
    Dimension(second, 10, 20, 5, 90);
    // Moving the segment takes along the dimension it already holds. The figure below has a
    // segment of its own, made while layer 3 is still current, which is why layer 3 counts two
    // dimensions and one figure.
    RynSgmChangeLayer(second, 12);
    FigureRecord figure;
    // The record is cleared first, so that the fields not set below are zero and not leftover
    // memory.
    std::memset(&figure, 0, sizeof figure);
    figure.kind = 1;
    figure.x = 4;
    figure.y = 4;
    RynFigCreateFigure(RynSgmCreateSegment(0, 0), &figure);
    const std::string svg = simhost::DrawingSvg(Host());
    EXPECT_NE(std::string::npos, svg.find(">layer 3: 2 dimension(s), 1 figure(s)</text>"));
    EXPECT_NE(std::string::npos, svg.find(">layer 12: 1 dimension(s), 0 figure(s)</text>"));
    EXPECT_NE(std::string::npos, svg.find("<rect class=\"figure\" id=\"element-"));

    // Pairs each dimension's id with the fill of its measured point, which stands for the colour
    // of its layer.
    const std::regex colourOf(
        "<g class=\"dimension\" id=\"element-(\\d+)\">\\n<circle[^>]*fill=\"(#[0-9a-f]{6})\"");
    std::map<std::string, std::string> colours;
    for (std::sregex_iterator it(svg.begin(), svg.end(), colourOf), end; it != end; ++it)
        colours[(*it)[1]] = (*it)[2];
    ASSERT_EQ(3u, colours.size());
    // Ids are given from 101 upwards in the order of creation: 101 and 102 lie on layer 3, 103 on
    // layer 12.
    EXPECT_EQ(colours["101"], colours["102"]);
    EXPECT_NE(colours["101"], colours["103"]);
}

TEST_F(SvgWriterTest, PreviewsAreNotDrawnAndPlacedDimensionsAreDrawnLightly) {
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    // With the other fields zero the placed dimension runs from (0, 0) to (50, 0).
    placed.ref2X = 50;
    const int placedId = Host().PlaceDimension(placed);
    // The 2 as second argument makes the segment a preview. Its dimension still gets an id, which
    // must not turn up in the picture.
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
    // Two dimensions share the segment's origin. Each search begins one character after the last
    // hit, so every mark would be counted.
    size_t origins = 0;
    for (size_t at = svg.find("class=\"origin\""); at != std::string::npos;
         at = svg.find("class=\"origin\"", at + 1))
        ++origins;
    EXPECT_EQ(1u, origins);
    // Writing the picture must leave the host as it was and must not depend on anything that
    // changes between two calls.
    EXPECT_EQ(svg, simhost::DrawingSvg(Host()));
    EXPECT_EQ(0u, svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0));
}

TEST_F(SvgWriterTest, TheSketchIsDrawnFirstThinAndGreyAndTakesNoElementId) {
    // The size of the journal is kept before sketching, since a call that reached the plug-in
    // would add lines to it.
    const size_t journalLines = Host().Journal().size();
    // The line is 10 long and the circle has radius 5 around (0, 10); the checks of scale and
    // direction below rest on these proportions.
    SketchLine(0, 0, 10, 0);
    SketchCircle(0, 10, 5);
    EXPECT_EQ(journalLines, Host().Journal().size()) << "the plug-in never sees the sketch";
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    placed.ref2X = 10;
    EXPECT_EQ(101, Host().PlaceDimension(placed)) << "the first element id is still free";
    Dimension(RynSgmCreateSegment(1, 0), 10, 20, 30, 0);
    const std::string svg = simhost::DrawingSvg(Host());

    const size_t sketch = svg.find("<g class=\"sketch\"");
    ASSERT_NE(std::string::npos, sketch) << svg;
    // The first group of any class must be the sketch's: SVG paints in document order, so what
    // comes later covers it.
    EXPECT_EQ(sketch, svg.find("<g class=")) << "under everything else";
    EXPECT_LT(sketch, svg.find("<g class=\"placed\""));
    EXPECT_LT(sketch, svg.find("<g class=\"dimension\""));
    const std::string group = SketchGroup(svg);
    EXPECT_EQ(std::string::npos, group.find("id=")) << group;

    // Grey (equal red, green and blue) and thinner than a dimension's 1.2.
    std::smatch look;
    // "\\1" repeats the first pair of hex digits, so the pattern matches only where red, green and
    // blue are equal, whatever the shade.
    ASSERT_TRUE(std::regex_search(
        group, look, std::regex("^<g[^>]* stroke=\"#([0-9a-f]{2})\\1\\1\" stroke-width=\"([0-9.]+)\"")))
        << group;
    EXPECT_LT(std::stod(look[2]), 1.2);
    EXPECT_NE(std::string::npos, group.find("fill=\"none\""));

    // The same scale as the drawing, Y up: the circle's radius is half the line's
    // length, its centre a line's length above the line's first end.
    const std::vector<double> line =
        Numbers(group, "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"");
    const std::vector<double> circle =
        Numbers(group, "<circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"([0-9.]+)\"");
    ASSERT_EQ(4u, line.size()) << group;
    ASSERT_EQ(3u, circle.size()) << group;
    // The length in pixels becomes the unit for the comparisons below, so the test needs no
    // knowledge of the scale.
    const double length = line[2] - line[0];
    EXPECT_GT(length, 0);
    EXPECT_EQ(line[1], line[3]);
    EXPECT_NEAR(length / 2, circle[2], 0.01);
    EXPECT_NEAR(line[0], circle[0], 0.01);
    // Up in the drawing is a smaller y in the picture, hence the minus. The 0.01 allows for
    // coordinates that were rounded to two decimals.
    EXPECT_NEAR(line[1] - length, circle[1], 0.01);

    EXPECT_NE(std::string::npos, svg.find(">drawing: sketch lines and circles</text>"));
}

TEST_F(SvgWriterTest, ThePictureTakesInTheWholeSketch) {
    // The frame around the drawing has no class and is recognised by its light grey stroke and
    // missing fill; its four numbers are x, y, width and height.
    const std::string frame =
        "<rect x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
        "fill=\"none\" stroke=\"#e0e0e0\"/>";
    // Without the dimension the sketch alone must set the bounds of the picture; with it, the
    // sketch must widen them.
    for (const bool withDimension : {true, false}) {
        Host().Reset();
        if (withDimension) Dimension(RynSgmCreateSegment(1, 0), 10, 20, 30, 0);
        // The circle reaches from x 250 to 350 and from y -250 to -150, the line goes up to (-100,
        // 400). Together they span 450 by 650, well beyond the dimension at (10, 20).
        SketchCircle(300, -200, 50);
        SketchLine(-100, 400, 0, 0);
        const std::string svg = simhost::DrawingSvg(Host());
        const std::vector<double> box = Numbers(svg, frame);
        const std::vector<double> circle =
            Numbers(SketchGroup(svg), "<circle cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"([0-9.]+)\"");
        const std::vector<double> line =
            Numbers(SketchGroup(svg), "<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\"");
        ASSERT_EQ(4u, box.size()) << svg;
        ASSERT_EQ(3u, circle.size()) << svg;
        ASSERT_EQ(2u, line.size()) << svg;
        const double right = box[0] + box[2];
        const double bottom = box[1] + box[3];
        EXPECT_GE(circle[0] - circle[2], box[0]) << withDimension;
        EXPECT_LE(circle[0] + circle[2], right) << withDimension;
        EXPECT_GE(circle[1] - circle[2], box[1]) << withDimension;
        EXPECT_LE(circle[1] + circle[2], bottom) << withDimension;
        EXPECT_GE(line[0], box[0]) << withDimension;
        EXPECT_GE(line[1], box[1]) << withDimension;
        // The lowest point of the drawing is the circle's bottom, the leftmost the line's end.
        EXPECT_GT(circle[1] + circle[2], bottom - box[3] * 0.1) << withDimension;
        // Being inside is not enough: the extreme points must also lie within a tenth of the
        // frame's edge, so a picture that is far too large would fail.
        EXPECT_LT(line[0], box[0] + box[2] * 0.1) << withDimension;
    }
}

// One group of the picture, from its opening tag to its end.
std::string Group(const std::string& svg, const std::string& opening) {
    // The opening is plain text and not a pattern. The slice ends at the next "</g>", so the group
    // must not contain another one.
    const size_t start = svg.find(opening);
    if (start == std::string::npos) return {};
    return svg.substr(start, svg.find("</g>", start) - start);
}

// The n-th element `name` of `text` with its numbers x1, y1, ... in the order asked.
std::vector<double> Attributes(const std::string& text, const std::string& name,
                               const std::vector<std::string>& attributes, size_t nth = 0) {
    const std::regex element("<" + name + " [^>]*>");
    auto it = std::sregex_iterator(text.begin(), text.end(), element);
    // nth counts from 0: 0 is the first element of that name, 1 the second. Running past the last
    // one gives an empty result.
    for (size_t i = 0; i < nth && it != std::sregex_iterator(); ++i) ++it;
    if (it == std::sregex_iterator()) return {};
    const std::string tag = it->str();
    std::vector<double> values;
    for (const std::string& attribute : attributes) {
        std::smatch found;
        // The space before the name keeps "x" from matching in "cx" and "width" from matching in
        // "stroke-width". One missing attribute empties the whole result, so the values can never
        // shift into each other's places.
        if (!std::regex_search(tag, found, std::regex(" " + attribute + "=\"([-0-9.]+)\""))) return {};
        values.push_back(std::stod(found[1]));
    }
    return values;
}

// Each mark, label and style in the picture is the scene's: the sizes around the points'
// pixels and the colours of SceneStyle.h. The picture writes numbers with 2 decimals.
TEST_F(SvgWriterTest, TheMarksLabelsAndColoursAreTheScenesStyle) {
    // Each written number is off by at most 0.005, so two of them differ by at most 0.01 from the
    // exact distance; the last 0.001 is room for floating point.
    constexpr double kRounding = 0.011;
    const int segment = RynSgmCreateSegment(1, 0);
    const int xDimension = Dimension(segment, 40, 10, 30, 0);   // row above: its label reads up from it
    const int yDimension = Dimension(segment, 40, 10, 20, 90);  // row left: its label ends there
    FigureRecord figure;
    std::memset(&figure, 0, sizeof figure);
    figure.kind = 1;
    figure.x = 20;
    figure.y = 20;
    const int figureId = RynFigCreateFigure(segment, &figure);
    DimensionRecord placed;
    std::memset(&placed, 0, sizeof placed);
    placed.ref1X = 10;
    placed.ref2X = 30;
    placed.ref2Y = 20;
    const int placedId = Host().PlaceDimension(placed);
    SketchLine(0, 0, 50, 0);
    const std::string svg = simhost::DrawingSvg(Host());
    using namespace simhost;

    // The two directions share the dot, the leader and the tick, so these are checked in common;
    // the labels are placed differently and follow by case.
    for (const int id : {xDimension, yDimension}) {
        const std::string group =
            Group(svg, "<g class=\"dimension\" id=\"element-" + std::to_string(id) + "\"");
        ASSERT_FALSE(group.empty()) << svg;
        EXPECT_EQ(std::vector<double>{kMeasuredDotRadius}, Attributes(group, "circle", {"r"})) << group;
        EXPECT_EQ(std::vector<double>{kDimensionLineWidth}, Attributes(group, "line", {"stroke-width"}))
            << group;
        // A dimension's first line is its leader, running from the measured point to the row; its
        // second is the tick.
        const std::vector<double> leader = Attributes(group, "line", {"x1", "y1", "x2", "y2"});
        const std::vector<double> tick = Attributes(group, "line", {"x1", "y1", "x2", "y2"}, 1);
        ASSERT_EQ(4u, leader.size()) << group;
        ASSERT_EQ(4u, tick.size()) << group;
        // The tick is centred on the leader's end, across the leader.
        EXPECT_NEAR((tick[0] + tick[2]) / 2, leader[2], kRounding) << group;
        EXPECT_NEAR((tick[1] + tick[3]) / 2, leader[3], kRounding) << group;
        const bool across = id == xDimension;  // an X leader is vertical, its tick horizontal
        // kTickHalf is measured from the centre, so the whole tick is twice as long.
        EXPECT_NEAR(2 * kTickHalf, std::fabs(across ? tick[2] - tick[0] : tick[3] - tick[1]), kRounding)
            << group;
        EXPECT_EQ(across ? tick[1] : tick[0], across ? tick[3] : tick[2]) << group;

        const std::vector<double> text = Attributes(group, "text", {"x", "y", "font-size"});
        ASSERT_EQ(3u, text.size()) << group;
        EXPECT_EQ(kValueFontSize, text[2]);
        // The label of an X dimension is turned, so its beginning lies beyond the row, at a
        // smaller y, and its baseline beside the leader. The level label of a Y dimension ends to
        // the left of the row instead, which swaps the roles of the two distances.
        if (id == xDimension) {
            EXPECT_NEAR(leader[2] + kLabelBesideLeader, text[0], kRounding) << group;
            EXPECT_NEAR(leader[3] - kLabelBeyondRow, text[1], kRounding) << group;
            EXPECT_NE(std::string::npos, group.find("text-anchor=\"start\" transform=\"rotate(-90 "))
                << group;
        } else {
            EXPECT_NEAR(leader[2] - kLabelBeyondRow, text[0], kRounding) << group;
            EXPECT_NEAR(leader[3] + kLabelBesideLeader, text[1], kRounding) << group;
            EXPECT_NE(std::string::npos, group.find("text-anchor=\"end\"")) << group;
        }
    }

    const std::string origin = Group(svg, "<g class=\"origin\">");
    // The ring's centre is the origin's pixel, from which the cross and the text are measured
    // below.
    const std::vector<double> ring = Attributes(origin, "circle", {"cx", "cy", "r", "stroke-width"});
    ASSERT_EQ(4u, ring.size()) << origin;
    EXPECT_EQ(kOriginRadius, ring[2]);
    EXPECT_EQ(kOriginLineWidth, ring[3]);
    const std::vector<double> across = Attributes(origin, "line", {"x1", "y1", "x2", "y2"});
    const std::vector<double> upright = Attributes(origin, "line", {"x1", "y1", "x2", "y2"}, 1);
    EXPECT_EQ((std::vector<double>{ring[0] - kOriginCrossHalf, ring[1], ring[0] + kOriginCrossHalf, ring[1]}),
              across);
    EXPECT_EQ((std::vector<double>{ring[0], ring[1] - kOriginCrossHalf, ring[0], ring[1] + kOriginCrossHalf}),
              upright);
    EXPECT_EQ((std::vector<double>{ring[0] + kOriginTextRight, ring[1] + kOriginTextBelow, kValueFontSize}),
              Attributes(origin, "text", {"x", "y", "font-size"}));
    EXPECT_NE(std::string::npos, origin.find(std::string(">") + kOriginText + "</text>")) << origin;
    for (const char* part : {"<circle", "<line", "<text"}) {
        // The text is coloured by its fill, the ring and the cross by their stroke.
        const std::string colour = std::string(part) == "<text" ? " fill=\"" : " stroke=\"";
        const size_t at = origin.find(part);
        ASSERT_NE(std::string::npos, at);
        // Both searches must stop at the same place: the first colour attribute after the
        // element's start has to be the origin's colour, and not one that merely appears further
        // on.
        EXPECT_EQ(origin.find(colour + kOriginColour.rgb + "\"", at), origin.find(colour, at)) << part;
    }

    const std::string placedGroup =
        Group(svg, "<g class=\"placed\" id=\"element-" + std::to_string(placedId) + "\"");
    // The numbers pass through SvgNumber with 2 decimals, as in the picture, so that this text can
    // be compared character by character.
    const std::string dashes =
        "stroke-dasharray=\"" + SvgNumber(kPlacedDash, 2) + " " + SvgNumber(kPlacedGap, 2) + "\"";
    EXPECT_NE(std::string::npos,
              placedGroup.find(std::string("stroke=\"") + kPlacedColour.rgb + "\" stroke-width=\"" +
                               SvgNumber(kPlacedLineWidth, 2) + "\" " + dashes))
        << placedGroup;
    EXPECT_EQ(std::vector<double>{kPlacedMarkRadius}, Attributes(placedGroup, "circle", {"r"}))
        << placedGroup;
    EXPECT_NE(std::string::npos, placedGroup.find(std::string("fill=\"none\" stroke=\"") + kPlacedColour.rgb))
        << placedGroup;
    const std::vector<double> ends = Attributes(placedGroup, "line", {"x1", "y1", "x2", "y2"});
    ASSERT_EQ(4u, ends.size()) << placedGroup;
    const std::vector<double> id = Attributes(placedGroup, "text", {"x", "y", "font-size"});
    ASSERT_EQ(3u, id.size()) << placedGroup;
    // The id is centred above the middle of the dimension's line, whose ends are read from the
    // picture itself.
    EXPECT_NEAR((ends[0] + ends[2]) / 2, id[0], kRounding);
    EXPECT_NEAR((ends[1] + ends[3]) / 2 - kPlacedIdAbove, id[1], kRounding);
    EXPECT_EQ(kPlacedIdFontSize, id[2]);
    EXPECT_NE(std::string::npos, placedGroup.find(std::string("fill=\"") + kPlacedIdColour + "\""))
        << placedGroup;
    EXPECT_NE(std::string::npos,
              svg.find(std::string("<g class=\"sketch\" fill=\"none\" stroke=\"") + kSketchColour.rgb +
                       "\" stroke-width=\"" + SvgNumber(kSketchLineWidth, 2) + "\">"))
        << svg;

    const std::string marker = "<rect class=\"figure\" id=\"element-" + std::to_string(figureId) + "\"";
    const size_t at = svg.find(marker);
    ASSERT_NE(std::string::npos, at) << svg;
    // The 2 added keeps the closing "/>" in the slice, since Attributes needs the ">" to recognise
    // the tag.
    const std::string square = svg.substr(at, svg.find("/>", at) - at + 2);
    const std::vector<double> box = Attributes(square, "rect", {"x", "y", "width", "height", "stroke-width"});
    ASSERT_EQ(5u, box.size()) << square;
    EXPECT_EQ(kFigureSide, box[2]);
    EXPECT_EQ(kFigureSide, box[3]);
    EXPECT_EQ(kFigureLineWidth, box[4]);
    std::smatch turn;
    // The square is turned by 45 degrees around the two numbers that follow, so they are its
    // centre, and x and y lie half a side before them.
    ASSERT_TRUE(std::regex_search(square, turn, std::regex("rotate\\(45 ([-0-9.]+) ([-0-9.]+)\\)")))
        << square;
    EXPECT_NEAR(std::stod(turn[1]) - kFigureSide / 2, box[0], kRounding) << "centred on its point";
    EXPECT_NEAR(std::stod(turn[2]) - kFigureSide / 2, box[1], kRounding);
}

// A text of several lines (MTEXT's \P) is a text for each line, 5/3 of its height below
// the one before, turned with the text; an empty line keeps its room.
TEST_F(SvgWriterTest, EachLineOfAMultiLineTextIsShown) {
    // The lines and their steps belong together by index. An empty line yields no text but still
    // counts as a step: in "one, two, empty, four" the last text lies 3 spacings below the first.
    struct Case {
        const char* value;
        double rotation;
        std::vector<std::string> lines;
        std::vector<double> steps;  // each line's place, in line spacings from the first
    };
    const Case cases[] = {{"first\\Psecond", 0, {"first", "second"}, {0, 1}},
                          {"one\\Ptwo\\P\\Pfour", 0, {"one", "two", "four"}, {0, 1, 3}},
                          {"up\\Pnext", 90, {"up", "next"}, {0, 1}}};
    for (const Case& c : cases) {
        Host().Reset();
        // The diagonal LINE gives the drawing its extent from (0, 0) to (100, 100). The MTEXT
        // stands at (20, 80) with height 3, its turn in group 50 and its text in group 1.
        const std::string file =
            drawing_test::EntitiesOnly(drawing_test::Groups({{0, "LINE"},
                                                             {8, "0"},
                                                             {10, "0"},
                                                             {20, "0"},
                                                             {11, "100"},
                                                             {21, "100"},
                                                             {0, "MTEXT"},
                                                             {8, "0"},
                                                             {10, "20"},
                                                             {20, "80"},
                                                             {40, "3"},
                                                             {50, std::to_string(c.rotation)},
                                                             {1, c.value}}));
        Host().LoadDrawing(std::make_shared<const dxfreader::DxfDrawing>(drawing_test::Read(file)),
                           "lines.dxf");
        const std::string svg = simhost::DrawingSvg(Host());
        const std::string group = Group(svg, "<g class=\"drawing\"");
        // Labels reads the drawing's group alone, so the legend's texts do not mix with the lines
        // of the MTEXT.
        const std::vector<SvgLabel> labels = Labels(group);
        std::vector<std::string> texts;
        for (const SvgLabel& label : labels) texts.push_back(label.text);
        // This must stop the test on failure, because the loop below uses the index of a label for
        // c.steps.
        ASSERT_EQ(c.lines, texts) << group;
        // The scale is derived from the bounds of the same scene, so the test follows whatever
        // extent the picture takes in.
        const double scale = simhost::ViewOf(simhost::BuildDrawingScene(Host()).bounds).scale;
        // A height of 3 gives a spacing of 5 drawing units, which the scale turns into pixels.
        const double spacing = 3 * 5.0 / 3.0 * scale;  // in the picture's pixels, y down
        for (size_t i = 0; i < labels.size(); ++i) {
            // One rounded number is compared with an exact one, so half the usual rounding is
            // enough; the positions below compare two rounded numbers.
            EXPECT_NEAR(3 * scale, labels[i].fontSize, 0.006) << group;
            const double down = spacing * c.steps[i];
            // A text turned by 90 degrees runs up; its next line is to its right.
            const double dx = c.rotation == 90 ? down : 0.0;
            const double dy = c.rotation == 90 ? 0.0 : down;
            EXPECT_NEAR(labels[0].x + dx, labels[i].x, 0.011) << group;
            EXPECT_NEAR(labels[0].y + dy, labels[i].y, 0.011) << group;
        }
    }
}

}  // namespace
