// The screen set at start-up: the last saved set, or, when fewer than two of
// its screens can be read, six demonstration screens. Demonstration screen k
// has its target date r times 64^(7 - k) days before the default zero date
// (r from 1 to 20 at random, 64 the wave factor): from up to 20 x 64^6 days
// on screen 1 down to 64-day steps on screen 6, each graph half as long as
// the distance from its target to its zero date.
#include <random>

#include "screens/start_up_set.h"

#include "calendar/day_numbers.h"
#include "console/console.h"
#include "console/file_layer.h"
#include "console/host.h"
#include "display/year_lengths.h"
#include "model/state.h"
#include "console/file_replacement.h"
#include "console/in_place_journal.h"
#include "screens/screen_defaults.h"
#include "screens/screen_set_file.h"
#include "wave/sampling.h"

namespace {

constexpr int demonstrationScreens = 6;

void setUpDemonstrationScreen(int slot, std::minstd_rand& random) {
    applyDefaultZeroDate(slot);
    setYearLengths(slot);
    Screen& screen = screenSlot(slot);
    const int r = static_cast<int>(random() % 20) + 1;
    const double power = program.powersTable.powers[slot][7 - slot];
    screen.targetDate.dayNumber = screen.zeroDate.dayNumber - r * power;
    screen.targetDate = dateFromDayNumber(screen.targetDate.dayNumber, Calendar::gregorian);
    screen.timespan = (screen.zeroDate.dayNumber - screen.targetDate.dayNumber) * 0.5;
    // The target goes to the middle column before the span is laid around
    // it: a single screen read from the file brings a column of its own.
    screen.targetColumn = graphWidth / 2;
    setGraphSpan(screen);
    screen.graph.drawn = false;
}

}  // namespace

SetFileHeader loadStartUpScreenSet() {
    const ScreenSetChoice choice = screenSetChoice();
    SetFileRead read;
    if (choice.start == StartingSet::lastSaved) {
        // Saves killed before their end may have left their temporaries
        // beside the set file; no running program needs them any more. A
        // run that saves nothing leaves them, and the folder, as they were.
        // Saves written in place and killed in the middle are finished or
        // undone, this set's and those of other sets beside it. A run that
        // saves nothing reads the set through its journal instead.
        if (choice.saveAtExit) {
            removeStaleTemporaries(program.settings.lastSetFile);
            settleJournalsBeside(program.settings.lastSetFile);
        }
        read = readScreenSet(program.settings.lastSetFile);
    } else if (choice.start == StartingSet::givenFile) {
        // Only read: through its journal, if a killed save left one.
        read = readScreenSet(choice.file);
    }
    if (read.headerRead) adoptSetFileHeader(read.header);
    if (read.records >= 2) return read.header;
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(timeOfDay().hundredths));
    for (int slot = 1; slot <= demonstrationScreens; ++slot) setUpDemonstrationScreen(slot, random);
    return read.header;
}

bool exitSaveWouldWriteGivenSet() {
    const ScreenSetChoice choice = screenSetChoice();
    if (choice.start != StartingSet::givenFile) return false;
    return sameFileOnDisk(choice.file, program.settings.lastSetFile);
}
