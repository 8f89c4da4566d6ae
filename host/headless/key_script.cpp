#include "headless/key_script.h"

#include <array>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

struct NamedKey {
    std::string_view name;
    uint16_t code;
};

constexpr NamedKey namedKeys[] = {
    {"Enter", key::enter},
    {"Esc", key::escape},
    {"BS", key::backspace},
    {"Space", ' '},
    {"#", '#'},
    {"Up", key::up},
    {"Down", key::down},
    {"Left", key::left},
    {"Right", key::right},
    {"C-Left", key::ctrlLeft},
    {"C-Right", key::ctrlRight},
    {"Home", key::home},
    {"End", key::end},
    {"PgUp", key::pageUp},
    {"PgDn", key::pageDown},
    {"F1", static_cast<uint16_t>(key::function(1))},
    {"F2", static_cast<uint16_t>(key::function(2))},
    {"F3", static_cast<uint16_t>(key::function(3))},
    {"F4", static_cast<uint16_t>(key::function(4))},
    {"F5", static_cast<uint16_t>(key::function(5))},
    {"F6", static_cast<uint16_t>(key::function(6))},
    {"F7", static_cast<uint16_t>(key::function(7))},
    {"F8", static_cast<uint16_t>(key::function(8))},
    {"F9", static_cast<uint16_t>(key::function(9))},
    {"F10", static_cast<uint16_t>(key::function(10))},
    {"F11", static_cast<uint16_t>(key::function(11))},
    {"F12", static_cast<uint16_t>(key::function(12))},
};
static_assert(std::size(namedKeys) == 27, "15 named keys and F1 to F12");

// Key names and directive words are read in any case: <enter> is <Enter>.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        // ASCII letters only, whatever the locale: 'E' (69) becomes 'e' (101), and bytes from 0x80
        // up compare as they are.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

// Directive names become file names in the output directory: letters,
// digits, '-', '_' and '.', not starting with '.', so that no name can reach
// outside it.
bool isFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The longest token from '<' to '>', both counted: room for a directive
// with a file name as long as the system allows (255 bytes).
constexpr std::size_t longestToken = longestScriptToken;
constexpr std::size_t readChunkBytes = 64 * 1024;

// Directives and the kind of event each makes; all take a file name.
struct Directive {
    std::string_view word;
    ScriptEvent::Kind kind;
};
constexpr Directive directiveTable[] = {
    {"shot", ScriptEvent::Kind::shot},
    {"text", ScriptEvent::Kind::text},
    {"link", ScriptEvent::Kind::link},
};

// The length of a UTF-8 sequence from its first byte; 0 for a byte that
// starts none (a continuation byte, or one of C0, C1, F5 to FF, which only
// overlong or out-of-range sequences could start).
std::size_t sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// Whether a decoded code point is the one shortest form of its length can
// give: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool isShortestForm(char32_t codePoint, std::size_t length) {
    constexpr char32_t leastCodePoint[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < leastCodePoint[length]) return false;
    return !(codePoint >= 0xD800 && codePoint <= 0xDFFF) && codePoint <= 0x10FFFF;
}

}  // namespace

ScriptError::ScriptError(int atLine, const std::string& badToken, const std::string& problem)
    : std::runtime_error("line " + std::to_string(atLine) + ": " + problem + ": " + badToken), line(atLine), token(badToken) {}

int namedKeyCode(std::string_view name) {
    for (const NamedKey& named : namedKeys) {
        if (sameWord(named.name, name)) return named.code;
    }
    return -1;
}

KeyScriptReader::KeyScriptReader(std::string_view text) : text_(text) {}

// Nothing is read yet: text_ starts empty, so the first peek() calls fill().
KeyScriptReader::KeyScriptReader(std::FILE* file) : file_(file) {}

void KeyScriptReader::fill() {
    // Keep only what is still unread, then add a chunk behind it.
    buffer_.erase(0, buffer_.size() - text_.size());
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + readChunkBytes);
    const std::size_t got = std::fread(buffer_.data() + kept, 1, readChunkBytes, file_);
    buffer_.resize(kept + got);
    text_ = buffer_;
    if (got == 0) {
        const bool failed = std::ferror(file_) != 0;
        file_ = nullptr;
        if (failed) throw ScriptError(line_, "", "cannot read the script");
    }
}

int KeyScriptReader::peek(std::size_t ahead) {
    while (ahead >= text_.size() && file_ != nullptr) fill();
    return ahead < text_.size() ? static_cast<uint8_t>(text_[ahead]) : -1;
}

