#include "sdl/sdl_host.h"

#include <poll.h>

#include <cerrno>

#include <csignal>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console_data.h"
#include "common/command_line.h"
#include "console/palette.h"
#include "sdl/display_problem.h"
#include "sdl/quiet_stderr.h"
#include "sdl/renderer_choice.h"
#include "common/screenshot.h"
#include "sdl/tone_generator.h"
#include "sdl/window_icon.h"
#include "sdl/window_system.h"

namespace {

volatile std::sig_atomic_t hangupFlag = 0;

// The colour of a palette index as the window's texture takes it; indices
// outside 0 to 15 use their low four bits, as the display hardware did.
uint32_t argbOf(uint8_t index) {
    return 0xFF000000u | displayPalette[index & 15];
}

void onHangup(int) {
    hangupFlag = 1;
}

// How long a wait for a key sleeps before it looks at the hang-up flag
// again. A signal usually wakes the wait at once; this bounds it when not.
constexpr int waitSliceMilliseconds = 250;
// How long one look at a held-up printer lasts before the window's events
// are handled again.
constexpr int printerLookMilliseconds = 10;
// Frames presented more often than this while the program polls the
// keyboard are shown together with the next one.
constexpr uint32_t minFrameMilliseconds = 15;
// How long the sound device stays open after a tone, for the next beep;
// after that it is closed until one comes.
constexpr uint32_t audioIdleMilliseconds = 2000;
// The colour of the flash that shows a beep without a sound device.
constexpr uint8_t flashColour = 14;
// How long the title tells of an announcement before it is plain again.
constexpr uint32_t announcementMilliseconds = 4000;
// The window can be made this small; below it the text is no longer legible.
constexpr int minimumWindowWidth = 320;
constexpr int minimumWindowHeight = 240;

void queueSamples(void* context, const int16_t* samples, int count) {
    const auto device = *static_cast<SDL_AudioDeviceID*>(context);
    SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(int16_t)));
}

}  // namespace

void installHangupHandler() {
    struct sigaction action {};
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGHUP, &action, nullptr);
}

bool takeHangup() {
    if (hangupFlag == 0) {
        return false;
    }
    hangupFlag = 0;
    return true;
}

