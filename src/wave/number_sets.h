// The four built-in number sets of 384 small integers.
#pragma once

#include <cstdint>

inline constexpr int numberSetCount = 4;
inline constexpr int numberSetLength = 384;

int16_t numberSetElement(int set, int element);
const char* numberSetName(int set);
