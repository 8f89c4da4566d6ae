// A screen's link through the whole program: the driver writes the link of a
// screen, a second run opened with --screen that link shows it as screen 12,
// input for input and pixel for pixel; a link that cannot be read is a bad
// command line; the saved screens never take anything from a link.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/state.h"
#include "screens/screen_defaults.h"
#include "model/screen_record.h"
#include "screens/screen_set_file.h"
#include "support/program_test.h"
#include "support/random_screens.h"

namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture's palette indices, row by row.
std::vector<uint8_t> pictureIndices(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

// The picture without the screen's number (row 0 from column 57), which
// tells the slot and not the screen.
std::vector<uint8_t> pictureBesideScreenNumber(const std::string& path) {
    std::vector<uint8_t> pixels = pictureIndices(path);
    if (pixels.size() != 640u * 350 * 3) return {};
    for (int y = 0; y < 14; ++y)
        for (int x = 57 * 8; x < 640; ++x)
            for (int c = 0; c < 3; ++c) pixels[(y * 640 + x) * 3 + c] = 0;
    return pixels;
}

std::string firstLine(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
}

class ScreenLinkRunTest : public HeadlessProgramTest {
protected:
    void TearDown() override {
        (void)chooseLinkedScreen(nullptr);
        HeadlessProgramTest::TearDown();
    }

    // A screen set of random screens in slots 1 to 11, as the program saves one.
    std::vector<Screen> writeRandomSet(const char* name, unsigned seed) {
        resetProgram();
        initSettings();
        for (int slot = 1; slot <= screenCount; ++slot) resetScreen(slot);
        RandomScreens screens(seed);
        std::vector<Screen> written(12);
        for (int slot = 1; slot <= 11; ++slot) {
            written[slot] = screens.next();
            screenSlot(slot) = written[slot];
        }
        EXPECT_EQ(writeScreenSet(name), screenCount);
        return written;
    }
};

TEST_F(ScreenLinkRunTest, ALinkTheDriverWritesOpensTheSameScreenAndPicture) {
    const std::vector<Screen> written = writeRandomSet("R.SCR", 33);
    std::string script = " ";
    for (int k = 1; k <= 11; ++k)
        script += "<F" + std::to_string(k) + ">F<link a" + std::to_string(k) + "><shot a" + std::to_string(k) + ">";
    ASSERT_EQ(runHeadlessScript(script, {"--set", "R.SCR", "--no-save"}), 3) << errors;

    for (int k = 1; k <= 11; ++k) {
        const std::string name = "D/a" + std::to_string(k);
        const std::string link = firstLine(name + ".txt");
        SCOPED_TRACE(link);
        ASSERT_EQ(runHeadlessScript(" <shot b><link b>", {"--screen", link, "--fresh", "--no-save"}), 3) << errors;
        // The run ended at the main display: screen 12 is the linked one.
        EXPECT_EQ(program.slots.currentScreen, 12);
        expectSameInputs(screenSlot(12), written[k]);
        EXPECT_EQ(field(screenSlot(12).graph.drawn), 1);
        EXPECT_EQ(firstLine("D/b.txt"), link);
        const std::vector<uint8_t> made = pictureBesideScreenNumber(name + ".png");
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == pictureBesideScreenNumber("D/b.png"));
        if (HasFailure()) return;
    }
}

TEST_F(ScreenLinkRunTest, TheLinkBeginsWithThePageAddressAndAnAddressIsTaken) {
    ASSERT_EQ(runHeadlessScript(" <link a>", {"--fresh", "--no-save", "--page-url", "https://example.org/v/#old"}), 3);
    const std::string link = firstLine("D/a.txt");
    EXPECT_EQ(link,
              "https://example.org/v/#cal=G&zero=2055-07-16T06:00&target=2026-12-23T14:50&span=15&col=184"
              "&set=Belmaro&factor=64&type=down");
    ASSERT_EQ(runHeadlessScript(" <link b>", {"--fresh", "--no-save", "--screen", link}), 3) << errors;
    EXPECT_EQ(firstLine("D/b.txt"), link.substr(link.find('#') + 1));
}

