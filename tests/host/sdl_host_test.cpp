// The window host under SDL's dummy video driver: keys pushed as SDL events
// reach the program, quitting from outside ends every wait, Print Screen
// saves the presented display, Ctrl+L copies the screen's link, and tones wait their length with and without
// an audio device.
#include <gtest/gtest.h>

#include <png.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "sdl/sdl_host.h"

namespace {

namespace fs = std::filesystem;

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override { openHost("dummy"); }

    void openHost(const char* audioDriver) {
        host.reset();
        // Without a display SDL would quietly pick another driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
        host = std::make_unique<SdlHost>();
        ASSERT_TRUE(host->open("test")) << host->error();
    }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static void pushKey(SDL_Scancode scancode, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        push(event);
    }
    static void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof event.text.text - 1);
        push(event);
    }

    static double secondsTaken(const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::unique_ptr<SdlHost> host;
};

TEST_F(SdlHostTest, TypedKeysArriveInOrder) {
    uint16_t keystroke = 0;
    EXPECT_FALSE(host->pollKeystroke(keystroke));
    pushKey(SDL_SCANCODE_F1);
    pushKey(SDL_SCANCODE_F1, SDL_KEYUP);
    pushText("q");
    pushKey(SDL_SCANCODE_KP_8);
    pushText("8");  // Num Lock on: the keypad's digit is not passed on
    pushKey(SDL_SCANCODE_KP_8, SDL_KEYUP);
    pushKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(host->waitKeystroke(), 0x3B00);
    EXPECT_EQ(host->waitKeystroke(), 'q');
    ASSERT_TRUE(host->pollKeystroke(keystroke));
    EXPECT_EQ(keystroke, 0x4800);
    EXPECT_EQ(host->waitKeystroke(), 0x1C0D);
    EXPECT_FALSE(host->pollKeystroke(keystroke));
}

// The polls of long work look at the window system's events once a frame
// interval: a key typed meanwhile is taken at the next look, not before; a
// pause takes it at once, and the poll after the pause gives it.
TEST_F(SdlHostTest, PollsLookForKeysOnceAFrameIntervalAndAPauseAtOnce) {
    uint16_t keystroke = 0;
    EXPECT_FALSE(host->pollKeystroke(keystroke));  // a look: nothing typed
    const auto looked = std::chrono::steady_clock::now();
    pushKey(SDL_SCANCODE_ESCAPE);
    // A poll that finds the key comes a frame interval after the last look
    // (on a busy machine the test may reach it that late).
    if (host->pollKeystroke(keystroke)) {
        EXPECT_GE(std::chrono::steady_clock::now() - looked, std::chrono::milliseconds(15));
        pushKey(SDL_SCANCODE_ESCAPE);
    }
    SDL_Delay(20);
    ASSERT_TRUE(host->pollKeystroke(keystroke));
    EXPECT_EQ(keystroke, 0x011B);

    EXPECT_FALSE(host->pollKeystroke(keystroke));
    pushKey(SDL_SCANCODE_ESCAPE);
    const double paused = secondsTaken([&] { host->wait(500); });
    EXPECT_LT(paused, 0.25);
    ASSERT_TRUE(host->pollKeystroke(keystroke));
    EXPECT_EQ(keystroke, 0x011B);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsEveryWait) {
    pushText("a");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Keys typed before the close are not carried out: the close wins.
    EXPECT_THROW(host->waitKeystroke(), QuitRequested);
    EXPECT_THROW(host->waitKeystroke(), QuitRequested);
    uint16_t keystroke = 0;
    EXPECT_THROW(host->pollKeystroke(keystroke), QuitRequested);
}

TEST_F(SdlHostTest, TheWindowsCloseEventAloneEndsTheWait) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(host->sdlWindow());
    push(close);
    EXPECT_THROW(host->waitKeystroke(), QuitRequested);
}

TEST_F(SdlHostTest, StopSignalsEndTheWait) {
    for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        openHost("dummy");
        std::raise(signalNumber);
        EXPECT_THROW(host->waitKeystroke(), QuitRequested);
    }
    // A fresh host after a hang-up is not stopped by it again.
    openHost("dummy");
    uint16_t keystroke = 0;
    EXPECT_FALSE(host->pollKeystroke(keystroke));
}

