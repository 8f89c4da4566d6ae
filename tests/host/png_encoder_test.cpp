// The PNG encoder against the reference decoders: zlib must give back every
// byte it compressed, and libpng must read its pictures as they were given.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/png_encoder.h"

namespace {

// Returns an empty vector when zlib reports an error. The buffer has one byte more than expected,
// so a stream that yields one byte too many shows as a longer result, and there is a buffer even
// for size 0.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, std::size_t size) {
    std::vector<uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {};
    // Before the call `length` held the room available; zlib has replaced it by the number of
    // bytes written.
    out.resize(length);
    return out;
}

// `values` is how many different bytes may occur, counted from 0, and must be at least 1: with 3
// the bytes are 0, 1 and 2. The seed is fixed and the standard defines the generator's output, so
// each run tests the same data.
std::vector<uint8_t> randomBytes(std::size_t size, unsigned seed, int values) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(random() % unsigned(values));
    return bytes;
}

// A block of random bytes repeated: its copies lie exactly `period` back.
std::vector<uint8_t> repeated(std::size_t period, std::size_t size) {
    // Random content offers hardly any repeats at shorter distances, so the copies one `period`
    // back are what the compressor has to find.
    const std::vector<uint8_t> block = randomBytes(period, 7, 256);
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = block[i % period];
    return bytes;
}

// Several sizes sit at the limits of the deflate format, which can copy at most 258 bytes from at
// most 32768 back. A run of 259 is one literal byte and one longest copy; a period of 32769 lies
// one byte beyond the reach.
TEST(ZlibCompress, GivesBackEveryByteThroughZlib) {
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"nothing", {}},
        {"one byte", {0xFF}},
        {"two bytes, too short to repeat", {1, 1}},
        {"a long run of one value", std::vector<uint8_t>(100000, 0)},
        {"a run of 259 (one more than the longest repeat)", std::vector<uint8_t>(259, 9)},
        {"random bytes, no repeats to find", randomBytes(70000, 1, 256)},
        {"few values, short repeats everywhere", randomBytes(50000, 2, 3)},
        {"repeats at the farthest distance", repeated(32768, 100000)},
        {"repeats just out of reach", repeated(32769, 100000)},
        {"repeats of every length code", repeated(300, 5000)},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> stream = zlibCompress(c.data);
        EXPECT_EQ(inflated(stream, c.data.size()), c.data) << c.name;
    }
    // What repeats is stored once: a display of one colour is a few bytes.
    EXPECT_LT(zlibCompress(std::vector<uint8_t>(112000, 0)).size(), 112000u / 100);
}

// The defaults describe a failed read, so a picture counts only if `ok` is set.
struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0, physX = 0, physY = 0;
    int bitDepth = 0, colourType = 0;
    bool hasPhys = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> rows;  // as stored: packed
};

// libpng hands its read callback a single pointer, so the bytes and the position travel together.
// The bytes are not owned and must outlive the reading.
struct Reader {
    const std::vector<uint8_t>* bytes;
    std::size_t at = 0;
};

Decoded decode(const std::vector<uint8_t>& file) {
    Decoded d;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&file};
    // libpng reports errors by jumping back to this point, including the one raised in the read
    // callback below. The caller then gets a fresh Decoded, not a half-filled one.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Decoded{};
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        // png_error does not return, so a file that ends too early never reaches the copy.
        if (r->at + n > r->bytes->size()) png_error(p, "past the end");
        std::memcpy(out, r->bytes->data() + r->at, n);
        r->at += n;
    });
    png_read_info(png, info);
    png_get_IHDR(png, info, &d.width, &d.height, &d.bitDepth, &d.colourType, nullptr, nullptr, nullptr);
    int unit = 0;
    // Without a pHYs chunk both values stay 0, which is also how a PngPicture without a pixel
    // shape has them.
    d.hasPhys = png_get_pHYs(png, info, &d.physX, &d.physY, &unit) != 0;
    png_colorp palette = nullptr;
    int count = 0;
    // The palette belongs to `info`, so the colours are copied out before that is destroyed.
    if (png_get_PLTE(png, info, &palette, &count) != 0) d.palette.assign(palette, palette + count);
    // No conversion is asked of libpng, so rows stay packed: three 4-bit pixels take 2 bytes.
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    d.rows.resize(rowBytes * d.height);
    for (png_uint_32 y = 0; y < d.height; ++y) png_read_row(png, d.rows.data() + y * rowBytes, nullptr);
    png_read_end(png, nullptr);  // checks every chunk's CRC and the stream's end
    png_destroy_read_struct(&png, &info, nullptr);
    d.ok = true;
    return d;
}

