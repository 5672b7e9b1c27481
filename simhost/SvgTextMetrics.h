// How much room a label of the SVG picture takes, so that the picture can be made
// large enough for every label. The viewer picks the font ("sans-serif"); the widths
// are DejaVu Sans's, Debian's sans-serif, which is no narrower than the other usual
// ones.
#pragma once

#include <string>

namespace simhost {

// The advance width of `text` at `fontSize` (the font's em), bold a little wider.
double SvgTextWidth(const std::string& text, double fontSize, bool bold = false);

// How far the glyphs reach above and below the baseline, in em.
inline constexpr double kSvgTextAscent = 0.93;
inline constexpr double kSvgTextDescent = 0.24;

}  // namespace simhost
