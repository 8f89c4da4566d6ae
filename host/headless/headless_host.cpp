#include "headless/headless_host.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "console/console_data.h"
#include "console/cp437.h"
#include "common/command_line.h"
#include "common/fixed_clock.h"
#include "headless/snapshot.h"
#include "model/layout.h"

HeadlessHost::HeadlessHost(KeyScriptReader script, HeadlessSettings settings)
    : script_(std::move(script)), settings_(std::move(settings)) {}

void HeadlessHost::abandon(HeadlessStop reason) {
    stop_ = std::move(reason);
    throw RunAbandoned{};
}

bool HeadlessHost::readOne() {
    if (scriptEnded_) return false;
    ScriptEvent event;
    try {
        if (!script_.next(event)) {
            scriptEnded_ = true;
            return false;
        }
    } catch (const ScriptError& error) {
        abandon({HeadlessStop::scriptBroken, true, error.what()});
    }
    pending_.push_back(std::move(event));
    return true;
}

// Only looks: events it passes stay in pending_ and are scanned again next time until carryOut
// removes them. With <shot>, <poll>, key queued, a poll passes the shot, notes the <poll> and
// returns {2, true}; a pause finds no <pause> before the key and returns {0, false}, so the shot
// is held back.
HeadlessHost::Reach HeadlessHost::reach(Point point) {
    using Kind = ScriptEvent::Kind;
    // The <poll> may be gone from the queue already, carried out by an earlier pause while its key
    // stayed behind.
    bool pollSeen = keyForPoll_;
    bool pausePassed = false;
    for (std::size_t k = 0;; ++k) {
        if (k == pending_.size() && !readOne()) {
            // The end of the script: a wait for a key carries out what is
            // left, a pause what follows its <pause>, a poll nothing.
            const bool all = point == Point::keyWait || (point == Point::pause && pausePassed);
            return {all ? k : 0, false};
        }
        const Kind kind = pending_[k].kind;
        if (kind == Kind::keystroke) {
            if (point == Point::keyWait || (point == Point::poll && pollSeen)) return {k, true};
            return {point == Point::pause && pausePassed ? k : 0, false};
        }
        if (point == Point::keyWait) continue;
        // The <wait> itself stays queued and so blocks later pauses and polls too, until a wait
        // for a key passes over it.
        if (kind == Kind::wait) return {pausePassed ? k : 0, false};
        if (kind == Kind::poll) pollSeen = true;
        if (kind == Kind::pause) {
            if (point == Point::poll) return {0, false};
            // At a pause, the directives up to the first <pause> and from it
            // to the next one are carried out.
            if (pausePassed) return {k, false};
            pausePassed = true;
        }
    }
}

void HeadlessHost::carryOut(std::size_t count) {
    for (; count > 0; --count) {
        const ScriptEvent event = std::move(pending_.front());
        pending_.pop_front();
        if (event.kind == ScriptEvent::Kind::poll) keyForPoll_ = true;
        if (event.kind == ScriptEvent::Kind::shot || event.kind == ScriptEvent::Kind::text)
            writeFile(event.kind == ScriptEvent::Kind::shot, event.name);
        if (event.kind == ScriptEvent::Kind::link) writeLink(event.name);
    }
}

bool HeadlessHost::writeLink(const std::string& name) {
    const std::string path = settings_.outDirectory + "/" + name + ".txt";
    // Before the first command key there is no screen on display, and a
    // screen without its dates has no link: nothing is written then.
    const char* problem = !mainDisplaySeen_     ? "no screen is on display yet, only the information screen"
                          : screenLink_.empty() ? "the screen on display has no target date"
                                                : nullptr;
    if (problem == nullptr) problem = hostOutputProblem(path.c_str());
    if (problem == nullptr) {
        const std::string text = linkWithPageUrl(settings_.pageUrl, screenLink_) + "\n";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (file != nullptr && std::fclose(file) != 0) written = false;
        if (written) return true;
        problem = "it cannot be written";
    }
    ++failedWrites_;
    std::fprintf(stderr, "vantoril-headless: no link in %s: %s\n", path.c_str(), problem);
    return false;
}

bool HeadlessHost::writeFile(bool picture, const std::string& name) {
    const std::string path = settings_.outDirectory + "/" + name + (picture ? ".png" : ".txt");
    // The console presents itself before every wait and poll, where the
    // directives are carried out; until it has, the display is blank.
    std::unique_ptr<Console> blank;
    if (shown_ == nullptr) blank = std::make_unique<Console>();
    const Console& shown = shown_ != nullptr ? *shown_ : *blank;
    // Never over the prints, the log, the key script or a screen set.
    if (const char* problem = hostOutputProblem(path.c_str())) {
        ++failedWrites_;
        std::fprintf(stderr, "vantoril-headless: not written: %s\n", problem);
        return false;
    }
    const bool written = picture ? writeDisplayPng(shown, path) : writeTextDump(shown, path);
    if (!written) {
        ++failedWrites_;
        std::fprintf(stderr, "vantoril-headless: cannot write %s\n", path.c_str());
    }
    return written;
}

