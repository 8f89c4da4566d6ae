#include <gtest/gtest.h>

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/snapshot.h"
#include "common/screenshot.h"

namespace {

namespace fs = std::filesystem;

struct DecodedPng {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    bool hasPhys = false;
    png_uint_32 physX = 0, physY = 0;
    int physUnit = -1;
    std::vector<png_color> palette;
    std::vector<std::vector<png_byte>> rows;  // unpacked: one byte per sample
};

DecodedPng readPng(const std::string& path) {
    DecodedPng result;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return result;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        result.ok = false;
        return result;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &result.width, &result.height, &result.bitDepth, &result.colourType, nullptr, nullptr,
                 nullptr);
    result.hasPhys = png_get_pHYs(png, info, &result.physX, &result.physY, &result.physUnit) != 0;
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (png_get_PLTE(png, info, &palette, &paletteSize) != 0) {
        result.palette.assign(palette, palette + paletteSize);
    }
    if (result.bitDepth < 8) {
        png_set_packing(png);  // one index per byte
    }
    png_read_update_info(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    result.rows.assign(result.height, std::vector<png_byte>(rowBytes));
    for (auto& row : result.rows) {
        png_read_row(png, row.data(), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    result.ok = true;
    return result;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantoril-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        holder = std::make_unique<FrameHolder>();
        // Every colour, with edges on odd and even columns and rows.
        for (int y = 0; y < displayHeight; ++y) {
            for (int x = 0; x < displayWidth; ++x) {
                frameRef()[y][x] = uint8_t((x / 7 + y / 5 + (x == y)) % 16);
            }
        }
    }
    void TearDown() override { fs::remove_all(directory); }
    std::string path(const char* name) const { return directory + "/" + name; }

    struct FrameHolder {
        DisplayFrame pixels = {};
    };
    std::string directory;
    std::unique_ptr<FrameHolder> holder;
    DisplayFrame& frameRef() { return holder->pixels; }
};

TEST_F(ScreenshotTest, DisplayPictureHoldsTheFramebufferPaletteAndPixelShape) {
    ASSERT_EQ(saveScreenshot(directory.c_str(), frameRef()), 1);
    const DecodedPng png = readPng(path("VANT0001.PNG"));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 350u);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bitDepth, 4);
    ASSERT_EQ(png.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const unsigned rgb = (png.palette[i].red << 16) | (png.palette[i].green << 8) | png.palette[i].blue;
        EXPECT_EQ(rgb, displayPalette[i]) << i;
    }
    // 48 pixels to a unit across and 35 down: 640 x 350 pixels span 4:3.
    ASSERT_TRUE(png.hasPhys);
    EXPECT_EQ(png.physUnit, PNG_RESOLUTION_UNKNOWN);
    EXPECT_EQ(png.physX, 48u);
    EXPECT_EQ(png.physY, 35u);
    EXPECT_EQ(640 * png.physY * 3, 350 * png.physX * 4);
    int wrong = 0;
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            wrong += png.rows[y][x] != frameRef()[y][x];
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ScreenshotTest, AspectPictureIsTheDisplayAt640By480) {
    // Bands of whole text rows: white on even rows, black on odd rows.
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            frameRef()[y][x] = (y / 14) % 2 == 0 ? 15 : 0;
        }
    }
    frameRef()[100][639] = 14;  // one lone pixel at the right edge
    ASSERT_EQ(saveScreenshot(directory.c_str(), frameRef()), 1);
    const DecodedPng png = readPng(path("VANT0001-4x3.PNG"));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 480u);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    ASSERT_TRUE(png.hasPhys);
    EXPECT_EQ(png.physX, png.physY);
    // Every picture row is white, black or, on a band's edge, a grey; and
    // area weighting keeps the amount of white of the display.
    double whiteRows = 0;
    for (int y = 0; y < 480; ++y) {
        const png_byte* row = png.rows[y].data();
        const double white = row[0] / double(0xFF);
        ASSERT_EQ(row[1], row[0]) << "row " << y;
        ASSERT_EQ(row[2], row[0]) << "row " << y;
        whiteRows += white;
        const int band = (y * 350 / 480) / 14;
        if ((y * 350) / 480 / 14 == ((y + 1) * 350 - 1) / 480 / 14) {
            // Wholly inside one band.
            EXPECT_EQ(row[0], band % 2 == 0 ? 0xFF : 0x00) << "row " << y;
        }
    }
    const double whiteDisplayRows = 13 * 14;  // bands 0, 2, ..., 24
    EXPECT_NEAR(whiteRows * 350.0 / 480.0, whiteDisplayRows, 0.5);
    // The lone pixel shows in the rows that cover display row 100.
    bool yellowSeen = false;
    for (int y = 0; y < 480; ++y) {
        const png_byte* pixel = png.rows[y].data() + 3 * 639;
        // Yellow blended into white or black: more red than blue.
        yellowSeen = yellowSeen || pixel[0] > pixel[2];
    }
    EXPECT_TRUE(yellowSeen);
}

