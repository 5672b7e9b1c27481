/*
 * Copies fixed-width fields out of a record's bytes and throws std::out_of_range when a field
 * would run past the end.
 */
#include "tests/support/RecordBytes.h"

#include <cstring>
#include <stdexcept>

namespace {

void CheckRange(const simhost::RecordBytes& bytes, size_t offset, size_t width) {
    // In an 8-byte record, an int32 at offset 4 just fits, while a double there would end at 12
    // and throws.
    if (offset + width > bytes.size()) throw std::out_of_range("record field beyond the record");
}

}  // namespace

double DoubleAt(const simhost::RecordBytes& bytes, size_t offset) {
    CheckRange(bytes, offset, 8);
    // Both of our targets are little-endian, as the host's records are.
    double value;
    // memcpy works at offsets that are not aligned for a double.
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

int32_t Int32At(const simhost::RecordBytes& bytes, size_t offset) {
    CheckRange(bytes, offset, 4);
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

bool ZeroBytes(const simhost::RecordBytes& bytes, size_t begin, size_t end) {
    CheckRange(bytes, begin, end - begin);
    for (size_t i = begin; i < end; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}
