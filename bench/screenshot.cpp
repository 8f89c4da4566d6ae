// Print Screen in the window: both pictures of a graph screen, and each of
// them alone, written to a scratch directory.
#include <benchmark/benchmark.h>

#include <png.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/snapshot.h"
#include "common/screenshot.h"

namespace {

namespace fs = std::filesystem;

// The display of the README's picture: screen 12's graph with its panel,
// read back into palette indices; without the file, a display of stripes.
struct Picture {
    DisplayFrame frame = {};
    Picture() {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        const std::string path = std::string(VANTORIL_SOURCE_DIR) + "/docs/images/main.png";
        std::vector<uint8_t> rgb;
        // Only a picture of exactly the display's size is used, as the loop below maps its pixels
        // one to one. A missing file, another size or a failed read all leave rgb empty.
        if (png_image_begin_read_from_file(&image, path.c_str()) && image.width == displayWidth &&
            image.height == displayHeight) {
            image.format = PNG_FORMAT_RGB;
            rgb.resize(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
        }
        // Needed when the size didn't match: the read was begun but never finished, and libpng
        // still holds its state.
        png_image_free(&image);
        for (int y = 0; y < displayHeight; ++y) {
            for (int x = 0; x < displayWidth; ++x) {
                // A pixel takes three bytes, and rows follow one another without padding. The
                // stripes change every 8 columns and 14 rows: x = 16, y = 28 gives 2 + 2 = index
                // 4.
                frame[y][x] = rgb.empty() ? uint8_t((x / 8 + y / 14) % 16) : indexOf(&rgb[3 * (y * displayWidth + x)]);
            }
        }
    }
    // Packs red, green and blue as 0xRRGGBB to match a palette entry exactly; a colour the palette
    // lacks becomes index 0.
    static uint8_t indexOf(const uint8_t* pixel) {
        const unsigned colour = (unsigned(pixel[0]) << 16) | (unsigned(pixel[1]) << 8) | pixel[2];
        for (int k = 0; k < 16; ++k) {
            if (displayPalette[k] == colour) return uint8_t(k);
        }
        return 0;
    }
};

// Owns its directory: made on construction, removed with everything in it when the benchmark
// function returns.
struct Scratch {
    fs::path directory = fs::temp_directory_path() / "vantoril-bench-shots";
    Scratch() { fs::create_directories(directory); }
    ~Scratch() { fs::remove_all(directory); }
    std::string file(const char* name) const { return (directory / name).string(); }
};

void BM_PrintScreen(benchmark::State& state) {
    const auto picture = std::make_unique<Picture>();
    Scratch scratch;
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveScreenshot(scratch.directory.c_str(), picture->frame));
        // Clearing up stays out of the time. remove_all takes the directory itself too, so it is
        // made again before the next save.
        state.PauseTiming();
        fs::remove_all(scratch.directory);
        fs::create_directories(scratch.directory);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrintScreen)->Unit(benchmark::kMillisecond);

void BM_PalettePicture(benchmark::State& state) {
    const auto picture = std::make_unique<Picture>();
    Scratch scratch;
    const std::string path = scratch.file("display.png");
    for (auto _ : state) {
        // The removal counts into the time here, unlike in BM_PrintScreen. On the first pass there
        // may be nothing to remove, which is no error.
        fs::remove(path);
        benchmark::DoNotOptimize(writePalettePicture(path.c_str(), picture->frame));
    }
}
BENCHMARK(BM_PalettePicture)->Unit(benchmark::kMillisecond);

void BM_AspectPicture(benchmark::State& state) {
    const auto picture = std::make_unique<Picture>();
    Scratch scratch;
    const std::string path = scratch.file("aspect.png");
    for (auto _ : state) {
        fs::remove(path);
        benchmark::DoNotOptimize(writeAspectPicture(path.c_str(), picture->frame));
    }
}
BENCHMARK(BM_AspectPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
