/*
 * Steps through the entries of a compiled resource file until a numeric type and id match. Type
 * and name vary in length, so a second reader takes the fixed fields from the next DWORD boundary
 * after them. The result points into the caller's bytes, which must outlive it.
 */
#include "standin/resources/ResFile.h"

#include "standin/resources/LittleEndianReader.h"

namespace {

std::size_t AlignUp4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

std::optional<ResEntry> FindResEntry(const unsigned char* file, std::size_t size, int type, int id) {
    std::size_t at = 0;
    // Rounding up can carry `at` past the end, where size - at would wrap; eight bytes left let
    // both size reads below succeed.
    while (at < size && size - at >= 8) {
        LittleEndianReader header(file, size, at);
        std::uint32_t dataSize = 0, headerSize = 0;
        header.U32(dataSize);
        header.U32(headerSize);
        int entryType = 0, entryId = 0;
        std::u16string typeName, idName;  // named entries are never ours
        if (!header.NameOrOrdinal(entryType, typeName) || !header.NameOrOrdinal(entryId, idName))
            return std::nullopt;
        LittleEndianReader fixed(file, size, AlignUp4(header.At()));
        std::uint32_t dataVersion = 0;
        std::uint16_t memoryFlags = 0, language = 0;
        if (!fixed.U32(dataVersion) || !fixed.U16(memoryFlags) || !fixed.U16(language)) return std::nullopt;
        // The names and the fixed fields lie inside the header, the data inside the file.
        if (fixed.At() - at > headerSize || headerSize > size - at || dataSize > size - at - headerSize) {
            return std::nullopt;
        }
        if (entryType == type && entryId == id) {
            return ResEntry{file + at + headerSize, dataSize, language};
        }
        // A 32-byte header with 5 data bytes at 0 puts the next entry at 40.
        at = AlignUp4(at + headerSize + dataSize);
    }
    return std::nullopt;
}
