// PNG pictures made without a library, so that every host writes the same
// bytes for the same display: the window and the web page, whose build has
// no libpng and no zlib. The pixels are compressed with deflate's fixed
// codes and a greedy search for repeats, which suits the display's large
// areas of one colour and its rows that repeat.
#pragma once

#include <cstdint>
#include <vector>

enum class PngColour : uint8_t {
    rgb = 2,      // three bytes a pixel
    palette = 3,  // indexes into `palette`, bitDepth bits each
};

// How each row is stored before it is compressed.
enum class PngRowFilter : uint8_t {
    none = 0,
    up = 2,  // each byte less the one above it: rows that repeat become zeros
};

struct PngPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    PngColour colour = PngColour::palette;
    // 0xRRGGBB, for PngColour::palette.
    std::vector<uint32_t> palette;
    // The pixel's shape (pHYs, in no particular unit); none when both are 0.
    uint32_t pixelsPerUnitX = 0;
    uint32_t pixelsPerUnitY = 0;
    PngRowFilter filter = PngRowFilter::none;
    // height rows of (width * bits per pixel + 7) / 8 bytes each, packed as
    // the format packs them (at 4 bits, the left pixel in the high half).
    std::vector<uint8_t> rows;
};

// The bytes of the PNG file.
std::vector<uint8_t> encodePng(const PngPicture& picture);

// A zlib stream of data (deflate, fixed codes), as a PNG's pixels are kept.
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);
