// The raw bytes of a record a call passed, kept inside the call: no allocation for
// each of the many calls a fuzzer's run makes. The largest record, DimensionRecord,
// has 160 bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace simhost {

class RecordBytes {
public:
    static constexpr std::size_t kCapacity = 160;

    RecordBytes() = default;
    template <typename Record>
    explicit RecordBytes(const Record& record) : size_(sizeof record) {
        static_assert(std::is_trivially_copyable_v<Record> && sizeof record <= kCapacity);
        std::memcpy(bytes_.data(), &record, sizeof record);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const unsigned char* data() const { return bytes_.data(); }
    const unsigned char* begin() const { return bytes_.data(); }
    const unsigned char* end() const { return bytes_.data() + size_; }
    unsigned char operator[](std::size_t index) const { return bytes_[index]; }

    bool operator==(const RecordBytes& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator!=(const RecordBytes& other) const { return !(*this == other); }

private:
    std::array<unsigned char, kCapacity> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace simhost