TEST_F(SdlHostTest, PrintScreenSavesThePresentedDisplayAndIsNotAKey) {
    char pattern[] = "/tmp/vantoril-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    host->setScreenshotDirectory(directory.c_str());
    auto console = std::make_unique<Console>();
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            console->frame[y][x] = uint8_t((x + 3 * y) % 16);
        }
    }
    host->present(*console);
    pushKey(SDL_SCANCODE_PRINTSCREEN);
    pushKey(SDL_SCANCODE_PRINTSCREEN, SDL_KEYUP);
    pushText("x");
    EXPECT_EQ(host->waitKeystroke(), 'x');
    // The title says so, the display does not.
    EXPECT_STREQ(SDL_GetWindowTitle(host->sdlWindow()), "test \u2013 saved VANT0001.PNG");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (directory + "/VANT0001.PNG").c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    image.format = PNG_FORMAT_RGB;
    std::unique_ptr<uint8_t[]> rgb(new uint8_t[PNG_IMAGE_SIZE(image)]);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.get(), 0, nullptr));
    // The pattern's colours where it put them: 14 (yellow) at (14, 0),
    // 15 (white) at (0, 5), 0 (black) at (1, 5).
    const uint8_t* yellow = rgb.get() + 3 * (0 * 640 + 14);
    const uint8_t* white = rgb.get() + 3 * (5 * 640 + 0);
    const uint8_t* black = rgb.get() + 3 * (5 * 640 + 1);
    EXPECT_EQ((yellow[0] << 16) | (yellow[1] << 8) | yellow[2], 0xFFFF55);
    EXPECT_EQ((white[0] << 16) | (white[1] << 8) | white[2], 0xFFFFFF);
    EXPECT_EQ((black[0] << 16) | (black[1] << 8) | black[2], 0x000000);
    EXPECT_TRUE(fs::exists(directory + "/VANT0001-4x3.PNG"));
    fs::remove_all(directory);
}

// The window's pixels as 0xRRGGBB, read back from the renderer.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint32_t[]> argb;
    uint32_t at(int x, int y) const { return argb[std::size_t(y) * width + x] & 0xFFFFFF; }
};

WindowPixels readWindow(SDL_Window* window) {
    WindowPixels pixels;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
    pixels.argb.reset(new uint32_t[std::size_t(pixels.width) * pixels.height]);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.argb.get(), pixels.width * 4);
    return pixels;
}

TEST_F(SdlHostTest, CtrlLCopiesTheLinkOfTheScreenOnDisplayAndTheTitleSaysSo) {
    const auto pressCtrlL = [] {
        pushKey(SDL_SCANCODE_LCTRL);
        pushKey(SDL_SCANCODE_L);
        pushKey(SDL_SCANCODE_L, SDL_KEYUP);
        pushKey(SDL_SCANCODE_LCTRL, SDL_KEYUP);
        pushText("x");
    };
    SDL_SetClipboardText("before");
    // No screen has been at the main display yet.
    pressCtrlL();
    EXPECT_EQ(host->waitKeystroke(), 'x');
    EXPECT_STREQ(SDL_GetWindowTitle(host->sdlWindow()), "test \u2013 no link: the screen has no target date yet");
    char* kept = SDL_GetClipboardText();
    EXPECT_STREQ(kept, "before");
    SDL_free(kept);

    host->screenLink("cal=G&target=2012-12-21T06:00");
    pressCtrlL();
    EXPECT_EQ(host->waitKeystroke(), 'x');
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "cal=G&target=2012-12-21T06:00");
    SDL_free(copied);
    EXPECT_STREQ(SDL_GetWindowTitle(host->sdlWindow()), "test \u2013 link to this screen copied to the clipboard");

    host->setPageUrl("https://example.org/vantoril/");
    pressCtrlL();
    EXPECT_EQ(host->waitKeystroke(), 'x');
    copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "https://example.org/vantoril/#cal=G&target=2012-12-21T06:00");
    SDL_free(copied);
}

