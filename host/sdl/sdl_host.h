// The window host: the console shown in an SDL2 window at the 4:3 shape of
// the screen it was made for, the keyboard read from it, tones through the
// sound device (or, without one, seen as a flash of the border around the
// picture) and the system's local time.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "console/host.h"
#include "sdl/key_translation.h"
#include "common/picture_rect.h"
#include "model/layout.h"

class SdlHost final : public Host {
public:
    SdlHost() = default;
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens the window, and the audio device where there is one. False, with
    // the reason in error(), when no window can be opened.
    bool open(const char* title);
    const char* error() const { return errorText; }

    uint16_t waitKeystroke() override;
    bool pollKeystroke(uint16_t& keystroke) override;
    bool takeKeystrokeTypedMeanwhile(uint16_t& keystroke) override;
    void present(const Console& console) override;
    void tone(int frequencyHz, int durationHundredths) override;
    ClockReading clock() override;
    void wait(int milliseconds) override;
    int waitWritable(int fd, int milliseconds) override;

    // Shows "<title> – text" in the window's title for a few seconds.
    void announce(const char* text) override;
    // Keeps the link of the screen on display for Ctrl+L.
    void screenLink(const char* link) override;
    // What the links Ctrl+L copies begin with, before '#'; none unless set.
    void setPageUrl(const char* url);
    // Ctrl+L: the link to the system's clipboard, and the title says so.
    void copyLink();

    // Whether a sound device was found when the window opened: tones are
    // heard; otherwise each beep is seen as a flash.
    bool audioOpen() const { return soundFound; }
    // Whether the sound device is open now. It is paused whenever no tone
    // plays, and closed once none has played for a while, so that an idle
    // window is not woken by the device; the next tone opens it again.
    bool soundDeviceOpen() const { return audioDevice != 0; }
    // How many beeps were shown as a flash.
    int beepsSeen() const { return flashCount; }
    SDL_Window* sdlWindow() const { return window; }
    // Where Print Screen saves its pictures; the working directory unless set.
    void setScreenshotDirectory(const char* directory);
    // How the picture is sized in the window; the largest 4:3 unless set.
    void setPictureScaling(PictureScaling scaling);
    // The picture's place in the drawable as last painted.
    const PictureLayout& shownPicture() const { return shownLayout; }

private:
    // Opens the sound device where there is one, quietly, as for the
    // display; true when it is open. closeIdleAudio closes it (and SDL's
    // audio, whose backends may keep threads of their own) once no tone has
    // played for a while.
    bool openAudio();
    void closeAudio();
    void closeIdleAudio();
    // Takes in every waiting event.
    void handleWaitingEvents();
    // Copies the presented console's frame, if it changed, for the next paint.
    void takePresentedFrame();
    // Where the program waits: events handled, a close or a signal thrown as
    // QuitRequested, and the newest frame painted.
    void showWindowAsItStands();
    // The oldest typed keystroke, taken from the queue (which holds one).
    uint16_t takeTypedKey();
    void handleEvent(const SDL_Event& event);
    void carryOut(const TranslatedInput& input);
    void toggleFullScreen();
    void restoreTitleWhenDue();
    void repaint();
    void beginQuitting();
    void throwIfQuitting();
    bool ensureCrispTexture(int width, int height);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* displayTexture = nullptr;  // 640 x 350, the palette applied
    SDL_Texture* crispTexture = nullptr;    // the display at whole multiples
    int crispWidth = 0;
    int crispHeight = 0;
    SDL_AudioDeviceID audioDevice = 0;
    int audioRateHz = 0;
    bool soundFound = false;
    uint32_t lastSoundTicks = 0;  // when the device last played or opened
    bool flashing = false;        // a beep is shown as the border's flash
    int flashCount = 0;
    bool videoStarted = false;

    // The display as last taken from a presented console, kept for repaints
    // and Print Screen.
    uint8_t frame[displayHeight][displayWidth] = {};
    // The console presented since its frame was last taken: during long work
    // it is presented far more often than a window shows frames, so its
    // frame is compared and copied only when one is due, and before every
    // wait, Print Screen and repaint.
    const Console* presentedConsole = nullptr;
    uint32_t pixels[displayHeight][displayWidth] = {};
    bool framePending = false;  // presented but not yet on the window
    bool repaintNeeded = false;
    uint32_t lastRenderTicks = 0;
    // When a poll next looks at the window system's events (SDL ticks).
    uint32_t nextEventLookTicks = 0;

    // Keystrokes typed and not yet read by the program.
    uint16_t keyQueue[64] = {};
    int keyHead = 0;
    int keyCount = 0;
    KeyTranslator translator;

    bool quitting = false;
    // Full screen as the window manager's state, or, on an X display
    // without one, as the window moved and sized over the whole screen.
    bool fullScreen = false;
    bool coveringScreen = false;
    SDL_Rect windowed{};  // size and place to return to
    PictureScaling scaling = PictureScaling::largest;
    PictureLayout shownLayout;
    char screenshotDirectory[1024] = ".";
    char baseTitle[128] = "";
    char latestLink[1024] = "";   // of the screen last at the main display
    char pageUrl[1024] = "";
    bool titleAnnouncing = false;
    uint32_t titleRestoreTicks = 0;
    char errorText[256] = "";
};

// SIGHUP (the terminal went away) ends the program as closing the window
// does. SDL itself turns SIGINT and SIGTERM into its quit event; this adds a
// handler for SIGHUP that only sets a flag, which the host reads (and
// clears) in its event loop.
void installHangupHandler();
bool takeHangup();
