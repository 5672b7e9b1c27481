/*
 * Lists a registry key's values by index and appends each one, with its type and raw data bytes,
 * to the caller's vector.
 */
#include "simhost/session/RegistryValues.h"

#include <string>

namespace simhost {

LONG ReadKeyValues(HKEY key, std::vector<registry_file::ImageValue>& values) {
    std::vector<char> name(16384);  // the longest value name the registry allows, and its NUL
    std::vector<unsigned char> data(4096);
    for (DWORD index = 0;;) {
        // RegEnumValueA overwrites both lengths with what it found, so they are set to the full
        // buffer sizes again before each call, a retry included.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG read =
            RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (read == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
        if (read == ERROR_MORE_DATA && dataSize > data.size()) {
            data.resize(dataSize);
            continue;  // the same value again, with room
        }
        if (read != ERROR_SUCCESS) return read;
        values.push_back({std::string(name.data(), nameLength), type,
                          std::string(reinterpret_cast<const char*>(data.data()), dataSize)});
        // Moves on only after a value is stored; the retry above keeps the index.
        ++index;
    }
}

}  // namespace simhost
