// Prompts and line input on single text rows, mostly the status row: text
// placed and coloured on a row, questions answered by one key, a typed line.
#pragma once

#include <cstdint>

void putCentred(const char* text, int row);
void putCentredInColour(const char* text, int row, int colour);
void putColoured(const char* text, int colour);
void putBlanks(int count);
void clearRow(int row);
void clearTwoRows(int row);
// Reads keys until one in program.run.allowedKeys arrives; letters fold to
// upper case; others get the short beep.
int16_t askKey();
int16_t askYesNo(int16_t defaultKey);
// '"Quit" selected; [Enter] = confirm, [Escape] = cancel.' for the menu
// command of the letter; true when the user confirms with Enter.
bool confirmCommand(char menuLetter);
// Reads a line typed at the cursor; buffer must hold maximum + 1 bytes.
char* editLine(char* buffer, int maximum);

// Fills program.run.allowedKeys from a list (zero-terminated by this call).
void setAllowedKeys(const int16_t* keys, int count);
