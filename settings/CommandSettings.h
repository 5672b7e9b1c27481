// The command's layer settings and remembered input mode.
#pragma once

#include <cstdint>
#include <string>

extern const std::string gSettingsSubkey;
extern int32_t gIsCurLayer;
extern std::string gLayerText;

bool LoadCommandSettings();
// Nonzero: shape indication; 0: point indication.
int32_t LoadInputMode();
void SaveInputMode(int32_t shapeIndication);