TEST_F(ScreenshotTest, TakesTheNextFreeNumber) {
    // A picture left under number 3 is not overwritten.
    { std::FILE* old = std::fopen(path("VANT0003.PNG").c_str(), "wb"); std::fputs("old", old); std::fclose(old); }
    EXPECT_EQ(saveScreenshot(directory.c_str(), frameRef()), 1);
    EXPECT_EQ(saveScreenshot(directory.c_str(), frameRef()), 2);
    EXPECT_EQ(saveScreenshot(directory.c_str(), frameRef()), 4);
    EXPECT_EQ(fs::file_size(path("VANT0003.PNG")), 3u);
    for (const char* name : {"VANT0001.PNG", "VANT0002.PNG", "VANT0004.PNG", "VANT0001-4x3.PNG",
                             "VANT0002-4x3.PNG", "VANT0004-4x3.PNG"}) {
        EXPECT_TRUE(readPng(path(name)).ok) << name;
    }
    EXPECT_FALSE(fs::exists(path("VANT0003-4x3.PNG")));
}

// Places that cannot take the pictures, made from paths rather than from
// permissions, so that the cases hold for root as well.
TEST_F(ScreenshotTest, UnwritableDirectoryReportsFailureAndLeavesNothing) {
    { std::FILE* plain = std::fopen(path("plain").c_str(), "wb"); std::fclose(plain); }
    // A directory where the 4:3 picture must go: the first picture is
    // written, then taken back.
    fs::create_directories(path("taken/VANT0001-4x3.PNG/inside"));
    struct Case {
        std::string directory;
        int error;
    };
    const Case cases[] = {
        {directory + "/no/such/place", ENOENT},
        {path("plain"), ENOTDIR},  // a file, not a directory
        {path("taken"), EEXIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        ScreenshotFailure failure;
        EXPECT_EQ(saveScreenshot(c.directory.c_str(), frameRef(), &failure), 0);
        EXPECT_EQ(failure.number, 1);
        EXPECT_EQ(failure.error, c.error) << std::strerror(failure.error);
    }
    EXPECT_FALSE(fs::exists(path("taken/VANT0001.PNG")));
    EXPECT_EQ(fs::file_size(path("plain")), 0u);
}

TEST(ScreenshotAnnouncement, SaysWhatWasSavedOrWhyNot) {
    struct Case {
        int number;
        ScreenshotFailure failure;
        const char* text;
    };
    const Case cases[] = {
        {3, {}, "saved VANT0003.PNG"},
        {9999, {}, "saved VANT9999.PNG"},
        {0, {12, ENOSPC}, "could not save VANT0012.PNG: No space left on device"},
        {0, {1, EACCES}, "could not save VANT0001.PNG: Permission denied"},
        {0, {0, EEXIST}, "could not save the picture: VANT0001.PNG to VANT9999.PNG all exist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenshotAnnouncement(c.number, c.failure), c.text);
    }
}

}  // namespace
