// Key scripts: the keys and directives that drive the program without a
// keyboard. Every character is one keystroke typed as itself, line ends are
// ignored, "<<" types '<', and "<...>" names a key (<Enter>, <F5>, <#>, ...)
// or a directive (<shot NAME>, <text NAME>, <link NAME>, <pause>, <poll>,
// <wait>), in any case. A line whose first character is '#' is a comment; a
// '#' anywhere else is typed, and <#> types it at the start of a line.
//
// A script is read as a stream, one event at a time: a long script costs no
// more memory than its longest token, and the program starts before its end
// has been read. A bad token is found when the reading reaches it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct ScriptEvent {
    // pause: the directives after it wait for the program's next pause (the
    // wait after each step of a continuous zoom) instead of the next poll.
    // poll: the keystroke after it is typed at the program's next look at the
    // keyboard (a poll) instead of its next wait for a key, so that a script
    // can press Escape during a long operation.
    // wait: the directives after it wait for the program's next wait for a
    // key, past any look at the keyboard or pause before it.
    // link: the link of the screen on display is written to NAME.txt.
    enum class Kind { keystroke, shot, text, link, pause, poll, wait };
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

class KeyScriptReader {
public:
    // Reads the script from memory; the text must outlive the reader.
    explicit KeyScriptReader(std::string_view text);
    // Streams the script from an open file, which the reader does not close.
    explicit KeyScriptReader(std::FILE* file);

    // The next event; false at the end of the script. Throws ScriptError at
    // a bad token or when the file cannot be read.
    bool next(ScriptEvent& event);

private:
    // The byte `ahead` places after the next unread one, -1 past the end.
    int peek(std::size_t ahead = 0);
    void fill();
    ScriptEvent nameOrDirective();
    ScriptEvent character();
    // Passes the rest of a comment line, up to its line end.
    void skipComment();

    std::FILE* file_ = nullptr;
    std::string buffer_;     // bytes read from the file and not yet taken
    std::string_view text_;  // the unread script: in buffer_ or in memory
    bool begun_ = false;     // the start (and a byte-order mark there) has been looked at
    int line_ = 1;
    bool atLineStart_ = true;
};

// The longest token a script accepts, from '<' to '>' with both counted.
inline constexpr std::size_t longestScriptToken = 300;

// The whole script at once, for scripts held in memory.
std::vector<ScriptEvent> parseKeyScript(std::string_view script);

// The key code of a key name written between angle brackets ("F12" for
// <F12>), or -1 when there is no such key.
int namedKeyCode(std::string_view name);