SdlHost::~SdlHost() {
    closeAudio();
    if (crispTexture != nullptr) {
        SDL_DestroyTexture(crispTexture);
    }
    if (displayTexture != nullptr) {
        SDL_DestroyTexture(displayTexture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Quit();
}

bool SdlHost::open(const char* title) {
    installHangupHandler();
    int videoStatus;
    {
        const QuietStandardError quiet;
        videoStatus = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (videoStatus != 0) {
        describeMissingDisplay(SDL_GetError(), errorText, sizeof errorText);
        return false;
    }
    videoStarted = true;
    // Without a display SDL falls back to drawing off screen: the program
    // would run where nobody sees it, waiting for keys nobody can type.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (chosen == nullptr || *chosen == 0) &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        describeMissingDisplay(nullptr, errorText, sizeof errorText);
        return false;
    }

    // The largest whole multiple of the display that fits the desktop, with
    // room left for the window's title bar.
    constexpr int decorationAllowance = 48;
    SDL_Rect desktop{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
        SDL_GetDisplayBounds(0, &desktop);
    }
    const int scale = largestWholeScale(desktop.w, desktop.h - decorationAllowance);
    const int height = displayHeight * (scale < 1 ? 1 : scale);
    const int width = pictureWidthForHeight(height);
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::snprintf(errorText, sizeof errorText, "cannot open the window: %s", SDL_GetError());
        return false;
    }
    std::snprintf(baseTitle, sizeof baseTitle, "%s", title);
    SDL_SetWindowMinimumSize(window, minimumWindowWidth, minimumWindowHeight);
    setWindowIcon(window);
    tolerateVanishedWindows(window);
    renderer = createWindowRenderer(window);
    if (renderer == nullptr) {
        std::snprintf(errorText, sizeof errorText, "cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    displayTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       displayWidth, displayHeight);
    if (displayTexture == nullptr) {
        std::snprintf(errorText, sizeof errorText, "cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(displayTexture, SDL_ScaleModeNearest);
    for (auto& row : pixels) {
        for (uint32_t& pixel : row) {
            pixel = argbOf(0);
        }
    }
    SDL_UpdateTexture(displayTexture, nullptr, pixels, sizeof pixels[0]);
    // The program waits for keys most of the time: let the screen saver run.
    SDL_EnableScreenSaver();
    SDL_StartTextInput();

    // Whether there is a sound device decides for the whole run how beeps
    // are given: heard, or seen as a flash of the border.
    soundFound = openAudio();
    repaint();
    return true;
}

bool SdlHost::openAudio() {
    if (audioDevice != 0) {
        return true;
    }
    const QuietStandardError quiet;
    // A sound server is found through the session's runtime folder (or a
    // server named outright); without either none can be reached, and its
    // client library would only leave folders of its own behind in the
    // home and temporary folders. The sound card is then asked directly,
    // unless SDL_AUDIODRIVER names a driver.
    const char* runtimeFolder = SDL_getenv("XDG_RUNTIME_DIR");
    const char* soundServer = SDL_getenv("PULSE_SERVER");
    if ((runtimeFolder == nullptr || *runtimeFolder == 0) && (soundServer == nullptr || *soundServer == 0)) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "alsa", SDL_HINT_DEFAULT);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audioDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioRateHz = obtained.freq;
    // Paused until a tone is queued: a device that plays keeps waking the
    // program to be fed silence.
    SDL_PauseAudioDevice(audioDevice, 1);
    lastSoundTicks = SDL_GetTicks();
    return true;
}

void SdlHost::closeAudio() {
    if (audioDevice == 0) {
        return;
    }
    SDL_CloseAudioDevice(audioDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioDevice = 0;
}

// A paused device still wakes SDL's audio thread every few milliseconds to
// write silence, and a backend may keep threads of its own while SDL's audio
// is started, so both are closed once the device has been quiet a while.
void SdlHost::closeIdleAudio() {
    if (audioDevice != 0 && SDL_GetTicks() - lastSoundTicks >= audioIdleMilliseconds) {
        closeAudio();
    }
}

void SdlHost::setScreenshotDirectory(const char* directory) {
    std::snprintf(screenshotDirectory, sizeof screenshotDirectory, "%s", directory);
}

void SdlHost::setPictureScaling(PictureScaling newScaling) {
    scaling = newScaling;
    repaintNeeded = true;
}

void SdlHost::announce(const char* text) {
    if (window == nullptr) {
        return;
    }
    char title[sizeof baseTitle + 256];
    std::snprintf(title, sizeof title, "%s \u2013 %s", baseTitle, text);
    setWindowTitle(window, title);
    titleAnnouncing = true;
    titleRestoreTicks = SDL_GetTicks() + announcementMilliseconds;
}

void SdlHost::restoreTitleWhenDue() {
    if (titleAnnouncing && int32_t(SDL_GetTicks() - titleRestoreTicks) >= 0) {
        setWindowTitle(window, baseTitle);
        titleAnnouncing = false;
    }
}

// [SECTION] Keyboard and window events

void SdlHost::beginQuitting() {
    quitting = true;
    // The shutdown saves the screen set without showing anything more.
    if (window != nullptr) {
        SDL_HideWindow(window);
    }
}

void SdlHost::throwIfQuitting() {
    if (takeHangup()) {
        beginQuitting();
    }
    if (quitting) {
        throw QuitRequested();
    }
}

uint16_t SdlHost::waitKeystroke() {
    for (;;) {
        showWindowAsItStands();
        if (keyCount > 0) {
            return takeTypedKey();
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, waitSliceMilliseconds)) {
            handleEvent(event);
        }
    }
}

// A look at the window system's events costs about as much as a column of
// the wave, and a continuous zoom polls before every column: a poll looks at
// most once a frame interval and otherwise only takes the keys already read.
// Escape typed during a step is read within that interval, and in the pause
// after the step at once (wait handles every event as it comes).
bool SdlHost::pollKeystroke(uint16_t& keystroke) {
    if (keyCount == 0 && !SDL_TICKS_PASSED(SDL_GetTicks(), nextEventLookTicks)) {
        throwIfQuitting();
        return false;
    }
    handleWaitingEvents();
    throwIfQuitting();
    if (SDL_GetTicks() - lastRenderTicks >= minFrameMilliseconds) {
        takePresentedFrame();
    }
    if (repaintNeeded || (framePending && SDL_GetTicks() - lastRenderTicks >= minFrameMilliseconds)) {
        repaint();
    }
    nextEventLookTicks = SDL_GetTicks() + minFrameMilliseconds;
    if (keyCount == 0) {
        return false;
    }
    keystroke = takeTypedKey();
    return true;
}

// The key events that came while the program slept through a tone are in
// the window system's queue: they are read now, in the order typed.
bool SdlHost::takeKeystrokeTypedMeanwhile(uint16_t& keystroke) {
    handleWaitingEvents();
    throwIfQuitting();
    if (keyCount == 0) {
        return false;
    }
    keystroke = takeTypedKey();
    return true;
}

uint16_t SdlHost::takeTypedKey() {
    const uint16_t keystroke = keyQueue[keyHead];
    keyHead = (keyHead + 1) % int(std::size(keyQueue));
    --keyCount;
    return keystroke;
}

void SdlHost::showWindowAsItStands() {
    handleWaitingEvents();
    throwIfQuitting();
    takePresentedFrame();
    if (framePending || repaintNeeded) {
        repaint();
    }
}

void SdlHost::handleWaitingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
    }
    restoreTitleWhenDue();
    closeIdleAudio();
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        beginQuitting();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // SDL also sends its quit event when the last window closes,
            // unless told otherwise; either ends the program.
            beginQuitting();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            repaintNeeded = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The textures' contents are gone; they are drawn again in full.
        framePending = true;
        crispWidth = 0;
        repaintNeeded = true;
        break;
    default:
        break;
    }
    TranslatedInput input;
    translateEvent(translator, event, input);
    carryOut(input);
}

void SdlHost::carryOut(const TranslatedInput& input) {
    for (int i = 0; i < input.keystrokeCount; ++i) {
        // A full queue drops the key, as the PC's keyboard buffer did.
        if (keyCount < int(std::size(keyQueue))) {
            keyQueue[(keyHead + keyCount) % int(std::size(keyQueue))] = input.keystrokes[i];
            ++keyCount;
        }
    }
    switch (input.command) {
    case WindowCommand::toggleFullScreen:
        toggleFullScreen();
        break;
    case WindowCommand::saveScreenshot: {
        ScreenshotFailure failure;
        takePresentedFrame();
        const int number = saveScreenshot(screenshotDirectory, frame, &failure);
        const std::string text = screenshotAnnouncement(number, failure);
        if (number == 0) {
            std::fprintf(stderr, "vantoril: %s in %s\n", text.c_str(), screenshotDirectory);
        }
        announce(text.c_str());
        break;
    }
    case WindowCommand::copyLink:
        copyLink();
        break;
    case WindowCommand::none:
        break;
    }
}

void SdlHost::screenLink(const char* link) {
    std::snprintf(latestLink, sizeof latestLink, "%s", link);
}

void SdlHost::setPageUrl(const char* url) {
    std::snprintf(pageUrl, sizeof pageUrl, "%s", url);
}

void SdlHost::copyLink() {
    // Before the first command key there is no screen on display; a screen
    // without its dates has no link.
    if (latestLink[0] == '\0') {
        announce("no link: the screen has no target date yet");
        return;
    }
    const std::string link = linkWithPageUrl(pageUrl, latestLink);
    if (SDL_SetClipboardText(link.c_str()) != 0) {
        std::fprintf(stderr, "vantoril: the link cannot be copied: %s\n", SDL_GetError());
        announce("the link cannot be copied to the clipboard");
        return;
    }
    announce("link to this screen copied to the clipboard");
}

void SdlHost::toggleFullScreen() {
    if (window == nullptr) {
        return;
    }
    if (!fullScreen && !coveringScreen) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        if (windowManagerRuns(window)) {
            fullScreen = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        } else {
            // Nobody would act on the full-screen request: the window would
            // keep its size while the program drew for the whole screen.
            const int displayIndex = SDL_GetWindowDisplayIndex(window);
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(displayIndex < 0 ? 0 : displayIndex, &screen) == 0) {
                SDL_SetWindowPosition(window, screen.x, screen.y);
                SDL_SetWindowSize(window, screen.w, screen.h);
                SDL_RaiseWindow(window);
                coveringScreen = true;
            }
        }
    } else {
        if (fullScreen) {
            SDL_SetWindowFullscreen(window, 0);
        }
        fullScreen = false;
        coveringScreen = false;
        if (windowed.w > 0 && windowed.h > 0) {
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }
    repaintNeeded = true;
}

