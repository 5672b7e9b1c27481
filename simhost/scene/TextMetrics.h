// How much room a label takes, for every picture that places labels: the SVG is made
// large enough for them, the row layout keeps them apart, the window and the page hit
// them. The viewer picks the font ("sans-serif"); the widths are DejaVu Sans's, Debian's
// sans-serif, which is no narrower than the other usual ones.
#pragma once

#include <string>

namespace simhost {

// The advance width of `text` at `fontSize` (the font's em), bold a little wider.
double TextWidth(const std::string& text, double fontSize, bool bold = false);

// How far the glyphs reach above and below the baseline, in em.
inline constexpr double kTextAscent = 0.93;
inline constexpr double kTextDescent = 0.24;

}  // namespace simhost
