// Decimal text to int by atoi's rules, saturating at the int range where atoi is undefined.
#pragma once

#include <string_view>

int DecimalTextToInt(std::string_view text) noexcept;
