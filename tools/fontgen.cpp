// Builds the console's code page 437 glyph table from a PSF console font.
//
// Reads the gzip-compressed PSF file (version 1 or 2) named first on the
// command line, takes its Unicode table, and for each code page 437 byte picks
// the first glyph whose table entry lists that byte's code point. Writes the
// C++ source of the table to the file named second. Byte 0 (no code point
// of its own) gets the glyph of the blank. A code point the font lacks is
// shown by the glyph of its nearest look-alike that the font has, or else by
// the font's replacement glyph (U+FFFD); the generated source names each
// such stand-in. Fails when the font is not 8 x 14 pixels or has no Unicode
// table, or when a byte finds no glyph at all.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

constexpr int expectedGlyphWidth = 8;
constexpr int expectedGlyphHeight = 14;

struct Font {
    std::vector<std::vector<uint8_t>> glyphs;  // expectedGlyphHeight bytes each
    std::map<char32_t, std::size_t> glyphOf;   // first glyph listing a code point
};

// Look-alikes for code points some console fonts leave out: the pointers of
// code page 437 and the geometric triangles are the same shapes.
struct StandIn {
    char32_t missing;
    char32_t lookAlike;
};
constexpr StandIn standIns[] = {
    {0x25BA, 0x25B6},  // black right-pointing pointer: black right-pointing triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: black left-pointing triangle
};
constexpr char32_t replacementCharacter = 0xFFFD;

bool readGzip(const char* path, std::vector<uint8_t>& data) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return false;
    uint8_t buffer[8192];
    int n;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
    const bool ok = n == 0;
    gzclose(file);
    return ok;
}

uint32_t le32(const std::vector<uint8_t>& d, std::size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

void noteCodePoint(Font& font, char32_t codePoint, std::size_t glyph) {
    font.glyphOf.emplace(codePoint, glyph);  // keeps the first glyph listed
}

// PSF1: 2-byte magic, mode, glyph height; 256 or 512 glyphs of 8 pixels'
// width; Unicode table of 16-bit entries, 0xFFFF ending a glyph's list and
// 0xFFFE starting its sequences (which name no single code point).
bool parsePsf1(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    const uint8_t mode = d[2];
    const int height = d[3];
    const std::size_t count = (mode & 0x01) ? 512 : 256;
    if (height != expectedGlyphHeight) return error = "glyphs are not 14 pixels high", false;
    if (!(mode & 0x02)) return error = "font has no Unicode table", false;
    std::size_t at = 4;
    if (d.size() < at + count * height) return error = "font file is truncated", false;
    for (std::size_t g = 0; g < count; ++g, at += height) font.glyphs.emplace_back(d.begin() + at, d.begin() + at + height);
    for (std::size_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (at + 2 > d.size()) return error = "Unicode table is truncated", false;
            const auto entry = static_cast<uint16_t>(d[at] | d[at + 1] << 8);
            at += 2;
            if (entry == 0xFFFF) break;
            if (entry == 0xFFFE) inSequence = true;
            else if (!inSequence) noteCodePoint(font, entry, g);
        }
    }
    return true;
}

// PSF2: 32-byte header; Unicode table of UTF-8 strings, 0xFF ending a glyph's
// list and 0xFE starting its sequences.
bool parsePsf2(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    if (d.size() < 32) return error = "font file is truncated", false;
    const uint32_t headerSize = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    const uint32_t bytesPerGlyph = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    if (width != expectedGlyphWidth || height != expectedGlyphHeight || bytesPerGlyph != expectedGlyphHeight) return error = "glyphs are not 8 x 14 pixels", false;
    if (!(flags & 0x01)) return error = "font has no Unicode table", false;
    std::size_t at = headerSize;
    if (d.size() < at + std::size_t{count} * bytesPerGlyph) return error = "font file is truncated", false;
    for (uint32_t g = 0; g < count; ++g, at += bytesPerGlyph) font.glyphs.emplace_back(d.begin() + at, d.begin() + at + expectedGlyphHeight);
    for (uint32_t g = 0; g < count; ++g) {
        bool inSequence = false;
        for (;;) {
            if (at >= d.size()) return error = "Unicode table is truncated", false;
            const uint8_t lead = d[at];
            if (lead == 0xFF) { ++at; break; }
            if (lead == 0xFE) { inSequence = true; ++at; continue; }
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (at + length > d.size()) return error = "Unicode table is truncated", false;
            char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (int k = 1; k < length; ++k) c = c << 6 | (d[at + k] & 0x3F);
            at += length;
            if (!inSequence) noteCodePoint(font, c, g);
        }
    }
    return true;
}

bool writeTable(const char* path, const Font& font, std::string& error) {
    FILE* out = std::fopen(path, "w");
    if (out == nullptr) return error = std::string("cannot write ") + path, false;
    std::fprintf(out, "// Generated by fontgen from the system console font; do not edit.\n");
    std::fprintf(out, "#include \"console/font.h\"\n\n");
    std::fprintf(out, "const uint8_t font8x14[256][glyphHeight] = {\n");
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = byte == 0 ? U' ' : cp437ToUnicode(static_cast<uint8_t>(byte));
        auto found = font.glyphOf.find(codePoint);
        char32_t shownAs = codePoint;
        for (const StandIn& standIn : standIns) {
            if (found == font.glyphOf.end() && standIn.missing == codePoint) {
                shownAs = standIn.lookAlike;
                found = font.glyphOf.find(shownAs);
            }
        }
        if (found == font.glyphOf.end()) {
            shownAs = replacementCharacter;
            found = font.glyphOf.find(shownAs);
        }
        if (found == font.glyphOf.end()) {
            std::fclose(out);
            char text[64];
            std::snprintf(text, sizeof text, "no glyph for byte 0x%02X (U+%04X)", byte, static_cast<unsigned>(codePoint));
            return error = text, false;
        }
        std::fprintf(out, "    {");
        for (int row = 0; row < expectedGlyphHeight; ++row) std::fprintf(out, "%s0x%02X", row ? ", " : "", font.glyphs[found->second][row]);
        std::fprintf(out, "},  // 0x%02X U+%04X", byte, static_cast<unsigned>(codePoint));
        if (shownAs != codePoint) std::fprintf(out, ", not in the font: shown as U+%04X", static_cast<unsigned>(shownAs));
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 || (error = std::string("cannot write ") + path, false);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen FONT.psf.gz OUTPUT.cpp\n");
        return 2;
    }
    std::vector<uint8_t> data;
    if (!readGzip(argv[1], data)) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]);
        return 1;
    }
    Font font;
    std::string error;
    bool ok;
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) ok = parsePsf1(data, font, error);
    else if (data.size() >= 32 && le32(data, 0) == 0x864AB572) ok = parsePsf2(data, font, error);
    else ok = (error = "not a PSF font", false);
    if (ok) ok = writeTable(argv[2], font, error);
    if (!ok) {
        std::fprintf(stderr, "fontgen: %s: %s\n", argv[1], error.c_str());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