TEST_F(ScreenLinkRunTest, AnUnreadableLinkIsABadCommandLineThatTellsWhy) {
    EXPECT_EQ(runHeadlessScript(" ", {"--fresh", "--screen", "target=2023-02-29T06:00"}), 2);
    EXPECT_EQ(errors,
              "vantoril-headless: --screen: target=2023-02-29T06:00: there is no such date in the Gregorian "
              "calendar\nTry 'vantoril-headless --help' for more information.\n");
    EXPECT_FALSE(fs::exists("LASTR123.SCR"));
    // Before any screen has been on display there is no link to write.
    EXPECT_EQ(runHeadlessScript("<link early> ", {"--fresh", "--no-save"}), 3);
    EXPECT_FALSE(fs::exists("D/early.txt"));
    EXPECT_NE(errors.find("no link in"), std::string::npos) << errors;
    EXPECT_NE(errors.find("only the information screen"), std::string::npos) << errors;
    // A screen without a target date has none either (screen 7 of the
    // demonstration set).
    EXPECT_EQ(runHeadlessScript(" <F7><link empty>", {"--fresh", "--no-save"}), 3);
    EXPECT_FALSE(fs::exists("D/empty.txt"));
    EXPECT_NE(errors.find("the screen on display has no target date"), std::string::npos) << errors;
}

TEST_F(ScreenLinkRunTest, TheSavedScreensTakeNothingFromALink) {
    writeRandomSet("LASTR123.SCR", 7);
    const std::string before = fileBytes("LASTR123.SCR");
    fs::copy_file("LASTR123.SCR", "first.scr");
    // A bad link starts nothing, a good one only visits screen 12; the
    // same run without a link saves the same set.
    ASSERT_EQ(runHeadlessScript(" Q<Enter> ", {"--screen", "target=2100-01-01T06:00"}), 2);
    EXPECT_EQ(fileBytes("LASTR123.SCR"), before);
    const std::string link = "cal=J&zero=-0500-01-01T06:00&target=-0600-03-01T06:00&span=400000&set=Orvane"
                             "&factor=30&type=up&title=Somewhere%20else";
    ASSERT_EQ(runHeadlessScript(" <F1>H<F12>Q<Enter> ", {"--screen", link}), 0) << errors;
    const std::string afterLink = fileBytes("LASTR123.SCR");
    fs::copy_file("first.scr", "LASTR123.SCR", fs::copy_options::overwrite_existing);
    ASSERT_EQ(runHeadlessScript(" <F1>H<F12>Q<Enter> "), 0) << errors;
    const std::string withoutLink = fileBytes("LASTR123.SCR");
    ASSERT_EQ(afterLink.size(), withoutLink.size());
    const std::size_t twelfth = 9 + 11 * screenRecordSize;
    // The header (its default zero date comes from screen 12) and screens 1 to 11.
    EXPECT_EQ(afterLink.substr(0, twelfth), withoutLink.substr(0, twelfth));
    ScreenRecord savedRecord{};
    std::memcpy(&savedRecord, afterLink.data() + twelfth, sizeof savedRecord);
    const Screen saved = screenFromRecord(savedRecord);
    ScreenRecord usualRecord{};
    std::memcpy(&usualRecord, withoutLink.data() + twelfth, sizeof usualRecord);
    const Screen usual = screenFromRecord(usualRecord);
    EXPECT_EQ(saved.calendar, usual.calendar);
    EXPECT_TRUE(sameBits(saved.zeroDate.dayNumber, usual.zeroDate.dayNumber));
    EXPECT_EQ(field(saved.numberSet), field(usual.numberSet));
    EXPECT_EQ(field(saved.waveFactor), field(usual.waveFactor));
    EXPECT_EQ(field(saved.titleIsDefault), 1);
}

}  // namespace
