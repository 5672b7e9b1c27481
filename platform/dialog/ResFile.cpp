/*
 * Searches a compiled resource file in memory for the entry with a given numeric type and id.
 * FindResEntry steps from entry to entry: one Reader takes the sizes, type and name, and a second
 * takes the fixed fields after alignment. The result points into the caller's buffer, so that
 * buffer must outlive its use.
 */
#include "platform/dialog/ResFile.h"

namespace {

class Reader {
public:
    Reader(const unsigned char* data, std::size_t size, std::size_t at) : data_(data), size_(size), at_(at) {}

    bool U16(std::uint16_t& out) {
        // AlignUp4 can place the start beyond the end of the file, so this is tested before the
        // subtraction could wrap.
        if (at_ > size_ || size_ - at_ < 2) return false;
        out = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t& out) {
        std::uint16_t low = 0, high = 0;
        if (!U16(low) || !U16(high)) return false;
        out = low | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    // A name or an ordinal: 0xFFFF then the number, or a NUL-ended UTF-16 string.
    bool NameOrOrdinal(int& ordinal) {
        std::uint16_t first = 0;
        if (!U16(first)) return false;
        if (first == 0xFFFF) {
            std::uint16_t number = 0;
            if (!U16(number)) return false;
            ordinal = number;
            return true;
        }
        // A text name is skipped and reported as -1, so a search for a non-negative number passes
        // it by.
        ordinal = -1;
        for (std::uint16_t c = first; c != 0;) {
            if (!U16(c)) return false;
        }
        return true;
    }
    std::size_t At() const { return at_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_;
};

std::size_t AlignUp4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

std::optional<ResEntry> FindResEntry(const unsigned char* file, std::size_t size, int type, int id) {
    std::size_t at = 0;
    // At least 8 bytes must remain for the two sizes, so their reads below cannot fail.
    while (at < size && size - at >= 8) {
        Reader header(file, size, at);
        std::uint32_t dataSize = 0, headerSize = 0;
        header.U32(dataSize);
        header.U32(headerSize);
        int entryType = 0, entryId = 0;
        if (!header.NameOrOrdinal(entryType) || !header.NameOrOrdinal(entryId)) return std::nullopt;
        Reader fixed(file, size, AlignUp4(header.At()));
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
        // dataSize leaves out the padding: an entry at 0 with a 32-byte header and 5 data bytes
        // ends at 37, and the next starts at 40. The check above rules out a headerSize of 0, so
        // the search moves on.
        at = AlignUp4(at + headerSize + dataSize);
    }
    return std::nullopt;
}
