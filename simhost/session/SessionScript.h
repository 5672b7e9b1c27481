// A session script, parsed: what the runner plays against the stand-in host, line
// by line. The format is described in docs/session-format.md.
#pragma once

#include "simhost/core/HostValues.h"
#include "simhost/dialoguser/DialogAutomation.h"
#include "simhost/dxfreader/DxfDrawing.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

struct SessionStep {
    enum class Kind {
        Pick,               // x, y, ids
        Move,               // x, y
        Confirm,            //
        Event,              // code
        PickElement,        // ids.elementId, x, y
        Start,              //
        PlaceDimension,     // dimension
        PlaceElement,       //
        Sketch,             // sketch
        Drawing,            // text: the file as written; drawing once the runner has read it
        PickCentres,        // minRadius, maxRadius
        PickCorner,         // place: a corner of the drawing's extents
        PickRow,            // place: a side of them; margin (NaN: the default)
        Layer,              // number
        Fault,              // fault, number
        RegistryClear,      //
        RegistrySet,        // name, data (code page 949 text, no NUL)
        RegistrySetDword,   // name, dword
        RegistrySetBinary,  // name, data
        Dialog,             // dialog
        Note,               // text
        Undo,               //
    };
    enum class FaultKind { PreviewSegment, FinalSegment, FigureSegment, Registration, DimensionLookup };
    // Where pick-corner and pick-row pick, against the drawing's extents (DrawingPicks.h).
    enum class Place { LowerLeft, UpperLeft, LowerRight, UpperRight, Below, Above, Left, Right };

    Kind kind = Kind::Confirm;
    int line = 0;
    std::string content;  // the line as written, without comment and outer blanks
    double x = 0.0;
    double y = 0.0;
    EventIds ids;
    int number = 0;  // event code, layer, fault count
    FaultKind fault = FaultKind::PreviewSegment;
    DimensionRecord dimension{};
    Sketch sketch;
    std::string name;
    std::string data;
    uint32_t dword = 0;
    DialogAction dialog;
    std::string text;
    double minRadius = 0.0;
    double maxRadius = std::numeric_limits<double>::infinity();
    Place place = Place::LowerLeft;
    double margin = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<const dxfreader::DxfDrawing> drawing;
    std::shared_ptr<const std::string> drawingBytes;  // the file's own, for --dxf

    // Lines that reach the command through the host: they need Startup to have run.
    bool DrivesCommand() const;
};

struct SessionError {
    int line = 0;
    std::string message;
};

struct SessionScript {
    std::vector<SessionStep> steps;
    std::vector<SessionError> errors;  // the script runs only when this is empty
};

SessionScript ParseSession(std::string_view text);

// "FILE:LINE: message"
std::string FormatSessionError(const std::string& fileName, const SessionError& error);

}  // namespace simhost