TEST(EncodePng, LibpngReadsThePictureAsGiven) {
    // The RGB picture makes the row differences wrap round: its third row begins with 0 under a 1,
    // which is stored as 255 and must come back as 0. Its second row equals the first, so those
    // differences are all 0.
    const struct {
        const char* name;
        PngPicture picture;
        std::size_t rowBytes;
    } cases[] = {
        {"4-bit palette with its pixel shape", {6, 3, 4, PngColour::palette, {0x000000, 0xFF8000, 0x0000AA}, 48, 35,
                                                PngRowFilter::none, {0x01, 0x20, 0x12, 0x22, 0x22, 0x22, 0x00, 0x10, 0x02}},
         3},
        {"odd width: the last byte's low half is padding", {3, 2, 4, PngColour::palette, {0x112233, 0x445566}, 0, 0,
                                                           PngRowFilter::none, {0x10, 0x10, 0x01, 0x00}},
         2},
        {"RGB rows against the rows above", {2, 3, 8, PngColour::rgb, {}, 1, 1, PngRowFilter::up,
                                             {1, 2, 3, 250, 251, 252, 1, 2, 3, 250, 251, 252, 0, 0, 255, 9, 8, 7}},
         6},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(encodePng(c.picture));
        ASSERT_TRUE(d.ok) << c.name;
        EXPECT_EQ(d.width, png_uint_32(c.picture.width)) << c.name;
        EXPECT_EQ(d.height, png_uint_32(c.picture.height)) << c.name;
        EXPECT_EQ(d.bitDepth, c.picture.bitDepth) << c.name;
        // The values of PngColour have to be the PNG format's own colour type numbers.
        EXPECT_EQ(d.colourType, int(c.picture.colour)) << c.name;
        EXPECT_EQ(d.hasPhys, c.picture.pixelsPerUnitX != 0) << c.name;
        EXPECT_EQ(d.physX, c.picture.pixelsPerUnitX) << c.name;
        EXPECT_EQ(d.physY, c.picture.pixelsPerUnitY) << c.name;
        ASSERT_EQ(d.palette.size(), c.picture.palette.size()) << c.name;
        for (std::size_t k = 0; k < d.palette.size(); ++k) {
            // Puts the three bytes together as the picture's palette has them: red 0xFF, green
            // 0x80 and blue 0 make 0xFF8000.
            const uint32_t rgb = (uint32_t{d.palette[k].red} << 16) | (d.palette[k].green << 8) | d.palette[k].blue;
            EXPECT_EQ(rgb, c.picture.palette[k]) << c.name << ", colour " << k;
        }
        // The padding bits of a row may be anything; the pixels must not.
        ASSERT_EQ(d.rows.size(), c.picture.rows.size()) << c.name;
        for (std::size_t i = 0; i < d.rows.size(); ++i) {
            // At width 3 a row has 2 bytes, so bytes 1 and 3 end their rows. The first pixel of a
            // byte is in its high half, so the mask 0xF0 keeps the third pixel and ignores the
            // padding.
            const bool lastOfOddRow = c.picture.width % 2 == 1 && c.picture.bitDepth == 4 && i % c.rowBytes == c.rowBytes - 1;
            const uint8_t mask = lastOfOddRow ? 0xF0 : 0xFF;
            EXPECT_EQ(d.rows[i] & mask, c.picture.rows[i] & mask) << c.name << ", byte " << i;
        }
    }
}

}  // namespace
