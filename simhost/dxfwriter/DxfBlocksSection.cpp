// The DXF file's BLOCKS section: model and paper space, and each dimension's block of its own.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {

GroupWriter DxfDocument::Blocks() {
    GroupWriter out;
    Section(out, "BLOCKS");
    DxfEntityGroups groups(out, nextHandle_);
    groups.Block(modelSpace_, "*Model_Space", false, false, {});
    groups.Block(paperSpace_, "*Paper_Space", false, true, {});
    for (size_t i = 0; i < content_.dimensions.size(); ++i)
        groups.Block(dimensionBlocks_[i], DimensionBlockName(i + 1), true, false,
                     content_.dimensions[i].block);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost
