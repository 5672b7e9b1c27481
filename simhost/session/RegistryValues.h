// A key's values as the registry lists them, through the registry seam (the real
// registry on Windows, the stand-in elsewhere).
#pragma once

#include "platform/Registry.h"
#include "standin/registry/RegistryImage.h"

#include <vector>

namespace simhost {

// Appends every value of `key` in the order the registry lists them, whatever the length
// of a name or of the data. ERROR_SUCCESS, or the listing's first other answer (the
// values before it are appended all the same).
LONG ReadKeyValues(HKEY key, std::vector<registry_file::ImageValue>& values);

}  // namespace simhost
