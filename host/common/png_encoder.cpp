#include "common/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// [SECTION] Checksums

// CRC-32 of the PNG chunks (polynomial 0xEDB88320, reflected).
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0) {
    const auto& table = crcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Adler-32 of the zlib stream; 5552 bytes is the most that can be summed
// before the sums must be reduced, with no overflow of 32 bits.
uint32_t adler32(const std::vector<uint8_t>& data) {
    constexpr uint32_t modulus = 65521;
    uint32_t a = 1, b = 0;
    for (std::size_t start = 0; start < data.size(); start += 5552) {
        const std::size_t end = std::min(data.size(), start + 5552);
        for (std::size_t i = start; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= modulus;
        b %= modulus;
    }
    return (b << 16) | a;
}

// [SECTION] Deflate with the fixed codes

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& target) : out(target) {}

    // Plain values go least significant bit first.
    void bits(uint32_t value, int count) {
        buffer |= value << filled;
        filled += count;
        while (filled >= 8) {
            out.push_back(static_cast<uint8_t>(buffer & 0xFF));
            buffer >>= 8;
            filled -= 8;
        }
    }
    void flush() {
        if (filled > 0) out.push_back(static_cast<uint8_t>(buffer & 0xFF));
        buffer = 0;
        filled = 0;
    }

private:
    std::vector<uint8_t>& out;
    uint32_t buffer = 0;
    int filled = 0;
};

// The fixed literal/length code: 0-143 in 8 bits from 0x30, 144-255 in 9
// bits from 0x190, 256-279 in 7 bits from 0, 280-287 in 8 bits from 0xC0;
// kept bit-reversed, as they are written.
struct FixedCode {
    uint16_t reversed = 0;
    uint8_t length = 0;
};

uint16_t reverseBits(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int k = 0; k < length; ++k) reversed |= ((code >> k) & 1) << (length - 1 - k);
    return static_cast<uint16_t>(reversed);
}

const std::array<FixedCode, 288>& fixedCodes() {
    static const std::array<FixedCode, 288> table = [] {
        std::array<FixedCode, 288> t{};
        for (int symbol = 0; symbol < 288; ++symbol) {
            uint32_t code = 0;
            int length = 0;
            if (symbol < 144) code = 0x30u + uint32_t(symbol), length = 8;
            else if (symbol < 256) code = 0x190u + uint32_t(symbol - 144), length = 9;
            else if (symbol < 280) code = uint32_t(symbol - 256), length = 7;
            else code = 0xC0u + uint32_t(symbol - 280), length = 8;
            t[std::size_t(symbol)] = {reverseBits(code, length), static_cast<uint8_t>(length)};
        }
        return t;
    }();
    return table;
}

void writeLiteralOrLength(BitWriter& out, int symbol) {
    const FixedCode& code = fixedCodes()[std::size_t(symbol)];
    out.bits(code.reversed, code.length);
}

