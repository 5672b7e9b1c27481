/*
 * Writes, clears and lists the values of one registry key under HKEY_CURRENT_USER. The setters
 * encode their data as bytes and go through SetValue, which opens and closes the key on each call.
 * DumpPluginKey reads the values back, sorts them and has Describe turn them into text lines.
 */
#include "simhost/session/PluginKey.h"

#include "platform/Registry.h"
#include "simhost/core/Cp949Text.h"
#include "simhost/numbers/NumberText.h"
#include "simhost/session/RegistryValues.h"

#include <algorithm>
#include <cctype>

namespace simhost {
namespace {

bool SetValue(const std::string& name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    // Opens the key if it exists and creates it otherwise, so a setter also works right after
    // ClearPluginKey.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPluginKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG set = RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<DWORD>(bytes.size()));
    // The result of the write is held in a variable so that the key is closed on failure too.
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

using Value = registry_file::ImageValue;

std::string Lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 0x7F can be as plain char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string HexBytes(const std::string& data) {
    if (data.empty()) return "(no bytes)";
    std::string out;
    for (const char c : data) {
        if (!out.empty()) out += ' ';
        out += numbers::HexByte(static_cast<unsigned char>(c));
    }
    return out;
}

// Drops one final NUL at most, so further ones still show up in the dump. Data stored without a
// terminator is kept whole.
std::string WithoutTerminator(const std::string& data) {
    return !data.empty() && data.back() == '\0' ? data.substr(0, data.size() - 1) : data;
}

std::string Describe(const Value& value) {
    switch (value.type) {
        case REG_SZ:
            return "REG_SZ " + QuoteCp949(WithoutTerminator(value.data));
        case REG_EXPAND_SZ:
            return "REG_EXPAND_SZ " + QuoteCp949(WithoutTerminator(value.data));
        case REG_MULTI_SZ:
            return "REG_MULTI_SZ " + QuoteCp949(value.data);
        case REG_DWORD:
            // The bytes are read from last to first because the lowest comes first: 2C 01 00 00
            // gives 1 * 256 + 44 = 300. Data of another length is shown as raw bytes.
            if (value.data.size() == 4) {
                uint32_t number = 0;
                for (int i = 3; i >= 0; --i)
                    number = number * 256 + static_cast<unsigned char>(value.data[i]);
                return "REG_DWORD " + std::to_string(number) + " (0x" + numbers::Hex(number) + ")";
            }
            return "REG_DWORD of " + std::to_string(value.data.size()) + " bytes " + HexBytes(value.data);
        case REG_BINARY:
            return "REG_BINARY " + HexBytes(value.data);
        default:
            return "type " + std::to_string(value.type) + " " + HexBytes(value.data);
    }
}

}  // namespace

bool ClearPluginKey() {
    const LONG deleted = RegDeleteTreeA(HKEY_CURRENT_USER, kPluginKeyPath);
    // A key that was not there is as good as deleted, so this can be called on a fresh registry.
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

bool SetPluginText(const std::string& name, const std::string& text) {
    // The size passed for a REG_SZ value has to include the terminating NUL, so it is made part of
    // the bytes.
    return SetValue(name, REG_SZ, text + std::string(1, '\0'));
}

bool SetPluginDword(const std::string& name, uint32_t value) {
    std::string bytes(4, '\0');
    // Lowest byte first, the order in which Describe reads them back.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return SetValue(name, REG_DWORD, bytes);
}

bool SetPluginBinary(const std::string& name, const std::string& bytes) {
    return SetValue(name, REG_BINARY, bytes);
}

std::vector<std::string> DumpPluginKey() {
    const std::string head = std::string("registry: HKCU\\") + kPluginKeyPath;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPluginKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return {head + " does not exist"};
    }
    std::vector<Value> values;
    // A failed read does not end the dump: the values gathered so far are listed, and a last line
    // says that some are lacking.
    const bool complete = ReadKeyValues(key, values) == ERROR_SUCCESS;
    RegCloseKey(key);
    // Wine lists values by name, Windows in creation order: sort for one journal.
    std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) {
        const std::string la = Lower(a.name);
        const std::string lb = Lower(b.name);
        // Names that differ only in case are ordered by their exact bytes, so their order does not
        // depend on how they were listed.
        return la != lb ? la < lb : a.name < b.name;
    });
    std::vector<std::string> lines = {head + (values.empty() ? " has no values" : "")};
    for (const Value& value : values) lines.push_back("registry: " + value.name + " = " + Describe(value));
    if (!complete) lines.push_back("registry: the values could not all be read");
    return lines;
}

}  // namespace simhost