ScriptEvent KeyScriptReader::nameOrDirective() {
    std::size_t close = 1;
    for (;; ++close) {
        const int c = peek(close);
        if (c == '>') break;
        if (c < 0 || c == '\n')
            throw ScriptError(line_, std::string(text_.substr(0, close)), "'<' without a closing '>'");
        if (close + 1 >= longestToken)
            throw ScriptError(line_, std::string(text_.substr(0, close + 1)) + "...",
                              "token longer than " + std::to_string(longestToken) + " characters");
    }
    const std::string token(text_.substr(0, close + 1));
    text_.remove_prefix(close + 1);
    const std::string_view inside = std::string_view(token).substr(1, token.size() - 2);
    const int code = namedKeyCode(inside);
    if (code >= 0) return {ScriptEvent::Kind::keystroke, static_cast<uint16_t>(code), {}, line_};

    if (sameWord(inside, "pause")) return {ScriptEvent::Kind::pause, 0, {}, line_};
    if (sameWord(inside, "poll")) return {ScriptEvent::Kind::poll, 0, {}, line_};
    if (sameWord(inside, "wait")) return {ScriptEvent::Kind::wait, 0, {}, line_};

    const std::size_t blank = inside.find(' ');
    const std::string_view word = inside.substr(0, blank);
    const std::string_view name = blank == std::string_view::npos ? std::string_view{} : inside.substr(blank + 1);
    for (const Directive& directive : directiveTable) {
        if (!sameWord(directive.word, word)) continue;
        if (!isFileName(name)) throw ScriptError(line_, token, "directive needs a name of letters, digits, '-', '_' or '.'");
        return {directive.kind, 0, std::string(name), line_};
    }
    throw ScriptError(line_, token, "unknown key or directive");
}

ScriptEvent KeyScriptReader::character() {
    const auto lead = static_cast<uint8_t>(peek());
    const std::size_t length = sequenceLength(lead);
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = length > 0;
    for (std::size_t k = 1; valid && k < length; ++k) {
        const int next = peek(k);
        valid = next >= 0 && (next & 0xC0) == 0x80;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (!valid || !isShortestForm(codePoint, length))
        throw ScriptError(line_, "byte " + std::to_string(lead), "not UTF-8");
    const std::string bytes(text_.substr(0, length));
    text_.remove_prefix(length);
    // Control characters are typed as their own codes.
    const int byte = codePoint < 0x20 || codePoint == 0x7F ? static_cast<int>(codePoint) : unicodeToCp437(codePoint);
    // A NUL would end the message where it is shown: it is named by its number.
    if (byte <= 0)
        throw ScriptError(line_, codePoint == 0 ? std::string("byte 0") : bytes,
                          "character not in the console's character set");
    return {ScriptEvent::Kind::keystroke, static_cast<uint16_t>(byte), {}, line_};
}

// Leaves the line end to next(), which counts it. Bytes are taken one at a time so that fill() can
// drop them, and a long comment does not pile up in buffer_.
void KeyScriptReader::skipComment() {
    for (int c = peek(); c >= 0 && c != '\n'; c = peek()) text_.remove_prefix(1);
}

bool KeyScriptReader::next(ScriptEvent& event) {
    // An editor's byte-order mark before the first line is no key.
    if (!begun_) {
        begun_ = true;
        if (peek(0) == 0xEF && peek(1) == 0xBB && peek(2) == 0xBF) text_.remove_prefix(3);
    }
    for (;;) {
        const int c = peek();
        if (c < 0) return false;
        if (c == '#' && atLineStart_) {
            skipComment();
            continue;
        }
        atLineStart_ = c == '\n';
        if (c == '\n' || c == '\r') {
            if (c == '\n') ++line_;
            text_.remove_prefix(1);
            continue;
        }
        if (c == '<' && peek(1) == '<') {
            text_.remove_prefix(2);
            event = {ScriptEvent::Kind::keystroke, '<', {}, line_};
            return true;
        }
        event = c == '<' ? nameOrDirective() : character();
        return true;
    }
}

std::vector<ScriptEvent> parseKeyScript(std::string_view script) {
    std::vector<ScriptEvent> events;
    KeyScriptReader reader(script);
    // next() assigns the whole event, so one that was moved from can be used again. A ScriptError
    // passes through to the caller, and the events before it are lost.
    for (ScriptEvent event; reader.next(event);) events.push_back(std::move(event));
    return events;
}
