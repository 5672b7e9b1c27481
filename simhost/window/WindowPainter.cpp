/*
 * Draws one frame into a device context it is given. WindowPainter::Paint clears the area, then
 * calls one helper for each kind of content, from the loaded drawing up to the cursor text, so
 * later calls cover earlier ones; the status bar follows once the clip is lifted. The helpers
 * share a Canvas, which turns drawing coordinates into pixels through the view, skips what is not
 * finite and owns the current pen. Each helper sets its own pen before it draws, so none depends
 * on what the last one left selected. The painter's three fonts live as long as it does, while
 * fonts for the drawing's texts are made and deleted as they are drawn.
 */
#include "simhost/window/WindowPainter.h"

#include "simhost/core/Win32Text.h"
#include "simhost/person/WindowContent.h"
#include "simhost/scene/ColourIndex.h"
#include "simhost/scene/LayerPalette.h"
#include "simhost/scene/SceneMarks.h"
#include "standin/codepage/Unicode.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace simhost {

namespace {

// Widens char by char with no code page, so it is right for ASCII only; the plug-in's texts go
// through WideFromCp949 instead.
std::wstring WideFromAscii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Reads two hex digits each at positions 1, 3 and 5 and skips position 0, so the string needs the
// form "#rrggbb". Setting bit 0x20 makes letters lower case: in "#1A0000" the red is 1 * 16 + 10 =
// 26. Nothing checks the digits.
COLORREF Colour(const char* hex) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    const auto byte = [&](int at) { return static_cast<BYTE>(digit(hex[at]) * 16 + digit(hex[at + 1])); };
    return RGB(byte(1), byte(3), byte(5));
}

const COLORREF kSketch = Colour(kSketchColour.rgb);
const COLORREF kPlaced = Colour(kPlacedColour.rgb);
const COLORREF kPlacedText = Colour(kPlacedIdColour);
const COLORREF kOrigin = Colour(kOriginColour.rgb);
const COLORREF kEcho = Colour(kEchoColour);
const COLORREF kCursorText = Colour(kCursorTextColour);
const COLORREF kStatusBack = RGB(0xf0, 0xf0, 0xf0);
const COLORREF kError = RGB(0xc0, 0x00, 0x00);

