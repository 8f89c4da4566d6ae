#include <cstring>
#include <set>
#include <string>

#include "console/cp437.h"
#include "console/font.h"
#include "support/program_test.h"

namespace {

TEST(CodePage437, EveryByteRoundTripsThroughUnicode) {
    for (int byte = 1; byte < 256; ++byte) {
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << byte;
    }
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);  // the euro sign is not in the set
    EXPECT_EQ(unicodeToCp437(U'A'), 'A');
}

TEST(CodePage437, AnchorsAndUtf8) {
    struct Case {
        uint8_t byte;
        const char* utf8;
    };
    const Case cases[] = {
        {'A', "A"},           {0x18, "\u2191"}, {0x19, "\u2193"}, {0x1A, "\u2192"}, {0x1B, "\u2190"},
        {0x7F, "\u2302"},     {0x81, "\u00FC"}, {0xB3, "\u2502"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"},
        {0xFF, "\u00A0"},     {0x01, "\u263A"}, {0xF8, "\u00B0"},
    };
    for (const Case& c : cases) {
        char out[4] = {};
        const std::size_t n = cp437ToUtf8(c.byte, out);
        EXPECT_EQ(std::string(out, n), c.utf8) << int(c.byte);
    }
}

TEST(Font, GlyphsComeFromTheConsoleFont) {
    const uint8_t blank[glyphHeight] = {};
    EXPECT_EQ(std::memcmp(font8x14[int{' '}], blank, glyphHeight), 0);
    EXPECT_EQ(std::memcmp(font8x14[0], blank, glyphHeight), 0);
    for (int line = 0; line < glyphHeight; ++line) EXPECT_EQ(font8x14[0xDB][line], 0xFF);  // full block
    // Every printable ASCII character and the four arrows has a glyph of its
    // own.
    std::set<std::string> seen;
    for (int c = 0x21; c < 0x7F; ++c) {
        EXPECT_NE(std::memcmp(font8x14[c], blank, glyphHeight), 0) << c;
        seen.insert(std::string(reinterpret_cast<const char*>(font8x14[c]), glyphHeight));
    }
    for (int c = 24; c <= 27; ++c) seen.insert(std::string(reinterpret_cast<const char*>(font8x14[c]), glyphHeight));
    EXPECT_EQ(seen.size(), 0x7Fu - 0x21u + 4u);
    // '|' has its stem in the middle columns, not at the cell's edge.
    EXPECT_EQ(font8x14[int{'|'}][5] & 0x81, 0);
}

}  // namespace
