// Reading fields out of a record's raw bytes at offsets a test writes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

double DoubleAt(const std::vector<unsigned char>& bytes, size_t offset);
int32_t Int32At(const std::vector<unsigned char>& bytes, size_t offset);
// True when every byte in [begin, end) is zero.
bool ZeroBytes(const std::vector<unsigned char>& bytes, size_t begin, size_t end);
