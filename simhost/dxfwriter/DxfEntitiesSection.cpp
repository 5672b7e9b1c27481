// The DXF file's ENTITIES section: the drawing's entities, then the ordinate dimensions.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {

GroupWriter DxfDocument::Entities() {
    GroupWriter out;
    Section(out, "ENTITIES");
    DxfEntityGroups groups(out, nextHandle_);
    for (const DxfEntity& entity : content_.entities) groups.Entity(entity, modelSpace_);
    for (size_t i = 0; i < content_.dimensions.size(); ++i)
        groups.Dimension(content_.dimensions[i], DimensionBlockName(i + 1), modelSpace_);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost
