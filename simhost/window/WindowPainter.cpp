#include "simhost/window/WindowPainter.h"

#include "simhost/core/Win32Text.h"
#include "simhost/person/WindowContent.h"
#include "simhost/scene/ColourIndex.h"
#include "simhost/scene/LayerPalette.h"
#include "standin/codepage/Unicode.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace simhost {

namespace {

std::wstring WideFromAscii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

COLORREF Colour(const char* hex) {
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    const auto byte = [&](int at) { return static_cast<BYTE>(digit(hex[at]) * 16 + digit(hex[at + 1])); };
    return RGB(byte(1), byte(3), byte(5));
}

const COLORREF kSketch = RGB(0x99, 0x99, 0x99);
const COLORREF kPlaced = RGB(0xb0, 0xb0, 0xb0);
const COLORREF kPlacedText = RGB(0xa0, 0xa0, 0xa0);
const COLORREF kEcho = RGB(0x60, 0x60, 0x60);
const COLORREF kStatusBack = RGB(0xf0, 0xf0, 0xf0);
const COLORREF kError = RGB(0xc0, 0x00, 0x00);

// The font that has Hangul: the Wine prefixes replace MS Shell Dlg with NanumGothic, a
// Korean Windows with its own Korean dialog font.
HFONT MakeFont(int pixels, int tenthsOfDegrees) {
    return CreateFontW(-pixels, 0, tenthsOfDegrees, tenthsOfDegrees, FW_NORMAL, FALSE, FALSE, FALSE,
                       HANGUL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

// GDI takes 32-bit coordinates; a point far outside the window is drawn at the edge of
// that range, and one that is not finite not at all.
constexpr double kFarPixel = 1e7;
bool Finite(const PixelPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
int Pixel(double value) { return static_cast<int>(std::lround(std::clamp(value, -kFarPixel, kFarPixel))); }

class Canvas {
public:
    Canvas(HDC dc, const WindowView& view) : dc_(dc), view_(view) {}

    PixelPoint At(const ScenePoint& point) const { return view_.ToPixels(point.x, point.y); }
    PixelPoint At(double x, double y) const { return view_.ToPixels(x, y); }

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
        HBRUSH brush = filled ? CreateSolidBrush(colour) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        HGDIOBJ old = SelectObject(dc_, brush);
        const double r = std::min(radius, kFarPixel);
        Ellipse(dc_, Pixel(centre.x - r), Pixel(centre.y - r), Pixel(centre.x + r) + 1,
                Pixel(centre.y + r) + 1);
        SelectObject(dc_, old);
        if (filled) DeleteObject(brush);
    }
    void Polyline(const std::vector<ScenePoint>& points) {
        for (size_t i = 1; i < points.size(); ++i) Line(At(points[i - 1]), At(points[i]));
    }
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
    void Text(HFONT font, COLORREF colour, double x, double y, UINT align, const std::wstring& text) {
        if (!std::isfinite(x) || !std::isfinite(y) || text.empty()) return;
        HGDIOBJ old = SelectObject(dc_, font);
        SetTextColor(dc_, colour);
        SetTextAlign(dc_, align);
        TextOutW(dc_, Pixel(x), Pixel(y), text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc_, old);
    }
    ~Canvas() { DeleteObject(SelectObject(dc_, GetStockObject(BLACK_PEN))); }

private:
    HDC dc_;
    const WindowView& view_;
};

// As the SVG places it: beyond the row end, away from the measured point, beside the leader.
void DimensionLabel(Canvas& canvas, HFONT text, HFONT upward, COLORREF colour,
                    const SceneDimension& dimension) {
    const std::wstring value = WideFromAscii(dimension.valueText);
    const double beyond = dimension.labelRunsPositive ? kLabelBeyondRow : -kLabelBeyondRow;
    const UINT align = TA_BASELINE | (dimension.labelRunsPositive ? TA_LEFT : TA_RIGHT);
    const PixelPoint end = canvas.At(dimension.labelAt);
    if (dimension.axis == DimensionAxis::X) {
        canvas.Text(upward, colour, end.x + kLabelBesideLeader, end.y - beyond, align, value);
    } else if (dimension.axis == DimensionAxis::Y) {
        canvas.Text(text, colour, end.x + beyond, end.y + kLabelBesideLeader, align, value);
    } else {
        const PixelPoint measured = canvas.At(dimension.measured);
        canvas.Text(text, colour, measured.x + kLabelBeyondRow, measured.y - kLabelBeyondRow,
                    TA_BASELINE | TA_LEFT, value);
    }
}

void Dimension(Canvas& canvas, HFONT text, HFONT upward, const SceneDimension& dimension, bool preview) {
    const COLORREF colour = Colour(LayerColour(dimension.paletteSlot, dimension.drawingColour));
    const PixelPoint measured = canvas.At(dimension.measured);
    const PixelPoint end = canvas.At(dimension.labelAt);
    // A preview is dotted: it is gone at the next event.
    canvas.Pen(colour, preview ? PS_DOT : PS_SOLID);
    canvas.Circle(measured, 2.5, true, colour);
    for (size_t i = 1; i < dimension.leader.size(); ++i)
        canvas.Line(canvas.At(dimension.leader[i - 1]), canvas.At(dimension.leader[i]));
    if (dimension.axis == DimensionAxis::X) {
        canvas.Line({end.x - 4, end.y}, {end.x + 5, end.y});
    } else if (dimension.axis == DimensionAxis::Y) {
        canvas.Line({end.x, end.y - 4}, {end.x, end.y + 5});
    } else {
        canvas.Pen(colour, PS_DOT);
        canvas.Line(canvas.At(dimension.origin), measured);
    }
    DimensionLabel(canvas, text, upward, colour, dimension);
}

void Sketches(Canvas& canvas, const WindowView& view, const DrawingScene& scene) {
    canvas.Pen(kSketch);
    for (const Sketch& sketch : scene.sketches) {
        if (sketch.kind == Sketch::Kind::Circle) {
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

    void operator()(const dxfreader::Line& line) const {
        canvas.Line(canvas.At(line.from.x, line.from.y), canvas.At(line.to.x, line.to.y));
    }
    void operator()(const dxfreader::Circle& circle) const {
        canvas.Circle(canvas.At(circle.centre.x, circle.centre.y), circle.radius * view.Scale(), false,
                      colour);
    }
    void operator()(const dxfreader::Arc&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::Ellipse&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::Polyline&) const { canvas.Polyline(entity.path); }
    void operator()(const dxfreader::PointMark& point) const {
        canvas.Circle(canvas.At(point.at.x, point.at.y), 1.5, true, colour);
    }
    void operator()(const dxfreader::Text& text) const {
        const double pixels = text.height * view.Scale();
        if (!(pixels >= 1.0 && pixels <= 4000.0)) return;  // too small to read, or absurd
        const std::u16string wide = codepage::Utf16FromUtf8(text.text, u'\uFFFD');
        HFONT font = MakeFont(static_cast<int>(std::lround(pixels)),
                              static_cast<int>(std::lround(text.rotationDegrees * 10.0)));
        const PixelPoint at = canvas.At(text.at.x, text.at.y);
        canvas.Text(font, colour, at.x, at.y, TA_BASELINE | TA_LEFT, std::wstring(wide.begin(), wide.end()));
        DeleteObject(font);
    }
};

void LoadedDrawing(Canvas& canvas, const WindowView& view, const DrawingScene& scene) {
    for (const SceneDrawingEntity& entity : scene.drawing) {
        const COLORREF colour = Colour(ColourIndexRgb(entity.colour));
        canvas.Pen(colour);
        std::visit(DrawingEntity{canvas, view, entity, colour}, entity.shape);
    }
}

void Placed(Canvas& canvas, HFONT small, const ScenePlaced& placed) {
    const PixelPoint a = canvas.At(placed.ref1);
    const PixelPoint b = canvas.At(placed.ref2);
    canvas.Pen(kPlaced, PS_DASH);
    canvas.Line(a, b);
    canvas.Pen(kPlaced);
    canvas.Circle(a, 3, false, kPlaced);
    canvas.Circle(b, 3, false, kPlaced);
    canvas.Text(small, kPlacedText, (a.x + b.x) / 2, (a.y + b.y) / 2 - 5, TA_BASELINE | TA_CENTER,
                std::to_wstring(placed.elementId));
}

void Origin(Canvas& canvas, HFONT text, const ScenePoint& origin) {
    const PixelPoint at = canvas.At(origin);
    canvas.Pen(RGB(0, 0, 0));
    canvas.Circle(at, 6, false, RGB(0, 0, 0));
    canvas.Line({at.x - 10, at.y}, {at.x + 11, at.y});
    canvas.Line({at.x, at.y - 10}, {at.x, at.y + 11});
    canvas.Text(text, RGB(0, 0, 0), at.x + 8, at.y + 16, TA_BASELINE | TA_LEFT, L"origin");
}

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

// The fonts' sizes, and where the marks and texts reach, are the view's too (WindowContent.cpp).
WindowPainter::WindowPainter()
    : text_(MakeFont(kWindowTextPixels, 0)),
      small_(MakeFont(kWindowSmallPixels, 0)),
      upward_(MakeFont(kWindowUpwardPixels, 900)) {}

WindowPainter::~WindowPainter() {
    for (HFONT font : {text_, small_, upward_}) {
        if (font != nullptr) DeleteObject(font);
    }
}

void WindowPainter::Paint(HDC dc, int width, int height, const DrawingScene& scene, const WindowView& view,
                          const WindowOverlay& overlay) const {
    const int drawingHeight = std::max(height - StatusHeight(), 0);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    {
        Canvas canvas(dc, view);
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
            canvas.Diamond(canvas.At(figure.at), 7);
        }
        // The previews' origin too: before the first row is placed it shows nowhere else.
        std::set<std::pair<double, double>> origins;
        for (const ScenePoint& origin : scene.origins) origins.insert({origin.x, origin.y});
        for (const SceneDimension& preview : scene.previews)
            origins.insert({preview.origin.x, preview.origin.y});
        for (const auto& [x, y] : origins) Origin(canvas, text_, {x, y});
        Echo(canvas, overlay, width, drawingHeight);
        if (overlay.cursorInside) {
            canvas.Text(text_, RGB(0x20, 0x20, 0x20), overlay.cursorPixel.x + 14, overlay.cursorPixel.y + 26,
                        TA_BASELINE | TA_LEFT, WideFromCp949(overlay.messages.cursorText));
        }
        SelectClipRgn(dc, nullptr);
        DeleteObject(clip);
        StatusBar(dc, canvas, text_, overlay, width, drawingHeight, height - drawingHeight);
    }
}

}  // namespace simhost
