// The plug-in's process-wide state as a freshly loaded module has it, so that
// every fuzz run starts where a new ryn-host process would.
#pragma once

void ResetPluginGlobals();