TEST_F(SdlHostTest, ShowsTheDisplayCrispAt43AndRepaintsAfterResize) {
    // Top half red, bottom half blue, one white column at x = 320.
    auto console = std::make_unique<Console>();
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            console->frame[y][x] = x == 320 ? 15 : y < 175 ? 4 : 1;
        }
    }
    host->present(*console);
    uint16_t keystroke = 0;
    SDL_Delay(20);  // past the frame rate limit: the poll shows the frame
    EXPECT_FALSE(host->pollKeystroke(keystroke));

    WindowPixels shown = readWindow(host->sdlWindow());
    const PictureLayout layout = pictureLayout(shown.width, shown.height);
    ASSERT_GE(layout.height, displayHeight);
    ASSERT_EQ(layout.height % displayHeight, 0);
    const int scale = layout.height / displayHeight;
    // Every display row is `scale` window rows, with no blend at the edge.
    const int edge = layout.y + 175 * scale;
    const int column = layout.x + layout.width / 4;
    EXPECT_EQ(shown.at(column, edge - 1), 0xAA0000u);
    EXPECT_EQ(shown.at(column, edge), 0x0000AAu);
    EXPECT_EQ(shown.at(column, layout.y), 0xAA0000u);
    EXPECT_EQ(shown.at(column, layout.y + layout.height - 1), 0x0000AAu);
    // The white column lands at the middle of the 4:3 width.
    bool whiteNearMiddle = false;
    for (int x = layout.x + layout.width / 2 - 2; x <= layout.x + layout.width / 2 + 2; ++x) {
        whiteNearMiddle = whiteNearMiddle || (shown.at(x, layout.y + 10) & 0xFF) > 0xAA;
    }
    EXPECT_TRUE(whiteNearMiddle);

    // Wider than 4:3: black bars left and right, the picture still centred.
    SDL_SetWindowSize(host->sdlWindow(), shown.width + 300, shown.height);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    SDL_Delay(20);  // past the frame rate limit: the poll shows the frame
    EXPECT_FALSE(host->pollKeystroke(keystroke));
    shown = readWindow(host->sdlWindow());
    const PictureLayout wider = pictureLayout(shown.width, shown.height);
    EXPECT_GT(wider.x, 100);
    EXPECT_EQ(shown.at(wider.x / 2, shown.height / 4), 0x000000u);
    EXPECT_EQ(shown.at(wider.x + wider.width + wider.x / 2, shown.height / 4), 0x000000u);
    EXPECT_EQ(shown.at(wider.x + 4, wider.y + 4), 0xAA0000u);
}

// At 1280 x 960 the largest picture fills the window; whole multiples keep
// it at 700 rows inside a border, every display row two window rows.
TEST_F(SdlHostTest, PictureFillsTheWindowOrKeepsToWholeMultiples) {
    auto console = std::make_unique<Console>();
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            console->frame[y][x] = y < 175 ? 4 : 1;  // red above, blue below
        }
    }
    host->present(*console);
    SDL_SetWindowSize(host->sdlWindow(), 1280, 960);
    struct Case {
        PictureScaling scaling;
        int x, y, width, height;
    };
    for (const Case& c : {Case{PictureScaling::largest, 0, 0, 1280, 960},
                          Case{PictureScaling::wholeMultiples, 173, 130, 933, 700}}) {
        host->setPictureScaling(c.scaling);
        SDL_Delay(20);  // past the frame rate limit: the poll shows the frame
        uint16_t keystroke = 0;
        EXPECT_FALSE(host->pollKeystroke(keystroke));
        const PictureLayout& shown = host->shownPicture();
        EXPECT_EQ(shown.x, c.x);
        EXPECT_EQ(shown.y, c.y);
        EXPECT_EQ(shown.width, c.width);
        EXPECT_EQ(shown.height, c.height);
        const WindowPixels pixels = readWindow(host->sdlWindow());
        ASSERT_EQ(pixels.width, 1280);
        ASSERT_EQ(pixels.height, 960);
        const int column = c.x + c.width / 3;
        EXPECT_EQ(pixels.at(column, c.y), 0xAA0000u);
        EXPECT_EQ(pixels.at(column, c.y + c.height - 1), 0x0000AAu);
        if (c.y > 0) {
            EXPECT_EQ(pixels.at(column, c.y - 1), 0x000000u);
            // Display row 174 is window rows 478 and 479, row 175 begins at 480.
            EXPECT_EQ(pixels.at(column, c.y + 349), 0xAA0000u);
            EXPECT_EQ(pixels.at(column, c.y + 350), 0x0000AAu);
        }
    }
}

