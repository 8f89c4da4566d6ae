// The standard 16-colour palette of the display: the colour each index
// 0 to 15 of the framebuffer shows as.
#pragma once

#include <cstdint>

struct PaletteColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

inline constexpr PaletteColour displayPalette[16] = {
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
};

// The colour as 0xAARRGGBB, opaque; indices outside 0 to 15 use their low
// four bits, as the display hardware did.
inline constexpr uint32_t paletteArgb(uint8_t index) {
    const PaletteColour& c = displayPalette[index & 15];
    return 0xFF000000u | (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
}
