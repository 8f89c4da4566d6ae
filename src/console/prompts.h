// Prompts and line input on single text rows, mostly the status row.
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
// Reads a line typed at the cursor; buffer must hold maximum + 1 bytes.
char* editLine(char* buffer, int maximum);

// Fills program.run.allowedKeys from a list (zero-terminated by this call).
void setAllowedKeys(const int16_t* keys, int count);
