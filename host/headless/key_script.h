// Key scripts: the keys and directives that drive the program without a
// keyboard. Every character is one keystroke typed as itself, line ends are
// ignored, "<<" types '<', and "<...>" names a key (<Enter>, <F5>, ...) or a
// directive (<shot NAME>, <text NAME>, <pause>).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct ScriptEvent {
    // pause: the directives after it wait for the program's next pause (the
    // wait after each step of a continuous zoom) instead of the next poll.
    enum class Kind { keystroke, shot, text, pause };
    Kind kind = Kind::keystroke;
    uint16_t keystroke = 0;  // for a keystroke: the key code as the program reads it
    std::string name;        // for a directive: the file name without extension
    int line = 0;            // script line it came from, counting from 1
};

// A script that cannot be read; the message names the bad token and its line.
struct ScriptError : std::runtime_error {
    ScriptError(int line, const std::string& token, const std::string& problem);
    int line;
    std::string token;
};

std::vector<ScriptEvent> parseKeyScript(std::string_view script);

// The key code of a key name written between angle brackets ("F12" for
// <F12>), or -1 when there is no such key.
int namedKeyCode(std::string_view name);
