// Reading a compiled resource file (.res, as windres -O res writes it): a row of
// entries, each a header (sizes, type, name, language) and its data, DWORD aligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

struct ResEntry {
    const unsigned char* data;  // inside the file's bytes
    std::size_t size;
    std::uint16_t language;
};

// The first entry of numeric type and numeric id; nothing when there is none or the
// file is malformed before it is reached.
std::optional<ResEntry> FindResEntry(const unsigned char* file, std::size_t size, int type, int id);
