/*
 * Writes, reads and deletes the plug-in's registry values, adding the terminating NUL of a REG_SZ
 * on the way in and dropping it on the way out.
 */
#include "tests/support/TestRegistry.h"

#include "tests/support/RawRegistry.h"

void DeletePluginKey() { DeleteTree(kPluginKeyPath); }

void SetPluginValue(const std::string& name, const std::string& text) {
    // c_str() guarantees a NUL after the text, so size() + 1 bytes take it in: "1" is stored as
    // two bytes.
    SeedValue(kPluginKeyPath, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

std::optional<std::string> PluginValue(const std::string& name) {
    const std::optional<RawValue> value = ReadRaw(kPluginKeyPath, name);
    if (!value) return std::nullopt;
    std::string text = value->bytes;
    if (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}
