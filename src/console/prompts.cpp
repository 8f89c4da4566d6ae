// Prompts and line input on single text rows: centred and coloured text,
// blanking a row, a question answered by one key from the list it is given
// (refused keys get the short beep) and a line typed at the cursor.
#include "console/prompts.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/host.h"
#include "console/keys.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

int centredColumn(const char* text) {
    const int column = (textColumns - 1 - static_cast<int>(std::strlen(text))) / 2;
    return column < 0 ? 0 : column;
}

// One column to the right, on to the next row after column 79, never past
// the last row (so that coloured text never scrolls the display).
void advanceCursor() {
    const auto [column, row] = getCursor();
    if (column < textColumns - 1) setCursor(column + 1, row);
    else setCursor(0, row + 1);
}

bool isAllowed(int16_t code, std::span<const int16_t> allowed) {
    for (const int16_t key : allowed) {
        if (key == code) return true;
    }
    return false;
}

}  // namespace

void putCentred(const char* text, int row) {
    setCursor(centredColumn(text), row);
    putText(text);
}

void putCentredInColour(const char* text, int row, int colour) {
    setCursor(centredColumn(text), row);
    putColoured(text, colour);
}

void putColoured(const char* text, int colour) {
    for (const char* p = text; *p != '\0'; ++p) {
        putCharAttr(static_cast<uint8_t>(*p), colour, 1);
        advanceCursor();
    }
}

void putBlanks(int count) {
    static constexpr char blanks[] =
        "                                                                                ";
    static_assert(sizeof blanks == textColumns + 1);
    if (count <= 0) return;
    if (count > textColumns) count = textColumns;
    putText(blanks + textColumns - count);
}

// The last row gets 79 blanks: a character in its column 79 would scroll.
void clearRow(int row) {
    setCursor(0, row);
    putBlanks(row == textRows - 1 ? textColumns - 1 : textColumns);
    setCursor(0, row);
}

void clearTwoRows(int row) {
    clearRow(row);
    clearRow(row + 1);
    setCursor(0, row);
}

int16_t askKey(std::span<const int16_t> allowed) {
    flushKeys();
    for (;;) {
        // Once the program is told to end, no key will come: answer as
        // Escape rather than refuse keys for ever.
        if (consoleState.quitRequested) return key::escape;
        int16_t code = static_cast<int16_t>(getKey());
        if (code >= 'a' && code <= 'z') code = static_cast<int16_t>(code - 32);
        if (isAllowed(code, allowed)) return code;
        shortBeep();
    }
}

int16_t askYesNo(int16_t defaultKey) {
    // The accepted letters are read from the question itself: " (Y/N) ".
    const char* question = message(Msg::choicesYN);
    putText(question);
    const int16_t keys[] = {question[2], question[4], key::enter};
    const int16_t answer = askKey(keys);
    if (answer == key::enter && defaultKey != 0) return defaultKey;
    return answer;
}

bool confirmCommand(char menuLetter) {
    clearRow(statusRow);
    char text[96];
    std::snprintf(text, sizeof text, "\"%s\" %s%s", message(menuNamesFirst + menuLetter - 'A'), message(Msg::selected),
                  message(Msg::confirmOrCancel));
    putCentred(text, statusRow);
    const int16_t keys[] = {key::enter, key::escape};
    const int16_t answer = askKey(keys);
    clearRow(statusRow);
    return answer == key::enter;
}

char* editLine(char* buffer, int maximum) {
    const auto [column, row] = getCursor();
    int limit = textColumns - 1 - column;
    if (maximum < limit) limit = maximum;
    if (limit < 0) limit = 0;
    int length = 0;
    for (;;) {
        // Once the program is told to end, the line ends empty.
        if (consoleState.quitRequested) {
            length = 0;
            break;
        }
        const int16_t code = static_cast<int16_t>(getKey());
        if (code == key::enter) break;
        if ((code == key::backspace || code == key::left) && length > 0) {
            putText("\b \b");
            --length;
        } else if (code >= 32 && code < 256 && length < limit) {
            putChar(static_cast<char>(code));
            buffer[length++] = static_cast<char>(code);
        } else {
            shortBeep();
        }
    }
    buffer[length] = '\0';
    return buffer;
}

void reportFileFailure(Msg text) {
    longBeep();
    putText(message(text));
    waitAnyKey();
}

void statusError(const char* text) {
    clearRow(statusRow);
    longBeep();
    putText(text);
    waitAnyKey();
}

void statusErrorPleasePress(const char* text) {
    clearRow(statusRow);
    putText(text);
    putText("  ");
    putText(message(Msg::pleasePressAKey));
    longBeep();
    waitAnyKey();
}

void announceOutcome(Msg format, const char* name, int code) {
    char text[PATH_MAX + 128];
    std::snprintf(text, sizeof text, message(format), name, code);
    host().announce(text);
}

void announceOutcome(Msg format, const char* name, const char* what) {
    char text[PATH_MAX + 128];
    std::snprintf(text, sizeof text, message(format), name, what);
    host().announce(text);
}
