// Our ASCII DXF reader (releases R12 to R2018): the model space and the blocks it
// inserts, as a DxfDrawing (simhost/dxfreader/DxfDrawing.h). It reads every 2D entity a
// part drawing holds (EntityParser.h: curves, splines, hatches, solids, flat faces, texts,
// attributes, inserts, dimensions, tables, leaders, image frames); what is no 2D drawing
// content (3D solids, proxies) is left out and counted by type. A binary DXF, a DWG or a
// file that is no DXF is refused saying which; a broken file gives "FILE:LINE: what is
// wrong". Either way no drawing comes back: nothing half-read.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/dxfreader/ReadLimits.h"

#include <string>
#include <string_view>

namespace dxfreader {

enum class ReadStatus {
    Read,
    NotAsciiDxf,  // a binary DXF, a DWG, or no DXF at all
    Broken,       // a DXF with a fault, or beyond the limits
    Unreadable,   // the file could not be opened or read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Read;
    std::string message;  // what went wrong, when not read
    DxfDrawing drawing;   // only when read
};

// `fileName` names the file in the messages.
ReadResult ReadDxf(std::string_view bytes, const std::string& fileName, const ReadLimits& limits = {});
ReadResult ReadDxfFile(const std::string& path, const ReadLimits& limits = {});

// The warnings of a drawing as the lines a program shows: the skipped entities counted
// by type on one line ("left out: 384 HATCH, 19 SPLINE"), then the others.
std::vector<std::string> WarningLines(const DxfDrawing& drawing);

}  // namespace dxfreader