constexpr int minMatch = 3;
constexpr int maxMatch = 258;
constexpr int deflateWindow = 32768;
// Repeats up to this long have each of their places remembered.
constexpr int insertedOfMatch = 16;
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                               33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The last code whose base is at most value.
template <std::size_t N>
int codeFor(const std::array<int, N>& bases, int value) {
    return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

void writeMatch(BitWriter& out, int length, int distance) {
    const int lengthCode = codeFor(lengthBase, length);
    writeLiteralOrLength(out, 257 + lengthCode);
    out.bits(static_cast<uint32_t>(length - lengthBase[lengthCode]), lengthExtra[lengthCode]);
    const int distanceCode = codeFor(distanceBase, distance);
    out.bits(reverseBits(static_cast<uint32_t>(distanceCode), 5), 5);  // a code, first bit first
    out.bits(static_cast<uint32_t>(distance - distanceBase[distanceCode]), distanceExtra[distanceCode]);
}

// Earlier places of each three-byte string, newest first, as far back as
// the window reaches.
class MatchFinder {
public:
    explicit MatchFinder(const std::vector<uint8_t>& input)
        : data(input), head(hashSize, -1), previous(input.size(), -1) {}

    void insert(std::size_t at) {
        if (at + minMatch > data.size()) return;
        const uint32_t h = hash(at);
        previous[at] = head[h];
        head[h] = static_cast<int>(at);
    }

    // The longest earlier repeat of the bytes at `at` (length 0 when none
    // of at least minMatch bytes); the nearest among equally long ones.
    void longest(std::size_t at, int& length, int& distance) const {
        length = 0;
        distance = 0;
        if (at + minMatch > data.size()) return;
        const int limit = static_cast<int>(std::min<std::size_t>(maxMatch, data.size() - at));
        int candidate = head[hash(at)];
        for (int tries = 0; candidate >= 0 && tries < maxTries; ++tries, candidate = previous[candidate]) {
            const int back = static_cast<int>(at) - candidate;
            if (back > deflateWindow) break;
            // Only a candidate that also matches one byte further can be longer.
            if (length > 0 && data[candidate + length] != data[at + length]) continue;
            int n = 0;
            while (n < limit && data[candidate + n] == data[at + n]) ++n;
            if (n > length) {
                length = n;
                distance = back;
                if (n == limit) break;
            }
        }
        if (length < minMatch) length = 0;
    }

private:
    static constexpr int hashBits = 15;
    static constexpr std::size_t hashSize = std::size_t{1} << hashBits;
    // Enough for the display's pictures: their repeats are near (the
    // previous pixel, the row above) and found in the first few tries.
    static constexpr int maxTries = 64;

    uint32_t hash(std::size_t at) const {
        const uint32_t v = (uint32_t{data[at]} << 16) | (uint32_t{data[at + 1]} << 8) | data[at + 2];
        return (v * 2654435761u) >> (32 - hashBits);
    }

    const std::vector<uint8_t>& data;
    std::vector<int> head;
    std::vector<int> previous;
};

// [SECTION] The PNG file

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& body) {
    putBigEndian(out, static_cast<uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian(out, crc32(out.data() + typeAt, 4 + body.size()));
}

int bitsPerPixel(const PngPicture& picture) {
    return picture.colour == PngColour::rgb ? 3 * picture.bitDepth : picture.bitDepth;
}

// Each row with its filter byte in front, filtered.
std::vector<uint8_t> filteredRows(const PngPicture& picture) {
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * bitsPerPixel(picture) + 7) / 8;
    std::vector<uint8_t> out;
    out.reserve(static_cast<std::size_t>(picture.height) * (rowBytes + 1));
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.rows.data() + static_cast<std::size_t>(y) * rowBytes;
        out.push_back(static_cast<uint8_t>(picture.filter));
        if (picture.filter == PngRowFilter::up && y > 0) {
            const uint8_t* above = row - rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i) out.push_back(static_cast<uint8_t>(row[i] - above[i]));
        } else {
            out.insert(out.end(), row, row + rowBytes);
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    out.reserve(data.size() / 8 + 64);
    // Deflate with a 32 KB window, no dictionary, the check bits making the
    // two bytes a multiple of 31.
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter writer(out);
    writer.bits(1, 1);  // the last block
    writer.bits(1, 2);  // compressed with the fixed codes
    MatchFinder finder(data);
    std::size_t at = 0;
    while (at < data.size()) {
        int length = 0, distance = 0;
        finder.longest(at, length, distance);
        if (length == 0) {
            writeLiteralOrLength(writer, data[at]);
            finder.insert(at);
            ++at;
            continue;
        }
        writeMatch(writer, length, distance);
        // The places inside a long repeat are left out: what follows finds
        // its repeats from where this one began and from the places after.
        const int inserted = length <= insertedOfMatch ? length : 1;
        for (int k = 0; k < inserted; ++k) finder.insert(at + static_cast<std::size_t>(k));
        at += static_cast<std::size_t>(length);
    }
    writeLiteralOrLength(writer, 256);  // the end of the block
    writer.flush();
    putBigEndian(out, adler32(data));
    return out;
}

std::vector<uint8_t> encodePng(const PngPicture& picture) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(picture.width));
    putBigEndian(header, static_cast<uint32_t>(picture.height));
    header.push_back(static_cast<uint8_t>(picture.bitDepth));
    header.push_back(static_cast<uint8_t>(picture.colour));
    header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header);
    if (picture.colour == PngColour::palette) {
        std::vector<uint8_t> palette;
        for (const uint32_t rgb : picture.palette) {
            palette.push_back(static_cast<uint8_t>(rgb >> 16));
            palette.push_back(static_cast<uint8_t>(rgb >> 8));
            palette.push_back(static_cast<uint8_t>(rgb));
        }
        putChunk(out, "PLTE", palette);
    }
    if (picture.pixelsPerUnitX != 0 || picture.pixelsPerUnitY != 0) {
        std::vector<uint8_t> shape;
        putBigEndian(shape, picture.pixelsPerUnitX);
        putBigEndian(shape, picture.pixelsPerUnitY);
        shape.push_back(0);  // the unit is unknown: only the ratio counts
        putChunk(out, "pHYs", shape);
    }
    putChunk(out, "IDAT", zlibCompress(filteredRows(picture)));
    putChunk(out, "IEND", {});
    return out;
}