TEST_F(SdlHostTest, ToneWaitsItsLengthWithAndWithoutAudio) {
    EXPECT_TRUE(host->audioOpen());
    EXPECT_GE(secondsTaken([&] { host->tone(350, 10); }), 0.099);
    EXPECT_GE(secondsTaken([&] { host->tone(0, 5); }), 0.049);

    openHost("no-such-audio-driver");
    EXPECT_FALSE(host->audioOpen());
    EXPECT_GE(secondsTaken([&] { host->tone(350, 20); }), 0.199);
    EXPECT_GE(secondsTaken([&] { host->tone(0, 5); }), 0.049);
}

// Paused whenever no tone plays and closed after a while without one, the
// sound device does not keep an idle window awake; a tone opens it again.
TEST_F(SdlHostTest, TheSoundDeviceClosesWhileIdleAndOpensForTheNextTone) {
    ASSERT_TRUE(host->audioOpen());
    host->wait(2100);
    EXPECT_FALSE(host->soundDeviceOpen());
    EXPECT_GE(secondsTaken([&] { host->tone(350, 10); }), 0.099);
    EXPECT_TRUE(host->soundDeviceOpen());
    EXPECT_EQ(host->beepsSeen(), 0);
    // A pause is no tone: it leaves a closed device closed.
    host->wait(2100);
    host->tone(0, 5);
    EXPECT_FALSE(host->soundDeviceOpen());
    EXPECT_TRUE(host->audioOpen());
}

// Without a sound device each beep is seen, not heard, and when it is over
// the window shows the display exactly as before.
TEST_F(SdlHostTest, WithoutASoundDeviceABeepIsSeenAndLeavesTheWindowAsItWas) {
    openHost("no-such-audio-driver");
    auto console = std::make_unique<Console>();
    for (int y = 0; y < displayHeight; ++y) {
        for (int x = 0; x < displayWidth; ++x) {
            console->frame[y][x] = y < 175 ? 4 : 1;
        }
    }
    host->present(*console);
    SDL_Delay(20);  // past the frame rate limit: the poll shows the frame
    uint16_t keystroke = 0;
    EXPECT_FALSE(host->pollKeystroke(keystroke));
    const WindowPixels before = readWindow(host->sdlWindow());

    EXPECT_GE(secondsTaken([&] { host->tone(350, 10); }), 0.099);
    EXPECT_EQ(host->beepsSeen(), 1);
    host->tone(0, 2);
    EXPECT_EQ(host->beepsSeen(), 1);
    const WindowPixels after = readWindow(host->sdlWindow());
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_EQ(std::memcmp(after.argb.get(), before.argb.get(), std::size_t(after.width) * after.height * 4), 0);

    // With a sound device the beep is heard instead.
    openHost("dummy");
    host->tone(350, 2);
    EXPECT_EQ(host->beepsSeen(), 0);
}

TEST_F(SdlHostTest, NoDisplayIsReportedNotRunOffScreen) {
    host.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SdlHost blind;
    const bool opened = blind.open("test");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (opened && driver != nullptr && std::strcmp(driver, "offscreen") != 0) {
        GTEST_SKIP() << "a display without X or Wayland: " << driver;
    }
    EXPECT_FALSE(opened);
    EXPECT_NE(std::strstr(blind.error(), "no display"), nullptr) << blind.error();
}

TEST_F(SdlHostTest, ClockIsLocalTime) {
    // The bounds come from the clock the host reads: std::time may read a
    // coarser clock that still shows the second before.
    const auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    const std::time_t before = now();
    const ClockReading reading = host->clock();
    const std::time_t after = now();
    std::tm fields{};
    fields.tm_year = reading.year - 1900;
    fields.tm_mon = reading.month - 1;
    fields.tm_mday = reading.day;
    fields.tm_hour = reading.hour;
    fields.tm_min = reading.minute;
    fields.tm_sec = reading.second;
    fields.tm_isdst = -1;
    const std::time_t read = std::mktime(&fields);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_GE(reading.hundredths, 0);
    EXPECT_LE(reading.hundredths, 99);
}

}  // namespace
