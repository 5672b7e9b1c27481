// What a drawing read from a file holds, in one line for the journal: its entities
// counted by kind and its layers. (What the reader left out goes to standard error.)
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"

#include <string>

namespace simhost {

// "12 entities (4 lines, 8 circles) on 3 layers": kinds in a fixed order, only those
// it has.
std::string DrawingSummary(const dxfreader::DxfDrawing& drawing);

}  // namespace simhost
