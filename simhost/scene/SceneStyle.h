// How every picture draws what the scene holds: the sizes of the marks, ticks, labels,
// the origin's cross and the figures, and the colours of what is not coloured by its
// layer. Sizes are picture units: the SVG's pixels and a screen's pixels alike, and in
// the DXF 1 / scale drawing units (Scene.h, ViewOf). A screen draws its lines one pixel
// wide; the widths here are the SVG's. The SVG writer, the DXF writer, the window and the
// page (through the module's scene JSON) take their sizes and colours from here only.
#pragma once

namespace simhost {

// A colour as "#rrggbb" for the SVG and the screens, with the AutoCAD colour index the
// DXF gives it.
struct StyleColour {
    const char* rgb;
    int colourIndex;
};

// --- a dimension ---
// The dot on the measured point.
inline constexpr double kMeasuredDotRadius = 2.5;
// The tick across the leader where the label stands: this far each way.
inline constexpr double kTickHalf = 4.0;
inline constexpr double kDimensionLineWidth = 1.2;
// A preview's lines (only screens show them) and another angle's line from its origin
// are dotted: dashes and gaps this long.
inline constexpr double kDotted = 2.0;

// Where a dimension's value label sits: its baseline starts this far beyond the row end,
// away from the measured point, and lies this far beside the leader (an X label's glyphs
// stand over the leader, a Y label's baseline is below it). Another angle's label starts
// this far right of and above its measured point.
inline constexpr double kLabelBeyondRow = 6.0;
inline constexpr double kLabelBesideLeader = 4.0;

// --- fonts ---
// The SVG's value labels and "origin"; the DXF writes the value this tall, the
// capitals of that font.
inline constexpr double kValueFontSize = 11.0;
inline constexpr double kValueCapitalHeight = 8.0;
// The screens' fonts, by their em in pixels: prompts, the cursor text, horizontal values
// and "origin"; X dimensions' values, reading upwards; the ids of dimensions placed
// beforehand.
inline constexpr int kScreenTextPixels = 13;
inline constexpr int kScreenUpwardPixels = 12;
inline constexpr int kScreenSmallPixels = 11;

// --- a dimension placed beforehand: drawn lightly ---
inline constexpr StyleColour kPlacedColour{"#b0b0b0", 9};
inline constexpr char kPlacedIdColour[] = "#a0a0a0";
inline constexpr double kPlacedMarkRadius = 3.0;  // a circle on each of its points
inline constexpr double kPlacedLineWidth = 1.0;
inline constexpr double kPlacedDash = 5.0;  // its line dashed: dash, then gap
inline constexpr double kPlacedGap = 3.0;
// Its id is centred this far above the middle of its line; the SVG's font is this size,
// a screen's kScreenSmallPixels.
inline constexpr double kPlacedIdAbove = 5.0;
inline constexpr double kPlacedIdFontSize = 10.0;

// --- a figure: a square of this side turned by 45 degrees, in its layer's colour ---
inline constexpr double kFigureSide = 10.0;
inline constexpr double kFigureHalfDiagonal = 7.0710678118654755;  // kFigureSide / sqrt(2)
inline constexpr double kFigureLineWidth = 1.5;

// --- an origin: a circle, a cross through it and the word below right of it ---
inline constexpr StyleColour kOriginColour{"#000000", 7};  // black on white, white on black
inline constexpr double kOriginRadius = 6.0;
inline constexpr double kOriginCrossHalf = 10.0;  // each arm this far each way
inline constexpr double kOriginLineWidth = 1.2;
inline constexpr char kOriginText[] = "origin";
inline constexpr double kOriginTextRight = 8.0;  // its baseline's start from the origin
inline constexpr double kOriginTextBelow = 16.0;

// --- the session's sketch: thin and grey, so the dimensions stand out on top of it ---
inline constexpr StyleColour kSketchColour{"#999999", 8};
inline constexpr double kSketchLineWidth = 0.8;

// --- the loaded drawing's entities, in their own colours ---
inline constexpr double kPointMarkRadius = 1.5;  // a POINT: a dot
// A screen leaves out a text of the drawing smaller than this, too small to read, or
// larger, absurd (pixels of its height).
inline constexpr double kSmallestTextPixels = 1.0;
inline constexpr double kLargestTextPixels = 4000.0;

// --- what only a screen shows ---
inline constexpr char kEchoColour[] = "#606060";  // dotted, as a preview
inline constexpr char kCursorTextColour[] = "#202020";
inline constexpr double kCursorTextRight = 14.0;  // its baseline's start from the cursor
inline constexpr double kCursorTextBelow = 26.0;

}  // namespace simhost