std::string HeadlessHost::writeFinal() {
    const bool text = writeFile(false, "final");
    const bool picture = writeFile(true, "final");
    // Both files are tried before this test, and the message names them only if both were written.
    if (!text || !picture) return {};
    return "; wrote " + settings_.outDirectory + "/final.txt and " + settings_.outDirectory + "/final.png";
}

std::string HeadlessHost::statusText() const {
    if (shown_ == nullptr) return {};
    const auto rowText = [this](int row) {
        std::string text;
        for (int column = 0; column < textColumns; ++column) {
            const uint8_t c = shown_->cellChar[row][column];
            char utf8[3];
            if (c == 0) text += ' ';
            else text.append(utf8, cp437ToUtf8(c, utf8));
        }
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    };
    // A message that waits for a key ends with "...": on a full-screen
    // display (the information screen, its closing message) it stands below
    // the status row, where the display has text of its own.
    for (int row = textRows - 1; row >= 0; --row) {
        const std::string text = rowText(row);
        if (text.size() >= 3 && text.ends_with("...")) return text;
    }
    std::string text = rowText(statusRow);
    for (int row = textRows - 1; text.empty() && row >= 0; --row) text = rowText(row);
    return text;
}

void HeadlessHost::stopIfStrict() {
    if (!settings_.strict || !beeped_) return;
    const std::string where = statusText();
    const std::string wrote = writeFinal();
    std::fprintf(stderr, "vantoril-headless: --strict: a key was refused or an error reported at: %s%s\n",
                 where.c_str(), wrote.c_str());
    abandon({HeadlessStop::strictStop, atMainDisplay_, where});
}

uint16_t HeadlessHost::typeNextKey() {
    const uint16_t keystroke = pending_.front().keystroke;
    pending_.pop_front();
    // Cleared whichever way the key was taken: one <poll> serves one key.
    keyForPoll_ = false;
    if (settings_.log != nullptr) std::fprintf(settings_.log, "key %04x\n", keystroke);
    return keystroke;
}

uint16_t HeadlessHost::waitKeystroke() {
    stopIfStrict();
    const Reach r = reach(Point::keyWait);
    carryOut(r.carryOut);
    if (!r.typesKey) {
        const std::string where = statusText();
        const std::string wrote = writeFinal();
        if (atMainDisplay_) {
            std::fprintf(stderr, "vantoril-headless: the key script is used up at the main display%s\n", wrote.c_str());
        } else {
            std::fprintf(stderr, "vantoril-headless: the key script is used up while the program waits at: %s%s\n",
                         where.c_str(), wrote.c_str());
        }
        abandon({HeadlessStop::scriptUsedUp, atMainDisplay_, where});
    }
    return typeNextKey();
}

bool HeadlessHost::pollKeystroke(uint16_t& keystroke) {
    stopIfStrict();
    const Reach r = reach(Point::poll);
    carryOut(r.carryOut);
    if (!r.typesKey) return false;
    keystroke = typeNextKey();
    return true;
}

// Keeps the address, not a copy: later pictures show the console as it is then, and it must
// outlive its use here.
void HeadlessHost::present(const Console& console) { shown_ = &console; }

// Only a key after <poll> reaches a look at the keyboard; the script's
// other keys wait for the program's next wait for a key, which a held-up
// print never comes to.
bool HeadlessHost::keysMayCome() { return reach(Point::poll).typesKey; }

void HeadlessHost::tone(int frequencyHz, int durationHundredths) {
    if (settings_.log != nullptr) std::fprintf(settings_.log, "tone %d %d\n", frequencyHz, durationHundredths);
    if (durationHundredths <= 0) return;
    if (settings_.fixedClock) elapsedHundredths_ += durationHundredths;
    else std::this_thread::sleep_for(std::chrono::milliseconds(10 * durationHundredths));
}

void HeadlessHost::beep(Beep kind, int frequencyHz, int durationHundredths) {
    if (kind != Beep::notice) beeped_ = true;
    tone(frequencyHz, durationHundredths);
}

// Scripted keys are typed only when the program waits for one, or after a
// <poll> when it looks: a pause itself never sees a key.
void HeadlessHost::wait(int milliseconds) {
    if (settings_.log != nullptr) std::fprintf(settings_.log, "wait %d\n", milliseconds);
    // Before the clock moves, and for a pause of zero length as well.
    carryOut(reach(Point::pause).carryOut);
    if (milliseconds <= 0 || !settings_.fixedClock) return;
    // The remainder is carried over so that short waits add up: two of 25 ms give 2 hundredths
    // with 5 ms left, then 3, making 5 in all.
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
