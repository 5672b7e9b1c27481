// The window's picture of the scene, painted into a bitmap: its marks are the scene's
// (SceneStyle.h), GDI's left-out last pixel put back, so each tick and arm of the origin's
// cross covers as many pixels as the SVG's line.
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/scene/SceneStyle.h"
#include "simhost/window/WindowPainter.h"
#include "tests/dxfreader/DxfFixture.h"
#include "tests/simhost/DrawingFixture.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

COLORREF Rgb(const char* hex) {
    const unsigned value = std::stoul(std::string(hex + 1), nullptr, 16);
    return RGB((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

// A white bitmap of its own, painted once.
class Bitmap {
public:
    Bitmap(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Bitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

class WindowPainterTest : public DrawingFixture {};

// The run of pixels of `colour` through (x, y) along a row (or a column), as first and last.
std::pair<int, int> ColourRun(const Bitmap& bitmap, int x, int y, bool alongRow, COLORREF colour) {
    int first = alongRow ? x : y;
    int last = first;
    const auto is = [&](int at) { return bitmap.At(alongRow ? at : x, alongRow ? y : at) == colour; };
    if (!is(first)) return {0, -1};
    while (is(first - 1)) --first;
    while (is(last + 1)) ++last;
    return {first, last};
}

TEST_F(WindowPainterTest, TicksAndTheOriginsCrossAreTheScenesSizes) {
    using namespace simhost;
    const int segment = RynSgmCreateSegment(1, 0);
    Dimension(segment, 40, 10, 30, 0);   // X: its tick across the leader at (40, 30)
    Dimension(segment, 60, 40, 20, 90);  // Y: its tick across the leader at (-20, 40)
    const DrawingScene scene = BuildDrawingScene(Host());
    ASSERT_EQ(2u, scene.dimensions.size());
    // (x, y) at pixel (150 + 4x, 300 - 4y): whole pixels, clear of the status bar.
    const WindowView view = WindowView::At(4, 150, 300);
    Bitmap bitmap(500, 420);
    WindowPainter painter;
    painter.Paint(bitmap.Dc(), 500, 420, scene, view, WindowOverlay{});

    const int tick = static_cast<int>(kTickHalf);
    for (const SceneDimension& dimension : scene.dimensions) {
        const COLORREF colour = Rgb(LayerColour(dimension.paletteSlot, dimension.drawingColour));
        const int x = 150 + static_cast<int>(4 * dimension.labelAt.x);
        const int y = 300 - static_cast<int>(4 * dimension.labelAt.y);
        const bool alongRow = dimension.axis == DimensionAxis::X;  // across the X leader, which is upright
        EXPECT_EQ(std::make_pair((alongRow ? x : y) - tick, (alongRow ? x : y) + tick),
                  ColourRun(bitmap, x, y, alongRow, colour))
            << "the tick of dimension " << dimension.elementId;
    }

    const COLORREF black = Rgb(kOriginColour.rgb);
    const int cross = static_cast<int>(kOriginCrossHalf);
    EXPECT_EQ(std::make_pair(150 - cross, 150 + cross), ColourRun(bitmap, 150, 300, true, black));
    EXPECT_EQ(std::make_pair(300 - cross, 300 + cross), ColourRun(bitmap, 150, 300, false, black));
    const int ring = static_cast<int>(kOriginRadius);
    EXPECT_EQ(black, bitmap.At(150 + 1, 300 - ring)) << "the ring crosses the column beside the cross";
}

// Each line of a text of several lines where the scene lays it out: 5/3 of its height
// below the one before.
TEST_F(WindowPainterTest, EachLineOfAMultiLineTextIsDrawn) {
    using namespace simhost;
    const std::string file = drawing_test::EntitiesOnly(
        drawing_test::Groups({{0, "MTEXT"}, {8, "0"}, {10, "10"}, {20, "50"}, {40, "5"}, {1, "HHH\\PHHH"}}));
    Host().LoadDrawing(std::make_shared<const dxfreader::DxfDrawing>(drawing_test::Read(file)), "lines.dxf");
    const DrawingScene scene = BuildDrawingScene(Host());
    // (x, y) at pixel (150 + 4x, 300 - 4y): the text 20 pixels tall, its lines 33 apart.
    Bitmap bitmap(500, 420);
    WindowPainter painter;
    painter.Paint(bitmap.Dc(), 500, 420, scene, WindowView::At(4, 150, 300), WindowOverlay{});
    const auto inked = [&bitmap](int top, int bottom) {
        int dark = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 190; x < 300; ++x) dark += GetRValue(bitmap.At(x, y)) < 0x80 ? 1 : 0;
        }
        return dark;
    };
    const int baseline = 300 - 4 * 50;
    const int next = baseline + static_cast<int>(std::lround(4 * 5 * 5.0 / 3.0));
    EXPECT_GT(inked(baseline - 12, baseline - 1), 0) << "the first line";
    EXPECT_GT(inked(next - 12, next - 1), 0) << "the second line, below it";
    EXPECT_EQ(0, inked(baseline + 2, next - 16)) << "nothing between them";
}

}  // namespace
