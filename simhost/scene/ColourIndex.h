// AutoCAD's colour indices as the pictures draw them on their white page.
#pragma once

namespace simhost {

// "#rrggbb" of each index, 1 to 255, as AutoCAD's default palette has it
// (ColourIndexTable.cpp, generated).
extern const char* const kColourIndexRgb[256];

// The colour of index 1 to 255 on a white page: index 7, white on a dark screen, is
// black there, as CAD programs print it. Others outside 1..255 as 7.
const char* ColourIndexRgb(int index);

}  // namespace simhost