// The font that has Hangul: the Wine prefixes replace MS Shell Dlg with NanumGothic, a
// Korean Windows with its own Korean dialog font.
HFONT MakeFont(int pixels, int tenthsOfDegrees) {
    // The negative height asks for the size of the characters without the internal leading. Both
    // angles are equal, as GDI's default graphics mode requires. The caller owns the font and must
    // delete it.
    return CreateFontW(-pixels, 0, tenthsOfDegrees, tenthsOfDegrees, FW_NORMAL, FALSE, FALSE, FALSE,
                       HANGUL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

// GDI takes 32-bit coordinates; a point far outside the window is drawn at the edge of
// that range, and one that is not finite not at all.
constexpr double kFarPixel = 1e7;
// Tested before Pixel, because clamp lets a NaN through and lround has no meaningful result for
// one.
bool Finite(const PixelPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
// Clamps before rounding so that the result fits an int: 3e9 becomes 10000000, and 2.5 becomes 3.
int Pixel(double value) { return static_cast<int>(std::lround(std::clamp(value, -kFarPixel, kFarPixel))); }

// Wraps a device context for one frame. It holds neither the context nor the view, so both must
// outlive it. Lengths given to its methods are pixels; At is where drawing coordinates are
// converted.
class Canvas {
public:
    Canvas(HDC dc, const WindowView& view) : dc_(dc), view_(view) {}

    PixelPoint At(const ScenePoint& point) const { return view_.ToPixels(point.x, point.y); }
    PixelPoint At(double x, double y) const { return view_.ToPixels(x, y); }

    // Selects the new pen first and deletes the one that comes out, since a pen must not be
    // deleted while selected. The first one out is the context's own; deleting a stock pen does
    // nothing. The width stays 1 because GDI draws the dotted and dashed styles only at that
    // width.
    void Pen(COLORREF colour, int style = PS_SOLID) {
        HPEN pen = CreatePen(style, 1, colour);
        DeleteObject(SelectObject(dc_, pen));
    }
    void Line(const PixelPoint& a, const PixelPoint& b) {
        if (!Finite(a) || !Finite(b)) return;
        MoveToEx(dc_, Pixel(a.x), Pixel(a.y), nullptr);
        LineTo(dc_, Pixel(b.x), Pixel(b.y));
    }
    void Circle(const PixelPoint& centre, double radius, bool filled, COLORREF colour) {
        if (!Finite(centre) || !std::isfinite(radius)) return;
        // The colour is used for the filling alone; the outline takes the current pen, so callers
        // set that first. The stock brush is not ours to delete, hence the test at the end.
        HBRUSH brush = filled ? CreateSolidBrush(colour) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HGDIOBJ old = SelectObject(dc_, brush);
        const double r = std::min(radius, kFarPixel);
        // Ellipse leaves out the right and bottom edges, so 1 is added to keep the circle centred:
        // centre 10 and radius 3 give 7 to 14, which covers pixels 7 to 13.
        Ellipse(dc_, Pixel(centre.x - r), Pixel(centre.y - r), Pixel(centre.x + r) + 1,
                Pixel(centre.y + r) + 1);
        SelectObject(dc_, old);
        if (filled) DeleteObject(brush);
    }
    // A mark's stroke around a pixel, to its last pixel: GDI's LineTo leaves that out.
    void Mark(const PixelPoint& at, const PixelStroke& mark) {
        const PixelPoint from{at.x + mark.from.dx, at.y + mark.from.dy};
        const double dx = mark.to.dx - mark.from.dx;
        const double dy = mark.to.dy - mark.from.dy;
        const double longer = std::max(std::fabs(dx), std::fabs(dy));
        // A stroke of no length has no direction to extend in, and the division below would be by
        // zero.
        if (longer == 0.0) return;
        // Goes one pixel further along the longer axis. From (-4, 4) to (4, -4) the differences
        // are 8 and -8, so the end moves by (1, -1) to (5, -5), and (4, -4) is still drawn.
        Line(from, {at.x + mark.to.dx + dx / longer, at.y + mark.to.dy + dy / longer});
    }
    // A point that is not finite drops the segments on both sides of it and leaves a gap; fewer
    // than two points draw nothing.
    void Polyline(const std::vector<ScenePoint>& points) {
        for (size_t i = 1; i < points.size(); ++i) Line(At(points[i - 1]), At(points[i]));
    }
    // A drawing's filled area: its loops together, by the even-odd rule, with no outline.
    void Fill(const std::vector<std::vector<ScenePoint>>& loops, COLORREF colour) {
        // All loops share one flat array, and counts tells PolyPolygon how many points belong to
        // each. They must go in one call, or a hole would be painted over instead of left open.
        std::vector<POINT> points;
        std::vector<INT> counts;
        for (const std::vector<ScenePoint>& loop : loops) {
            size_t kept = 0;
            for (const ScenePoint& point : loop) {
                const PixelPoint at = At(point);
                if (!Finite(at)) continue;
                points.push_back({Pixel(at.x), Pixel(at.y)});
                ++kept;
            }
            // Fewer than three usable points enclose no area.
            if (kept >= 3) {
                counts.push_back(static_cast<INT>(kept));
            } else {
                // Takes the dropped loop's points out again: left in the array, they would be
                // counted as the start of the next loop.
                points.resize(points.size() - kept);
            }
        }
        if (counts.empty()) return;
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        // Only borrowed: the canvas's pen is put back below, so that Pen and the destructor still
        // find the one they have to delete.
        HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
        SetPolyFillMode(dc_, ALTERNATE);
        PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(brush);
    }
    // Hollow, outlined with the current pen; Polygon joins the last corner to the first by itself.
    void Diamond(const PixelPoint& centre, double half) {
        if (!Finite(centre)) return;
        const POINT corners[] = {{Pixel(centre.x), Pixel(centre.y - half)},
                                 {Pixel(centre.x + half), Pixel(centre.y)},
                                 {Pixel(centre.x), Pixel(centre.y + half)},
                                 {Pixel(centre.x - half), Pixel(centre.y)}};
        HGDIOBJ old = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        Polygon(dc_, corners, 4);
        SelectObject(dc_, old);
    }
    // What x and y mean depends on align, such as the left end or the middle of the baseline. The
    // font is deselected before returning, so a caller may delete it straight away.
    void Text(HFONT font, COLORREF colour, double x, double y, UINT align, const std::wstring& text) {
        if (!std::isfinite(x) || !std::isfinite(y) || text.empty()) return;
        HGDIOBJ old = SelectObject(dc_, font);
        SetTextColor(dc_, colour);
        SetTextAlign(dc_, align);
        TextOutW(dc_, Pixel(x), Pixel(y), text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc_, old);
    }
    // Puts a stock pen in place of the last one made, so that one can be deleted. The device
    // context must still exist at this point.
    ~Canvas() { DeleteObject(SelectObject(dc_, GetStockObject(BLACK_PEN))); }

private:
    HDC dc_;
    const WindowView& view_;
};

UINT Alignment(TextAnchor anchor) {
    return TA_BASELINE | (anchor == TextAnchor::Start    ? TA_LEFT
                          : anchor == TextAnchor::Middle ? TA_CENTER
                                                         : TA_RIGHT);
}

// The offset is added after the conversion to pixels, so a label keeps its distance from its point
// at every zoom.
void Label(Canvas& canvas, HFONT font, COLORREF colour, const LabelPlacement& label,
           const std::wstring& text) {
    const PixelPoint at = canvas.At(label.at);
    canvas.Text(font, colour, at.x + label.offset.dx, at.y + label.offset.dy, Alignment(label.anchor), text);
}

// Draws the measured dot, the leader, then either a tick at the leader's end or a line to the
// origin, and the value last. Placed dimensions and previews share this path and differ only in
// the pen.
void Dimension(Canvas& canvas, HFONT text, HFONT upward, const SceneDimension& dimension, bool preview) {
    const COLORREF colour = Colour(LayerColour(dimension.paletteSlot, dimension.drawingColour));
    const PixelPoint measured = canvas.At(dimension.measured);
    const PixelPoint end = canvas.At(dimension.labelAt);
    // A preview is dotted: it is gone at the next event.
    canvas.Pen(colour, preview ? PS_DOT : PS_SOLID);
    canvas.Circle(measured, kMeasuredDotRadius, true, colour);
    for (size_t i = 1; i < dimension.leader.size(); ++i)
        canvas.Line(canvas.At(dimension.leader[i - 1]), canvas.At(dimension.leader[i]));
    if (const std::optional<PixelStroke> tick = DimensionTick(dimension)) {
        canvas.Mark(end, *tick);
    } else {
        // With no tick to draw, a dotted line ties the measured point to the origin. The pen stays
        // dotted after this, which the label does not use.
        canvas.Pen(colour, PS_DOT);
        canvas.Line(canvas.At(dimension.origin), measured);
    }
    const LabelPlacement label = DimensionLabelPlacement(dimension);
    Label(canvas, label.upwards ? upward : text, colour, label, WideFromAscii(dimension.valueText));
}

void Sketches(Canvas& canvas, const WindowView& view, const DrawingScene& scene) {
    canvas.Pen(kSketch);
    for (const Sketch& sketch : scene.sketches) {
        if (sketch.kind == Sketch::Kind::Circle) {
            // The radius is in drawing units and is scaled here, unlike the marks, whose radii are
            // fixed in pixels.
            canvas.Circle(canvas.At(sketch.x1, sketch.y1), sketch.radius * view.Scale(), false, kSketch);
        } else {
            canvas.Line(canvas.At(sketch.x1, sketch.y1), canvas.At(sketch.x2, sketch.y2));
        }
    }
}

// The loaded drawing's entities as the SVG draws them, each in its own colour.
struct DrawingEntity {
    Canvas& canvas;
    const WindowView& view;
    const SceneDrawingEntity& entity;
    COLORREF colour;

    // std::visit picks the overload by the shape's type, so a new shape in the variant needs one
    // here before this compiles.
    void operator()(const dxfreader::Line& line) const {
        canvas.Line(canvas.At(line.from.x, line.from.y), canvas.At(line.to.x, line.to.y));
    }
    void operator()(const dxfreader::Circle& circle) const {
        canvas.Circle(canvas.At(circle.centre.x, circle.centre.y), circle.radius * view.Scale(), false,
                      colour);
    }
    // Arcs, ellipses and polylines come with their path already worked out as points in the
    // drawing, so no curve is calculated here.
    void operator()(const dxfreader::Arc&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::Ellipse&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::Polyline&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::PointMark& point) const {
        canvas.Circle(canvas.At(point.at.x, point.at.y), kPointMarkRadius, true, colour);
    }
    void operator()(const dxfreader::Text& text) const {
        const double pixels = text.height * view.Scale();
        // Written as a negated range so that a NaN height is refused as well. It also bounds the
        // size before it is rounded and a font is made.
        if (!(pixels >= kSmallestTextPixels && pixels <= kLargestTextPixels)) return;
        // The pixel size follows the zoom, so the font cannot be kept between frames. The angle
        // goes in tenths of a degree: 22.5 becomes 225.
        HFONT font = MakeFont(static_cast<int>(std::lround(pixels)),
                              static_cast<int>(std::lround(text.rotationDegrees * 10.0)));
        for (const TextLine& line : TextLinesOf(text)) {
            const std::u16string wide = codepage::Utf16FromUtf8(line.text, u'\uFFFD');
            const PixelPoint at = canvas.At(line.at);
            // wchar_t is 16 bits wide on Windows, so copying the units one by one keeps surrogate
            // pairs whole.
            canvas.Text(font, colour, at.x, at.y, TA_BASELINE | TA_LEFT,
                        std::wstring(wide.begin(), wide.end()));
        }
        DeleteObject(font);
    }
};

void LoadedDrawing(Canvas& canvas, const WindowView& view, const DrawingScene& scene) {
    for (const SceneDrawingEntity& entity : scene.drawing) {
        const COLORREF colour = Colour(ColourIndexRgb(entity.colour));
        canvas.Pen(colour);
        // The filling goes first so that the entity's own outline stays visible on top of it.
        if (!entity.fill.empty()) canvas.Fill(entity.fill, colour);
        if (entity.outlined) std::visit(DrawingEntity{canvas, view, entity, colour}, entity.shape);
    }
}

void Placed(Canvas& canvas, HFONT small, const ScenePlaced& placed) {
    const PixelPoint a = canvas.At(placed.ref1);
    const PixelPoint b = canvas.At(placed.ref2);
    canvas.Pen(kPlaced, PS_DASH);
    canvas.Line(a, b);
    canvas.Pen(kPlaced);
    canvas.Circle(a, kPlacedMarkRadius, false, kPlaced);
    canvas.Circle(b, kPlacedMarkRadius, false, kPlaced);
    // The id stands at the middle of the dashed line, moved by a fixed offset: ends at x 100 and
    // 140 give 120 before the offset.
    canvas.Text(small, kPlacedText, (a.x + b.x) / 2 + kPlacedIdOffset.dx,
                (a.y + b.y) / 2 + kPlacedIdOffset.dy, Alignment(TextAnchor::Middle),
                std::to_wstring(placed.elementId));
}

void Origin(Canvas& canvas, HFONT text, const ScenePoint& origin) {
    const PixelPoint at = canvas.At(origin);
    canvas.Pen(kOrigin);
    canvas.Circle(at, kOriginRadius, false, kOrigin);
    for (const PixelStroke& arm : OriginCross()) canvas.Mark(at, arm);
    Label(canvas, text, kOrigin, OriginLabelPlacement(origin), WideFromAscii(kOriginText));
}

// The cursor is already in client pixels and is used as it is; only the echo's own point goes
// through the view. Other kinds than the two tested draw nothing.
void Echo(Canvas& canvas, const WindowOverlay& overlay, int width, int height) {
    if (!overlay.echo || !overlay.cursorInside) return;
    const PixelPoint cursor{static_cast<double>(overlay.cursorPixel.x),
                            static_cast<double>(overlay.cursorPixel.y)};
    canvas.Pen(kEcho, PS_DOT);
    if (overlay.echo->kind == 1) {
        canvas.Line(canvas.At(overlay.echo->x, overlay.echo->y), cursor);
    } else if (overlay.echo->kind == 4) {
        canvas.Line({0, cursor.y}, {static_cast<double>(width), cursor.y});
        canvas.Line({cursor.x, 0}, {cursor.x, static_cast<double>(height)});
    }
}

// Works in client pixels throughout. The two baselines, 18 and 38 below the top, must both fit
// within StatusHeight, so a change to one has to respect the other.
void StatusBar(HDC dc, Canvas& canvas, HFONT text, const WindowOverlay& overlay, int width, int top,
               int height) {
    RECT bar{0, top, width, top + height};
    HBRUSH back = CreateSolidBrush(kStatusBack);
    FillRect(dc, &bar, back);
    DeleteObject(back);
    canvas.Pen(RGB(0xc0, 0xc0, 0xc0));
    canvas.Line({0, static_cast<double>(top)}, {static_cast<double>(width), static_cast<double>(top)});
    canvas.Text(text, RGB(0, 0, 0), 8, top + 18, TA_BASELINE | TA_LEFT,
                WideFromCp949(overlay.messages.prompt));
    canvas.Text(text, kError, 8, top + 38, TA_BASELINE | TA_LEFT, WideFromCp949(overlay.messages.error));
    if (overlay.cursorInside) {
        const std::string position =
            FixedNumber(overlay.cursor.x, 3) + ", " + FixedNumber(overlay.cursor.y, 3);
        canvas.Text(text, RGB(0x50, 0x50, 0x50), width - 8, top + 18, TA_BASELINE | TA_RIGHT,
                    WideFromAscii(position));
    }
}

}  // namespace

// The fonts' sizes are the scene's (SceneStyle.h), as the view's boxes are (WindowContent.cpp).
WindowPainter::WindowPainter()
    : text_(MakeFont(kScreenTextPixels, 0)),
      small_(MakeFont(kScreenSmallPixels, 0)),
      upward_(MakeFont(kScreenUpwardPixels, 900)) {}

WindowPainter::~WindowPainter() {
    for (HFONT font : {text_, small_, upward_}) {
        // CreateFontW returns null when it fails, so a font may be missing.
        if (font != nullptr) DeleteObject(font);
    }
}

void WindowPainter::Paint(HDC dc, int width, int height, const DrawingScene& scene, const WindowView& view,
                          const WindowOverlay& overlay) const {
    // A client height of 680 leaves 634 for the drawing. In a window lower than the bar this is 0,
    // and the bar gets what height there is.
    const int drawingHeight = std::max(height - StatusHeight(), 0);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Keeps text and the gaps of dotted and dashed pens from painting a background over what is
    // already drawn.
    SetBkMode(dc, TRANSPARENT);
    {
        // The block ends the canvas's life before Paint returns, so the caller gets its context
        // back without a pen of ours selected.
        Canvas canvas(dc, view);
        // Keeps anything drawn below the drawing area out of the status bar. SelectClipRgn works
        // with a copy, so the region itself still has to be deleted.
        HRGN clip = CreateRectRgn(0, 0, width, drawingHeight);
        SelectClipRgn(dc, clip);
        LoadedDrawing(canvas, view, scene);
        Sketches(canvas, view, scene);
        for (const ScenePlaced& placed : scene.placed) Placed(canvas, small_, placed);
        for (const SceneDimension& dimension : scene.dimensions)
            Dimension(canvas, text_, upward_, dimension, false);
        for (const SceneDimension& dimension : scene.previews)
            Dimension(canvas, text_, upward_, dimension, true);
        for (const SceneFigure& figure : scene.figures) {
            canvas.Pen(Colour(LayerColour(figure.paletteSlot, figure.drawingColour)));
            canvas.Diamond(canvas.At(figure.at), kFigureHalfDiagonal);
        }
        // The previews' origin too: before the first row is placed it shows nowhere else.
        std::set<std::pair<double, double>> origins;
        // Dimensions often share an origin; the set keeps one entry for each exact pair of
        // coordinates, so its mark and label are drawn once.
        for (const ScenePoint& origin : scene.origins) origins.insert({origin.x, origin.y});
        for (const SceneDimension& preview : scene.previews)
            origins.insert({preview.origin.x, preview.origin.y});
        for (const auto& [x, y] : origins) Origin(canvas, text_, {x, y});
        Echo(canvas, overlay, width, drawingHeight);
        if (overlay.cursorInside) {
            canvas.Text(text_, kCursorText, overlay.cursorPixel.x + kCursorTextRight,
                        overlay.cursorPixel.y + kCursorTextBelow, TA_BASELINE | TA_LEFT,
                        WideFromCp949(overlay.messages.cursorText));
        }
        // The bar lies outside the clip region and would not show if the clip were still set.
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
        StatusBar(dc, canvas, text_, overlay, width, drawingHeight, height - drawingHeight);
    }
}

}  // namespace simhost
