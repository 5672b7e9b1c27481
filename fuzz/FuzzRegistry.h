// The registry as the fuzz harness shapes it: odd stored values everywhere,
// and, where the registry is our stand-in, injected faults.
#pragma once

#include <string>

// Removes the plug-in's key and every injected fault.
void ResetFuzzRegistry();
// Stores text as a REG_SZ value of the plug-in's key.
void SetFuzzRegistryText(const std::string& valueName, const std::string& text);
// One of a few registry oddities (another value type, a missing key, a fault).
void InjectFuzzRegistryFault(unsigned kind, const std::string& valueName);
