// The command's layer settings and remembered input mode. None of these lets a failure
// out: a value that cannot be read gives its default, a write that fails is ignored.
#pragma once

#include <cstdint>
#include <string>

extern const std::string gSettingsSubkey;
extern int32_t gIsCurLayer;
extern std::string gLayerText;

bool LoadCommandSettings() noexcept;
// Nonzero: shape indication; 0: point indication.
int32_t LoadInputMode() noexcept;
void SaveInputMode(int32_t shapeIndication) noexcept;
