#include "settings/CommandSettings.h"

#include "settings/DecimalText.h"
#include "settings/SettingsStore.h"

const std::string gSettingsSubkey = "OrdinateMarker";
int32_t gIsCurLayer = 0;
std::string gLayerText;

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return i == a.size() && b[i] == '\0';
}

// The value as stored, or its default, which is then written back (a
// failed write-back is ignored: the default still holds in memory).
std::string ReadOrDefault(const char* valueName, const char* defaultText) {
    try {
        std::string text;
        if (ReadSetting(BuildSettingsKey(gSettingsSubkey), valueName, text) != 0) {
            text = defaultText;
            WriteSetting(gSettingsSubkey, valueName, defaultText);
        }
        return text;
    } catch (...) {
        return defaultText;
    }
}

}  // namespace

bool LoadCommandSettings() {
    int32_t isCurLayer = 1;
    try {
        isCurLayer = EqualsNoCase(ReadOrDefault("mIsCurLayer", "1"), "1") ? 1 : 0;
    } catch (...) {
    }
    gIsCurLayer = isCurLayer;
    try {
        gLayerText = ReadOrDefault("mLayer", "7");
    } catch (...) {
        try {
            gLayerText.assign(1, '7');  // fits the string's own small buffer: no allocation
        } catch (...) {
        }
    }
    return true;
}

int32_t LoadInputMode() {
    try {
        return DecimalTextToInt(ReadOrDefault("CursorTypeMsg", "0"));
    } catch (...) {
        return 0;
    }
}

void SaveInputMode(int32_t shapeIndication) {
    try {
        WriteSetting(gSettingsSubkey, "CursorTypeMsg", shapeIndication != 0 ? "1" : "0");
    } catch (...) {
    }
}
