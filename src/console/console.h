// The emulated console's operations: display, keyboard, clock, tone and
// printer, over the plain data of console/console_data.h. Each section is
// defined in the file it names. Coordinates: pixels 640 x 350 from the top
// left; text rows 0 to 24 and columns 0 to 79 in cells of 8 x 14 pixels.
// Colours: palette indices 0 to 15. Key codes: a character code, or a scan
// code times 256.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "console/console_data.h"
#include "model/layout.h"

// [SECTION] The one emulated console of the program (console_state.cpp)
extern Console consoleState;
// Gives the console what it holds before start-up. The attached host and the
// printer the presentation named are kept.
void resetConsole();

// [SECTION] Display (display.cpp)
int16_t getVideoMode();
void setVideoMode(int mode);                  // switches and clears the display
void setCursor(int column, int row);
struct CursorPosition {
    int column;                               // in the order setCursor takes them
    int row;
};
CursorPosition getCursor();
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
// A sign of progress at the cursor, the same as putText of the character and
// a backspace. Marks come one a sampled column, hundreds of times between two
// frames, each in the cell of the one before: so a mark is only made due, and
// the due mark is drawn before anything else is drawn or read on the display,
// before a frame is shown, and by drawDueMark. Every frame and every later
// drawing is as if each mark had been drawn at once.
void putProgressMark(char character);
void drawDueMark();

// [SECTION] Keyboard (keyboard.cpp)
uint16_t readKey();                           // raw keystroke, waits
uint16_t getKey();                            // key code, waits
bool keyWaiting();
void waitAnyKey();
void flushKeys();                             // keeps the keys typed during a wait
// Takes the keys the host holds after a tone, a beep or a pause into the
// buffer, marked as typed during it.
void keepKeysTypedDuringWait();
void setNumLock(bool on);
bool storeKeystroke(uint16_t keystroke);      // false when the buffer is full

// [SECTION] Clock and speaker (clock_and_speaker.cpp)
struct TimeOfDay {
    int hour;
    int minute;
    int second;
    int hundredths;
};
struct SystemDate {
    int day;
    int month;
    int year;
};
TimeOfDay timeOfDay();                        // the host's clock, read afresh
SystemDate systemDate();
void tone(int frequencyHz, int durationHundredths);
void shortBeep();                             // tone(350, 10)
void longBeep();                              // tone(350, 20)
void noticeBeep();                            // tone(350, 10): long work has ended
// Shows the display and lets milliseconds pass through the host's wait;
// keys typed meanwhile stay for keyWaiting to find.
void pauseFor(int milliseconds);

// [SECTION] Printer and text streams (printer.cpp)
// The printer is a file appended to: PRINTER.TXT in the working directory,
// or the path the presentation gave (setPrinterPath, console/host.h).
bool printerReady(int printerNumber);      // printer 1's path opens for appending
// Closes a pipe or device the readiness check left open for the next print.
void releasePrinter();
inline constexpr const char* defaultPrinterPath = "PRINTER.TXT";
// The printer's path as prints reach it: the presentation's, or PRINTER.TXT.
const char* printerPath();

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
    bool cancelled = false;     // the user ended the print with Escape (between lines, or while it was held up), or
    bool givenUp = false;       // ... it was given up: a quit, or no key could come to end the wait
    bool createdFile = false;   // this print made the printer file
    bool restoreOnFailure = false;
    bool refused = false;       // the printer's name led to a screen set, the log or the set read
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
