// A drawing file for ryn-host (--drawing FILE, the session line "drawing FILE"): where
// it is and what the reader makes of it, read before anything runs.
#pragma once

#include "simhost/drawing/Drawing.h"

#include <memory>
#include <string>
#include <vector>

namespace simhost {

// A session's "drawing FILE" names FILE relative to the session's folder, unless it is
// absolute ("/...", "\\...", "C:..."). Joined with '/', the same in every build.
std::string DrawingPathBeside(const std::string& sessionPath, const std::string& file);

struct DrawingFileResult {
    std::shared_ptr<const drawing::Drawing> drawing;  // null when it cannot be used
    // When null: the reader's message ("FILE: it is a binary DXF ...", "FILE:LINE: ...")
    // or "ryn-host: cannot read the drawing FILE: REASON".
    std::string error;
    // The reader's warnings, one line each as standard error shows them
    // ("ryn-host: warning: FILE: left out: 3 HATCH").
    std::vector<std::string> warnings;
};

DrawingFileResult ReadDrawingFile(const std::string& path);

}  // namespace simhost
