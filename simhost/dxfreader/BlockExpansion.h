// The drawing of a Source: the model space in file order, each INSERT replaced by its
// block's entities placed by its point, scales, rotation, array and the block's base
// point, nested up to the depth limit. Entities of a block on layer 0 take the insert's
// layer, colours by block the insert's colour, by layer their layer's. A block that
// inserts itself, nesting beyond the limit or more than the limit of items is a fault
// (DxfError); an insert of an undefined block or an external reference gives a warning.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/dxfreader/DxfSource.h"
#include "simhost/dxfreader/ReadLimits.h"

#include <string>

namespace dxfreader {

void ExpandSource(const Source& source, const ReadLimits& limits, const std::string& fileName,
                  DxfDrawing& out);

}  // namespace dxfreader
