// Reads the little-endian fields of compiled resource data, never past its end: every
// read answers false instead when the data is too short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LittleEndianReader {
public:
    LittleEndianReader(const unsigned char* data, std::size_t size, std::size_t at = 0)
        : data_(data), size_(size), at_(at) {}

    std::size_t At() const { return at_; }

    bool Bytes(std::size_t count, std::vector<unsigned char>& out) {
        if (!Has(count)) return false;
        out.assign(data_ + at_, data_ + at_ + count);
        at_ += count;
        return true;
    }
    bool U8(std::uint8_t& out) {
        if (!Has(1)) return false;
        out = data_[at_++];
        return true;
    }
    bool U16(std::uint16_t& out) {
        if (!Has(2)) return false;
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
    bool I16(std::int16_t& out) {
        std::uint16_t raw = 0;
        if (!U16(raw)) return false;
        out = static_cast<std::int16_t>(raw);
        return true;
    }
    // A NUL-ended UTF-16 string.
    bool String(std::u16string& out) {
        out.clear();
        for (;;) {
            std::uint16_t c = 0;
            if (!U16(c)) return false;
            if (c == 0) return true;
            out.push_back(static_cast<char16_t>(c));
        }
    }
    // A name or an ordinal: 0xFFFF then the number (text empty), or a NUL-ended
    // UTF-16 string (ordinal -1).
    bool NameOrOrdinal(int& ordinal, std::u16string& text) {
        std::uint16_t first = 0;
        if (!U16(first)) return false;
        text.clear();
        if (first == 0xFFFF) {
            std::uint16_t number = 0;
            if (!U16(number)) return false;
            ordinal = number;
            return true;
        }
        ordinal = -1;
        if (first == 0) return true;
        std::u16string rest;
        if (!String(rest)) return false;
        text.push_back(static_cast<char16_t>(first));
        text += rest;
        return true;
    }
    // Resource items start on DWORD boundaries from the data's start.
    bool AlignTo4() {
        const std::size_t aligned = (at_ + 3) & ~static_cast<std::size_t>(3);
        if (aligned > size_) return false;
        at_ = aligned;
        return true;
    }

private:
    bool Has(std::size_t count) const { return at_ <= size_ && size_ - at_ >= count; }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_;
};
