// The registry values of the layer settings, which the command's settings and the
// settings dialog both read and write under the plug-in's key.
#pragma once

// "1": the finished dimensions stay on the host's current layer.
inline constexpr char kCurLayerValueName[] = "mIsCurLayer";
inline constexpr char kCurLayerDefault[] = "1";
// The layer number, as decimal text, used when mIsCurLayer is not "1".
inline constexpr char kLayerValueName[] = "mLayer";
inline constexpr char kLayerDefault[] = "7";
