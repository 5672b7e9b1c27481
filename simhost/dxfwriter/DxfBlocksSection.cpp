// The DXF file's BLOCKS section: model and paper space, and each dimension's block of its own.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {

void DxfDocument::Block(GroupWriter& out, uint32_t record, const std::string& name, bool anonymous,
                        bool paper, const std::vector<DxfEntity>& entities) {
    out.Text(0, "BLOCK");
    out.Handle(5, NewHandle());
    out.Handle(330, record);
    out.Text(100, "AcDbEntity");
    if (paper) out.Integer(67, 1);
    out.Text(8, "0");
    out.Text(100, "AcDbBlockBegin");
    out.Text(2, name);
    out.Integer(70, anonymous ? 1 : 0);
    out.Point(10, 0.0, 0.0);
    out.Text(3, name);
    out.Text(1, "");
    for (const DxfEntity& entity : entities) WriteEntity(out, entity, record);
    out.Text(0, "ENDBLK");
    out.Handle(5, NewHandle());
    out.Handle(330, record);
    out.Text(100, "AcDbEntity");
    if (paper) out.Integer(67, 1);
    out.Text(8, "0");
    out.Text(100, "AcDbBlockEnd");
}

GroupWriter DxfDocument::Blocks() {
    GroupWriter out;
    Section(out, "BLOCKS");
    Block(out, modelSpace_, "*Model_Space", false, false, {});
    Block(out, paperSpace_, "*Paper_Space", false, true, {});
    for (size_t i = 0; i < content_.dimensions.size(); ++i)
        Block(out, dimensionBlocks_[i], DimensionBlockName(i), true, false, content_.dimensions[i].block);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost
