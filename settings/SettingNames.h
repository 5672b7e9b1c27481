// The plug-in's key below HKEY_CURRENT_USER\SOFTWARE\Verdanel\RYN (kSettingsKeyPrefix)
// and the values it keeps there, which the command's settings, the settings dialog and
// the fuzzers all name from here.
#pragma once

inline constexpr char kSettingsSubkey[] = "OrdinateMarker";

// "1": the finished dimensions stay on the host's current layer.
inline constexpr char kCurLayerValueName[] = "mIsCurLayer";
inline constexpr char kCurLayerDefault[] = "1";
// The layer number, as decimal text, used when mIsCurLayer is not "1".
inline constexpr char kLayerValueName[] = "mLayer";
inline constexpr char kLayerDefault[] = "7";
// The input mode the command used last: nonzero for shape indication.
inline constexpr char kInputModeValueName[] = "CursorTypeMsg";
inline constexpr char kInputModeDefault[] = "0";
