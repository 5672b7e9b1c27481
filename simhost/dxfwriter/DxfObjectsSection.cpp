// The DXF file's OBJECTS section: the dictionaries every R2000 reader expects.
#include "simhost/dxfwriter/DxfDocument.h"

namespace simhost {

// Writes the head only; the caller adds the entries, each a name under 3 and a handle under 350.
void DxfDocument::Dictionary(GroupWriter& out, const char* type, uint64_t handle, uint64_t owner) {
    out.Text(0, type);
    out.Handle(5, handle);
    out.Handle(330, owner);
    out.Text(100, "AcDbDictionary");
    out.Integer(281, 1);
}

GroupWriter DxfDocument::Objects() const {
    GroupWriter out;
    Section(out, "OBJECTS");
    // The root has no owner and must be the first object, because readers take the first one as
    // the root dictionary.
    Dictionary(out, "DICTIONARY", rootDictionary_, 0);
    out.Text(3, "ACAD_GROUP");
    out.Handle(350, groupDictionary_);
    out.Text(3, "ACAD_PLOTSTYLENAME");
    out.Handle(350, plotStyles_);

    Dictionary(out, "DICTIONARY", groupDictionary_, rootDictionary_);

    Dictionary(out, "ACDBDICTIONARYWDFLT", plotStyles_, rootDictionary_);
    out.Text(3, "Normal");
    out.Handle(350, normalPlotStyle_);
    out.Text(100, "AcDbDictionaryWithDefault");
    // The default entry, used for a name the dictionary does not hold.
    out.Handle(340, normalPlotStyle_);

    // LayerTable puts this object's handle into every layer, so without it those references would
    // lead nowhere.
    out.Text(0, "ACDBPLACEHOLDER");
    out.Handle(5, normalPlotStyle_);
    out.Handle(330, plotStyles_);
    out.Text(0, "ENDSEC");
    return out;
}

}  // namespace simhost
