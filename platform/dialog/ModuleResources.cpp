#include "platform/dialog/ModuleResources.h"

#include "platform/dialog/ResourceLookup.h"

namespace {

// Null: no scope is active, the process's module is current.
ResourceModule gCurrent = nullptr;

}  // namespace

ResourceModule CurrentResourceModule() { return gCurrent != nullptr ? gCurrent : ProcessResourceModule(); }

ModuleResourceScope::ModuleResourceScope() : previous_(gCurrent) { gCurrent = PluginResourceModule(); }

ModuleResourceScope::~ModuleResourceScope() { gCurrent = previous_; }
