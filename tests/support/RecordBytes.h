// Reading fields out of a record's raw bytes at offsets a test writes out.
#pragma once

#include "simhost/core/RecordBytes.h"

#include <cstddef>
#include <cstdint>

double DoubleAt(const simhost::RecordBytes& bytes, size_t offset);
int32_t Int32At(const simhost::RecordBytes& bytes, size_t offset);
// True when every byte in [begin, end) is zero.
bool ZeroBytes(const simhost::RecordBytes& bytes, size_t begin, size_t end);
