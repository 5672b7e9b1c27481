// The DXF file of what the host holds: with a drawing loaded from a file, that file with
// the command's new entities merged into it; else the host's own drawing as the writer
// makes it, byte for byte what it was before merging existed.
#pragma once

#include "simhost/core/SimHost.h"

#include <string>

namespace simhost {

struct HostDxfFile {
    std::string text;
    // Why the loaded file cannot take the new entities ("it has no BLOCKS section"); then
    // there is nothing to write.
    std::string refusal;
};

HostDxfFile HostDxf(const SimHost& host);

}  // namespace simhost
