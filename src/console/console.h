// The emulated console's operations: display, keyboard, clock, tone and
// printer, over the plain data of console/console_data.h. Each section is
// defined in the file it names. Coordinates: pixels 640 x 350 from the top
// left; text rows 0 to 24 and columns 0 to 79 in cells of 8 x 14 pixels.
// Colours: palette indices 0 to 15. Key codes: a character code, or a scan
// code times 256.
#pragma once

#include <cstdint>
#include <cstdio>

#include "console/console_data.h"
#include "model/layout.h"

// [SECTION] The one emulated console of the program (console_state.cpp)
extern Console consoleState;
// Gives the console what it holds before start-up. The attached host is kept.
void resetConsole();

// [SECTION] Display (display.cpp)
int16_t getVideoMode();
void setVideoMode(int mode);                  // switches and clears the display
void setCursor(int column, int row);
void getCursor(int& row, int& column);
void getCursorShape(int& startLine, int& endLine);
void setCursorShape(int startLine, int endLine);
void putPixel(int x, int y, int colour);      // colour 0 never erases the x-axis row
int readPixel(int x, int y);
void putCharAttr(uint8_t character, int colour, int count);  // cursor does not move
void putText(const char* text);               // teletype output at the cursor
void putChar(char character);
void printText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void invertPixelRow(int y, int colour);
bool invertScreen(int colour);                // false when stopped by Escape, true when done
void invertBand();                            // pixel rows 280 to 307

// [SECTION] Keyboard (keyboard.cpp)
uint16_t readKey();                           // raw keystroke, waits
uint16_t getKey();                            // key code, waits
bool keyWaiting();
void waitAnyKey();
void flushKeys();
void setNumLock(bool on);
bool storeKeystroke(uint16_t keystroke);      // false when the buffer is full

// [SECTION] Clock and speaker (clock_and_speaker.cpp)
void timeOfDay(int& hour, int& minute, int& second, int& hundredths);
void systemDate(int& day, int& month, int& year);
void tone(int frequencyHz, int durationHundredths);
void shortBeep();                             // tone(350, 10)
void longBeep();                              // tone(350, 20)

// [SECTION] Printer and text streams (printer.cpp)
// The printer is the text file PRINTER.TXT in the working directory.
bool printerReady(int printerNumber);      // printer 1 can be written

// A text stream leaving the program: the printer or a listing file. Text is
// written as UTF-8 (code page 437 mapped to Unicode); on the printer every
// "\n" goes out as carriage return and line feed.
struct TextStream {
    FILE* file = nullptr;
    bool crlf = false;
};
bool openPrinterStream(TextStream& stream);   // appends to PRINTER.TXT
void streamWrite(TextStream& stream, const char* text);
void streamPrintf(TextStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void closeStream(TextStream& stream);
