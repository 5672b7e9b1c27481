/*
 * Looks up a palette colour, answering black for 7 and out-of-range indices before the table is
 * read.
 */
#include "simhost/scene/ColourIndex.h"

namespace simhost {

const char* ColourIndexRgb(int index) {
    if (index < 1 || index > 255 || index == 7) return "#000000";
    return kColourIndexRgb[index];
}

}  // namespace simhost
