// A drawing file for ryn-host (--drawing FILE, the session line "drawing FILE"): where
// it is, what the reader makes of it (read before anything runs), and how the window's
// record names it.
#pragma once

#include "simhost/dxfreader/DxfDrawing.h"
#include "simhost/session/SessionScript.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simhost {

// A session's "drawing FILE" names FILE relative to the session's folder, unless it is
// absolute ("/...", "\\...", "C:..."). Joined with '/', the same in every build.
std::string DrawingPathBeside(const std::string& sessionPath, const std::string& file);

struct DrawingFileResult {
    std::shared_ptr<const dxfreader::DxfDrawing> drawing;  // null when it cannot be used
    std::shared_ptr<const std::string> bytes;              // the file's own, with the drawing
    // When null: the reader's message ("FILE: it is a binary DXF ...", "FILE:LINE: ...")
    // or "ryn-host: cannot read the drawing FILE: REASON".
    std::string error;
    // The reader's warnings, one line each as standard error shows them
    // ("ryn-host: warning: FILE: left out: 3 HATCH").
    std::vector<std::string> warnings;
};

DrawingFileResult ReadDrawingFile(const std::string& path);

// The session as the window's record begins (its bytes `text`, parsed as `script`): with
// the drawing the run saw, named so that the record loads it from wherever the record is
// kept, by an absolute path. --drawing's (`given`) as a line of its own before the
// session, whose own drawing line (which --drawing stood for) becomes a comment; or else
// the session's drawing line with its path made absolute. Without a drawing, as it is.
std::string RecordedSession(const std::string& sessionPath, const std::string& text,
                            const SessionScript& script, const std::optional<std::string>& given);

}  // namespace simhost
