#include "headless/key_script.h"

#include <array>

#include "console/cp437.h"
#include "console/keys.h"

namespace {

struct NamedKey {
    std::string_view name;
    uint16_t code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", key::enter},
    {"Esc", key::escape},
    {"BS", key::backspace},
    {"Space", ' '},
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
static_assert(std::size(kNamedKeys) == 26, "14 named keys and F1 to F12");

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

// Decodes one UTF-8 character at text[at]; returns its length, or 0 when the
// bytes are not valid UTF-8.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[at + k]); };
    const uint8_t lead = byte(0);
    std::size_t length;
    if (lead < 0x80) length = 1, codePoint = lead;
    else if (lead >= 0xC2 && lead < 0xE0) length = 2, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead < 0xF0) length = 3, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead < 0xF5) length = 4, codePoint = lead & 0x07;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(k) & 0x3F);
    }
    return length;
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& token, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ": " + problem + ": " + token), line(line), token(token) {}

int namedKeyCode(std::string_view name) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) return named.code;
    }
    return -1;
}

std::vector<ScriptEvent> parseKeyScript(std::string_view script) {
    std::vector<ScriptEvent> events;
    int line = 1;
    std::size_t at = 0;
    const auto typeKey = [&](uint16_t code) { events.push_back({ScriptEvent::Kind::keystroke, code, {}, line}); };
    while (at < script.size()) {
        const char c = script[at];
        if (c == '\n') {
            ++line;
            ++at;
            continue;
        }
        if (c == '\r') {
            ++at;
            continue;
        }
        if (c == '<' && at + 1 < script.size() && script[at + 1] == '<') {
            typeKey('<');
            at += 2;
            continue;
        }
        if (c == '<') {
            const std::size_t close = script.find_first_of(">\n", at);
            if (close == std::string_view::npos || script[close] != '>') {
                const std::size_t end = close == std::string_view::npos ? script.size() : close;
                throw ScriptError(line, std::string(script.substr(at, end - at)), "'<' without a closing '>'");
            }
            const std::string_view inside = script.substr(at + 1, close - at - 1);
            const std::string token(script.substr(at, close - at + 1));
            at = close + 1;
            const int code = namedKeyCode(inside);
            if (code >= 0) {
                typeKey(static_cast<uint16_t>(code));
                continue;
            }
            const std::size_t blank = inside.find(' ');
            const std::string_view word = inside.substr(0, blank);
            if (word != "shot" && word != "text") throw ScriptError(line, token, "unknown key or directive");
            const std::string_view name = blank == std::string_view::npos ? std::string_view{} : inside.substr(blank + 1);
            if (!isFileName(name)) throw ScriptError(line, token, "directive needs a name of letters, digits, '-', '_' or '.'");
            const auto kind = word == "shot" ? ScriptEvent::Kind::shot : ScriptEvent::Kind::text;
            events.push_back({kind, 0, std::string(name), line});
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(script, at, codePoint);
        if (length == 0) throw ScriptError(line, "byte " + std::to_string(static_cast<uint8_t>(c)), "not UTF-8");
        // Control characters are typed as their own codes.
        const int byte = codePoint < 0x20 || codePoint == 0x7F ? static_cast<int>(codePoint) : unicodeToCp437(codePoint);
        if (byte <= 0) throw ScriptError(line, std::string(script.substr(at, length)), "character not in the console's character set");
        typeKey(static_cast<uint16_t>(byte));
        at += length;
    }
    return events;
}
