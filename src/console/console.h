// The emulated console: what the PC display, keyboard and speaker held, as
// plain data, and the display, keyboard, clock, tone and printer operations
// over it. Coordinates: pixels 640 x 350 from the top left; text rows 0 to 24
// and columns 0 to 79 in cells of 8 x 14 pixels. Colours: palette indices
// 0 to 15. Key codes: a character code, or a scan code times 256.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstdint>

#include "model/layout.h"

struct Console {
    uint8_t frame[displayHeight][displayWidth] = {};  // colour index per pixel
    int16_t videoMode = textMode;
    int16_t cursorRow = 0;
    int16_t cursorColumn = 0;
    int16_t cursorStart = 6;        // cursor shape: start and end scan line
    int16_t cursorEnd = 7;
    int16_t textColour = 7;         // colour of plain text output
    // For tests and automation: the character and colour last drawn in each
    // text cell; 0 = nothing drawn there. Scrolled with the display, cleared
    // by a mode set.
    uint8_t cellChar[textRows][textColumns] = {};
    uint8_t cellColour[textRows][textColumns] = {};
    // The keyboard buffer of 16-bit keystrokes.
    uint16_t keyBuffer[16] = {};
    int16_t keyHead = 0;
    int16_t keyCount = 0;
    bool extendedReadChosen = false;  // readKey's one-time decision is made
    bool numLock = true;
    // Set once the host asked the program to end: waits for a key return at
    // once from then on.
    bool quitRequested = false;
    // Where the printer's output goes: a file appended to or a device.
    char printerPath[PATH_MAX] = "PRINTER.TXT";
};

// The one emulated console of the program.
extern Console consoleState;
// Returns the console to what it is before start-up. The attached host is kept.
void resetConsole();

// [SECTION] Display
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
int invertScreen(int colour);                 // 0 when stopped by Escape, 1 when done
void invertBand();                            // pixel rows 280 to 307

// [SECTION] Keyboard
uint16_t readKey();                           // raw keystroke, waits
uint16_t getKey();                            // key code, waits
bool keyWaiting();
void waitAnyKey();
void flushKeys();
void setNumLock(bool on);
bool storeKeystroke(uint16_t keystroke);      // false when the buffer is full

// [SECTION] Clock and speaker
void timeOfDay(int& hour, int& minute, int& second, int& hundredths);
void systemDate(int& day, int& month, int& year);
void tone(int frequencyHz, int durationHundredths);
void shortBeep();                             // tone(350, 10)
void longBeep();                              // tone(350, 20)

// [SECTION] Printer and text streams
// The printer is a file appended to: PRINTER.TXT in the working directory,
// or the path the presentation gave (setPrinterPath, console/host.h).
int printerReady(int printerNumber);   // 1 when the printer's path opens for appending

// A text stream leaving the program: the printer or a listing file. Text is
// written as UTF-8 (code page 437 mapped to Unicode); on the printer every
// "\n" goes out as carriage return and line feed. Writes are collected and
// go out at each streamFlush; once one fails, the stream takes nothing more
// and reports the failure when it is closed.
struct TextStream {
    int fd = -1;
    bool crlf = false;
    bool ownsFile = false;      // closeStream closes fd
    bool failed = false;        // a write did not go out whole, or the file did not open
    bool restoreOnFailure = false;
    off_t lengthBefore = 0;     // the printer file's length before this print
    int pending = 0;
    char buffer[4096] = {};
};
// Appends to the printer; false (and a failed stream) when it cannot be opened.
bool openPrinterStream(TextStream& stream);
// Writes into a file opened elsewhere, which stays open when the stream closes.
void attachStream(TextStream& stream, int fd, bool crlf);
void streamWrite(TextStream& stream, const char* text);
void streamPrintf(TextStream& stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sends what was written so far; false once anything failed.
bool streamFlush(TextStream& stream);
// Flushes and closes. A printer print that failed is taken back: the printer
// file ends as it was before the print. True when everything went out.
bool closeStream(TextStream& stream);