// [SECTION] Display

void SdlHost::present(const Console& console) {
    presentedConsole = &console;
    if (SDL_GetTicks() - lastRenderTicks >= minFrameMilliseconds) {
        takePresentedFrame();
        if (framePending) {
            repaint();
        }
    }
}

void SdlHost::takePresentedFrame() {
    if (presentedConsole == nullptr) {
        return;
    }
    if (std::memcmp(frame, presentedConsole->frame, sizeof frame) != 0) {
        std::memcpy(frame, presentedConsole->frame, sizeof frame);
        framePending = true;
    }
    presentedConsole = nullptr;
}

bool SdlHost::ensureCrispTexture(int width, int height) {
    if (crispTexture != nullptr && crispWidth == width && crispHeight == height) {
        return true;
    }
    if (crispTexture != nullptr) {
        SDL_DestroyTexture(crispTexture);
        crispTexture = nullptr;
    }
    crispWidth = 0;
    crispHeight = 0;
    if (!SDL_RenderTargetSupported(renderer)) {
        return false;
    }
    crispTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (crispTexture == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(crispTexture, SDL_ScaleModeLinear);
    crispWidth = width;
    crispHeight = height;
    return true;
}

void SdlHost::repaint() {
    if (renderer == nullptr || displayTexture == nullptr) {
        return;
    }
    if (framePending) {
        // Colours are looked up only for frames that are shown.
        for (int y = 0; y < displayHeight; ++y) {
            for (int x = 0; x < displayWidth; ++x) {
                pixels[y][x] = argbOf(frame[y][x]);
            }
        }
        SDL_UpdateTexture(displayTexture, nullptr, pixels, sizeof pixels[0]);
    }
    framePending = false;
    repaintNeeded = false;
    lastRenderTicks = SDL_GetTicks();
    // In the drawable's own pixels: on a high-DPI screen the window's size
    // in points is smaller.
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight) != 0) {
        return;
    }
    const PictureLayout normal = pictureLayout(drawableWidth, drawableHeight, scaling);
    const FlashLayout flash = flashLayout(drawableWidth, drawableHeight, normal);
    const PictureLayout layout = flashing ? flash.picture : normal;
    shownLayout = layout;
    const SDL_Rect destination{layout.x, layout.y, layout.width, layout.height};
    // Nearest-neighbour to the largest whole multiples within the picture
    // keeps every pixel edge sharp; the last, linear step by the remaining
    // fraction (less than double) blends each edge over one pixel at most.
    SDL_Texture* source = displayTexture;
    if (ensureCrispTexture(displayWidth * layout.nearestScaleX, displayHeight * layout.nearestScaleY) &&
        SDL_SetRenderTarget(renderer, crispTexture) == 0) {
        SDL_RenderCopy(renderer, displayTexture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        source = crispTexture;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (flashing) {
        // The band around the picture; the picture goes over its middle.
        const uint32_t colour = argbOf(flashColour);
        SDL_SetRenderDrawColor(renderer, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 255);
        const SDL_Rect band{layout.x - flash.border, layout.y - flash.border, layout.width + 2 * flash.border,
                            layout.height + 2 * flash.border};
        SDL_RenderFillRect(renderer, &band);
    }
    SDL_RenderCopy(renderer, source, nullptr, &destination);
    SDL_RenderPresent(renderer);
}

// [SECTION] Speaker and clock

void SdlHost::tone(int frequencyHz, int durationHundredths) {
    if (durationHundredths <= 0) {
        return;
    }
    const bool beep = frequencyHz > 0;
    // A device closed while idle opens again for the beep; one that went
    // away meanwhile leaves the beep to be seen.
    const bool heard = beep && soundFound && openAudio();
    const bool audible = heard && frequencyHz < audioRateHz / 2;
    // What the beep is about is on the window while it sounds; without a
    // sound device, the border around it flashes for the beep's length.
    takePresentedFrame();
    flashing = beep && !heard;
    if (flashing) {
        ++flashCount;
    }
    if (framePending || flashing) {
        repaint();
    }
    const uint32_t start = SDL_GetTicks();
    const uint32_t lengthMilliseconds = uint32_t(durationHundredths) * 10;
    if (audible) {
        // Each tone starts and ends at silence with a short ramp, so the
        // device can be started and paused around it without a click.
        streamTone(audioRateHz, frequencyHz, durationHundredths, queueSamples, &audioDevice);
        SDL_PauseAudioDevice(audioDevice, 0);
    }
    SDL_Delay(lengthMilliseconds);
    if (audible) {
        // Let the device catch up with the samples of this beep before the
        // program goes on, within a bound in case it has stalled.
        constexpr uint32_t catchUpMilliseconds = 100;
        while (SDL_GetQueuedAudioSize(audioDevice) > 0 &&
               SDL_GetTicks() - start < lengthMilliseconds + catchUpMilliseconds) {
            SDL_Delay(2);
        }
        SDL_PauseAudioDevice(audioDevice, 1);
        lastSoundTicks = SDL_GetTicks();
    }
    if (flashing) {
        flashing = false;
        repaint();
    }
}

// [SECTION] Pauses

// A pause between the steps of a long operation: the frame just presented
// goes on the window at once, and the window stays alive (moved, exposed,
// closed) while the time passes. A typed key ends the pause early, so that
// Escape is read without waiting out the rest of it.
void SdlHost::wait(int milliseconds) {
    const uint32_t start = SDL_GetTicks();
    for (;;) {
        showWindowAsItStands();
        const uint32_t passed = SDL_GetTicks() - start;
        if (keyCount > 0 || milliseconds <= 0 || passed >= uint32_t(milliseconds)) {
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, int(uint32_t(milliseconds) - passed))) {
            handleEvent(event);
        }
    }
}

// A print the printer holds up waits in short looks at the printer, with
// the window alive between them: closing it, or SIGTERM or SIGHUP, ends
// the wait (and the program, which saves) at once.
int SdlHost::waitWritable(int fd, int milliseconds) {
    const uint32_t start = SDL_GetTicks();
    for (;;) {
        showWindowAsItStands();
        pollfd look{fd, POLLOUT, 0};
        const uint32_t passed = SDL_GetTicks() - start;
        const int left = milliseconds > int(passed) ? milliseconds - int(passed) : 0;
        const int ready = ::poll(&look, 1, left < printerLookMilliseconds ? left : printerLookMilliseconds);
        // A signal (SDL's for SIGTERM, ours for SIGHUP) cuts the look short.
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 0 || left == 0) {
            showWindowAsItStands();
            return ready;
        }
    }
}

// The same local clock as the headless host's without --clock.
ClockReading SdlHost::clock() { return systemClock(); }
