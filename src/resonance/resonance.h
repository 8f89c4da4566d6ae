// Resonances: the listing of a target's resonance points on the printer,
// the move of the current screen to one resonance, and the sets of twelve
// trigrammatic resonances with the similarity search.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/records.h"
#include "model/redraw.h"

// [SECTION] Listing
// The listing of the current screen's resonance points, appended to the
// printer (PRINTER.TXT): the question whether to list only trigrammatic
// points on the status row, then the heading, the higher and lower points
// and the four cycle levels. The print command's answer R runs it and
// reports a printerNotOpened or a writeFailed to the user.
enum class ListingResult {
    notListed,         // the screen cannot be listed (its message was shown), or Enter at the question
    printed,           // the whole listing went out to the printer
    printerNotOpened,  // the printer could not be opened for appending
    writeFailed,       // a write to the printer failed
};
ListingResult listResonancePoints();

// Pads line with blanks to 36 characters and appends the days from date to
// zero ("days to zero date = 157,122.000", or "date is beyond zero date");
// the line is left as it is when either date is not valid. line holds
// capacity bytes; what does not fit is cut off. Returns line.
char* appendDaysToZero(char* line, std::size_t capacity, const DateRecord& date, const DateRecord& zero);
// Room for any line of the listing and of the screens report.
inline constexpr std::size_t resonanceLineCapacity = 128;

// [SECTION] Moves
// Reasons a move is refused, with the messages of showResonanceError.
enum class MoveRefusal : int16_t {
    none = 0,
    timespanTooLarge = -1,   // "New timespan too large."
    timespanTooSmall = -2,   // "New timespan too small."
    targetTooEarly = -3,     // "New target date too early."
    leftDateTooEarly = -4,   // "New left date too early."
    notAnOrdinal = -5,       // "Only 1st, 2nd, 3rd ... permitted."
    targetAfterZero = -6,    // "Target date is later than zero date."
};

// The dialog of the move to one resonance: higher or lower, major or
// trigrammatic (with its cycle), which point.
void moveToResonance();
// n steps of the major move: days to the zero date and timespan multiplied
// (higher) or divided by the wave factor; the curve stays, the axes are
// labelled for the new scale.
void moveMajorResonance(bool higher, int n);
// n trigram steps of cycle level k (1 to 4) away from (higher) or towards
// the zero date; the wave is graphed anew.
void moveTrigrammaticResonance(bool higher, int k, int n);
// The refusal's message on the status row, the long beep, and a key.
void showResonanceError(MoveRefusal refusal);

// [SECTION] Sets of twelve
// The menu command "Resonances" (I): a set of trigrammatic resonances over
// the other screens, or else the move to one resonance.
Redraw resonanceCommand();
