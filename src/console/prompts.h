// Prompts and line input on single text rows, mostly the status row: text
// placed and coloured on a row, questions answered by one key, a typed line.
#pragma once

#include <cstdint>
#include <span>

#include "model/messages.h"

void putCentred(const char* text, int row);
void putCentredInColour(const char* text, int row, int colour);
void putColoured(const char* text, int colour);
void putBlanks(int count);
void clearRow(int row);
void clearTwoRows(int row);
// Reads keys until one of the allowed keys arrives; letters fold to upper
// case; others get the short beep.
int16_t askKey(std::span<const int16_t> allowed);
int16_t askYesNo(int16_t defaultKey);
// '"Quit" selected; [Enter] = confirm, [Escape] = cancel.' for the menu
// command of the letter; true when the user confirms with Enter.
bool confirmCommand(char menuLetter);
// Reads a line typed at the cursor; buffer must hold maximum + 1 bytes.
char* editLine(char* buffer, int maximum);
// A file that cannot be opened or written: the long beep, the text at the
// cursor and a wait for any key.
void reportFileFailure(Msg text);
// Tells the host, outside the display, what a command did with a file
// (saved, printed, refused): format takes the file's name as it is on the
// disk (UTF-8, as a window title shows it), then a number where it has one.
void announceOutcome(Msg format, const char* name, int code = 0);
// The same for a format whose second field is a text: what the file is.
void announceOutcome(Msg format, const char* name, const char* what);

// Clears the status row, sounds the long beep, writes the text and waits
// for a key.
void statusError(const char* text);
// Clears the status row, writes the text, two blanks and "Please press a
// key ... ", sounds the long beep and waits for a key.
void statusErrorPleasePress(const char* text);
