// Platform side of ModuleResources: the process's own module, and (headless) the
// resources a module carries.
#pragma once

#include "platform/dialog/ModuleResources.h"

#include <cstddef>
#include <optional>
#include <vector>

// The main program's module: the default when no scope is active.
ResourceModule ProcessResourceModule();

inline constexpr int kResourceTypeDialog = 5;  // RT_DIALOG

// The bytes of resource (type, id) of the module, any language; nothing when it has none.
std::optional<std::vector<unsigned char>> FindModuleResource(ResourceModule module, int type, int id);
