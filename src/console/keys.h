// Key codes: a character key gives its character code, any other key its
// scan code times 256.
#pragma once

#include <cstdint>

namespace key {
inline constexpr int16_t backspace = 8;
inline constexpr int16_t enter = 13;
inline constexpr int16_t escape = 27;
inline constexpr int16_t plus = '+';
inline constexpr int16_t minus = '-';
// Function key n, 1 to 12: F1 to F10 are scan codes 59 to 68, F11 and F12
// scan codes 133 and 134.
constexpr int16_t function(int n) { return static_cast<int16_t>((n <= 10 ? 58 + n : 122 + n) << 8); }
// The number of the function key with this code, 1 to 12, or 0 for any other key.
constexpr int functionNumber(int16_t code) {
    for (int n = 1; n <= 12; ++n)
        if (function(n) == code) return n;
    return 0;
}
inline constexpr int16_t f1 = function(1);
inline constexpr int16_t f10 = function(10);
inline constexpr int16_t f11 = function(11);
inline constexpr int16_t f12 = function(12);
inline constexpr int16_t home = 0x4700;
inline constexpr int16_t up = 0x4800;
inline constexpr int16_t pageUp = 0x4900;
inline constexpr int16_t left = 0x4B00;
inline constexpr int16_t right = 0x4D00;
inline constexpr int16_t end = 0x4F00;
inline constexpr int16_t down = 0x5000;
inline constexpr int16_t pageDown = 0x5100;
inline constexpr int16_t ctrlLeft = 0x7300;
inline constexpr int16_t ctrlRight = 0x7400;
}  // namespace key

static_assert(key::f1 == 0x3B00 && key::f10 == 0x4400);
static_assert(key::f11 == static_cast<int16_t>(0x8500) && key::f12 == static_cast<int16_t>(0x8600));
