// Why a text is no registry file, for the file's reader and the stand-in that loads it.
#pragma once

#include <string>

namespace registry_standin {

// Its line (1 is the first) and what is wrong.
struct FileError {
    int line = 0;
    std::string message;
};

}  // namespace registry_standin
