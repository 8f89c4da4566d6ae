// The console's glyphs: code page 437 in cells of 8 x 14 pixels, one byte per
// pixel row, the leftmost pixel in the high bit. The table is generated at
// build time from the system's console font (tools/fontgen.cpp).
#pragma once

#include <cstdint>

inline constexpr int glyphWidth = 8;
inline constexpr int glyphHeight = 14;

extern const uint8_t font8x14[256][glyphHeight];
