// Reads fuzz bytes as small numbers; past the end every read answers 0.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return position_ >= size_; }
    uint8_t Byte() { return AtEnd() ? 0 : data_[position_++]; }
    // A number below `limit` (which must be above 0).
    unsigned Below(unsigned limit) { return Byte() % limit; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
