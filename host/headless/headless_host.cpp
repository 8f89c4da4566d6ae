#include "headless/headless_host.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "headless/script_clock.h"
#include "headless/snapshot.h"
#include "console/console_data.h"

HeadlessHost::HeadlessHost(KeyScriptReader script, HeadlessSettings settings)
    : script_(std::move(script)), settings_(std::move(settings)) {}

bool HeadlessHost::lookAhead() {
    if (next_.has_value()) return true;
    ScriptEvent event;
    try {
        if (!script_.next(event)) return false;
    } catch (const ScriptError& error) {
        throw ScriptBroken{error.what()};
    }
    next_ = std::move(event);
    return true;
}

bool HeadlessHost::writeFile(bool picture, const std::string& name) {
    const std::string path = settings_.outDirectory + "/" + name + (picture ? ".png" : ".txt");
    // The console presents itself before every wait and poll, where the
    // directives are carried out; until it has, the display is blank.
    std::unique_ptr<Console> blank;
    if (shown_ == nullptr) blank = std::make_unique<Console>();
    const Console& shown = shown_ != nullptr ? *shown_ : *blank;
    const bool written = picture ? writeDisplayPng(shown, path) : writeTextDump(shown, path);
    if (!written) {
        ++failedWrites_;
        std::fprintf(stderr, "vantoril-headless: cannot write %s\n", path.c_str());
    }
    return written;
}

void HeadlessHost::carryOutDirectives(Point point) {
    bool pausePassed = false;
    while (lookAhead() && next_->kind != ScriptEvent::Kind::keystroke) {
        if (next_->kind == ScriptEvent::Kind::pause) {
            if (point == Point::poll || (point == Point::pause && pausePassed)) return;
            pausePassed = true;
            next_.reset();
            continue;
        }
        const ScriptEvent event = std::move(*next_);
        next_.reset();
        if (event.kind == ScriptEvent::Kind::poll) {
            keyForPoll_ = true;
            continue;
        }
        writeFile(event.kind == ScriptEvent::Kind::shot, event.name);
    }
}

uint16_t HeadlessHost::typeNextKey() {
    const uint16_t keystroke = next_->keystroke;
    next_.reset();
    keyForPoll_ = false;
    if (settings_.log != nullptr) std::fprintf(settings_.log, "key %04x\n", keystroke);
    return keystroke;
}

uint16_t HeadlessHost::waitKeystroke() {
    carryOutDirectives(Point::keyWait);
    if (!lookAhead()) {
        const bool text = writeFile(false, "final");
        const bool picture = writeFile(true, "final");
        std::fprintf(stderr, "vantoril-headless: the key script is used up while the program waits for a key");
        if (text && picture)
            std::fprintf(stderr, "; wrote %s/final.txt and %s/final.png", settings_.outDirectory.c_str(),
                         settings_.outDirectory.c_str());
        std::fprintf(stderr, "\n");
        throw ScriptUsedUp{};
    }
    return typeNextKey();
}

bool HeadlessHost::pollKeystroke(uint16_t& keystroke) {
    carryOutDirectives(Point::poll);
    if (!keyForPoll_ || !lookAhead() || next_->kind != ScriptEvent::Kind::keystroke) return false;
    keystroke = typeNextKey();
    return true;
}

void HeadlessHost::present(const Console& console) { shown_ = &console; }

void HeadlessHost::tone(int frequencyHz, int durationHundredths) {
    if (settings_.log != nullptr) std::fprintf(settings_.log, "tone %d %d\n", frequencyHz, durationHundredths);
    if (durationHundredths <= 0) return;
    if (settings_.fixedClock) elapsedHundredths_ += durationHundredths;
    else std::this_thread::sleep_for(std::chrono::milliseconds(10 * durationHundredths));
}

// Scripted keys are typed only when the program waits for one, or after a
// <poll> when it looks: a pause itself never sees a key.
void HeadlessHost::wait(int milliseconds) {
    if (settings_.log != nullptr) std::fprintf(settings_.log, "wait %d\n", milliseconds);
    carryOutDirectives(Point::pause);
    if (milliseconds <= 0 || !settings_.fixedClock) return;
    elapsedMillisecondsPart_ += milliseconds;
    elapsedHundredths_ += elapsedMillisecondsPart_ / 10;
    elapsedMillisecondsPart_ %= 10;
}

ClockReading HeadlessHost::clock() {
    return settings_.fixedClock ? clockAfter(settings_.clockStart, elapsedHundredths_) : systemClock();
}

void HeadlessHost::announce(const char* text) {
    if (settings_.log != nullptr) std::fprintf(settings_.log, "announce %s\n", text);
}
