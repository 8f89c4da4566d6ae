// The print command and the dialog of the wave value listing. A listing file
// is written beside its final name and moved into place only when complete,
// so a full disk never leaves half a listing; the printer, appended to, is
// given back what it held when a print cannot be written to the end. A
// listing file named *.CSV is written as comma-separated values. Every
// outcome is also announced to the host, naming the file as it is on the
// disk: once the status row is cleared, the display shows none of it.
#include "output/print_command.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/file_layer.h"
#include "console/keys.h"
#include "console/own_files.h"
#include "console/prompts.h"
#include "display/graph_command.h"
#include "display/panel.h"
#include "model/layout.h"
#include "model/messages.h"
#include "model/state.h"
#include "output/screen_report.h"
#include "output/value_csv.h"
#include "output/value_listing.h"
#include "resonance/resonance.h"
#include "console/file_replacement.h"
#include "screens/screen_set_file.h"

namespace {

constexpr int nameLength = 12;
constexpr int warningColour = 14;

// The outcome of a print to the printer: done, or why not, as the print
// itself found it. A fresh look at the printer would tell another story
// where a pipe's reader went away during the print (the pipe has none by
// now), and would hand a spooler that came back an empty job.
void announcePrint(bool opened, bool written, bool refused) {
    if (written) announceOutcome(Msg::announcePrinted, printerPath());
    else if (refused) announceOutcome(Msg::announcePrinterHoldsSet, printerPath());
    else if (!opened) announceOutcome(Msg::announcePrinterCannotOpen, printerPath());
    else announceOutcome(Msg::announcePrintFailed, printerPath());
}

void cannotWrite() {
    clearRow(statusRow);
    reportFileFailure(Msg::cannotWriteFile);
}

// Asks on the cleared status row; 'Y', 'N' or Enter.
int16_t ask(Msg question) {
    clearRow(statusRow);
    putText(message(question));
    return askYesNo(0);
}

void waitForPrinter() {
    if (printerReady(1)) return;
    clearRow(statusRow);
    putCentred(message(Msg::printerNotReady), statusRow);
    waitAnyKey();
}

// Before each line of a printed listing one waiting key is read: Escape
// ends the listing, any other key is discarded and the line is printed.
// Whether it did stays with the stream for the announcement after the print.
bool escapePressed(TextStream& stream) {
    if (keyWaiting() && getKey() == key::escape) stream.cancelled = true;
    return stream.cancelled;
}

// Reads the listing file's name: upper case, every blank removed.
char* askListingName(char* name) {
    clearRow(statusRow);
    putText(message(Msg::listingFileName));
    editLine(name, nameLength);
    return removeBlanks(upperCaseLetters(name));
}

ListingSource currentSource() {
    return {program.slots.currentScreen, currentRecord(), program.sampled, program.settings};
}

void sampleIfNeeded() {
    if (!program.columnValuesCurrent) sampleWithPause();
}

void listToFile(const char* name, const ListingOptions& options) {
    FileReplacement file;
    // A listing replaces none of the program's other files: no screen set,
    // not the printer's file, not the log, not the key script.
    const OwnFile own = ownFileAt(name);
    if (own != OwnFile::none || !beginReplacement(file, name)) {
        switch (own) {
            case OwnFile::setFile: announceOutcome(Msg::announceListingIsScreenSet, name); break;
            case OwnFile::screenSet: announceOutcome(Msg::announceListingHoldsSet, name); break;
            case OwnFile::givenSet:
            case OwnFile::printer:
            case OwnFile::log:
            case OwnFile::keyScript: announceOutcome(Msg::announceListingIsOwnFile, name, ownFileName(own)); break;
            case OwnFile::none: announceOutcome(Msg::announceListingCannotOpen, name); break;
        }
        reportFileFailure(Msg::cannotOpenFile);
        return;
    }
    clearRow(statusRow);
    bool written = false;
    try {
        sampleIfNeeded();
        TextStream stream;
        // Values for other tools have CR LF line ends, as their format asks.
        const bool csv = namesCsvFile(name);
        attachStream(stream, file.fd, csv);
        written = csv ? writeValueCsv(stream, currentSource(), options)
                      : writeValueListing(stream, currentSource(), options, false, nullptr);
        written = closeStream(stream) && written;
    } catch (...) {
        abandonReplacement(file);
        throw;
    }
    if (written && commitWholeReplacement(file)) {
        announceOutcome(Msg::announceListingWritten, name);
        return;
    }
    abandonReplacement(file);
    announceOutcome(Msg::announceListingFailed, name);
    cannotWrite();
}

void listToPrinter(const ListingOptions& options) {
    waitForPrinter();
    sampleIfNeeded();
    clearRow(statusRow);
    putCentred(message(Msg::escapeCancelsPrinting), statusRow);
    TextStream stream;
    const bool opened = openPrinterStream(stream);
    const bool refused = stream.refused;
    bool written = false;
    try {
        written = writeValueListing(stream, currentSource(), options, true, escapePressed);
    } catch (...) {
        closeStream(stream);
        throw;
    }
    // Escape while the printer held the listing up ends it as Escape between
    // lines does; so does a wait given up.
    written = written || stream.cancelled;
    written = closeStream(stream) && written;
    if (written && stream.givenUp) announceOutcome(Msg::announcePrintGivenUp, printerPath());
    else if (written && stream.cancelled) announceOutcome(Msg::announcePrintStopped, printerPath());
    else announcePrint(opened, written, refused);
    if (!written) cannotWrite();
}

Redraw printScreens() {
    clearRow(statusRow);
    putColoured(message(Msg::reportWarning1), warningColour);
    setCursor(0, statusRow + 1);
    putColoured(message(Msg::reportWarning2), warningColour);
    const int16_t answer = askYesNo(0);
    clearTwoRows(statusRow);
    const Screen& screen = currentRecord();
    if (screen.graph.startDate.valid || screen.targetDate.valid || screen.graph.endDate.valid) drawTableHeader();
    // The second row also held the heading of the timespan block: the panel
    // is drawn again on every way out.
    if (answer != 'Y') return redrawPanelOnly;

    if (!printerReady(1)) {
        putCentred(message(Msg::printerNotReady), statusRow);
        waitAnyKey();
    }
    clearRow(statusRow);
    putCentred(message(Msg::nowPrinting), statusRow);
    TextStream stream;
    const bool opened = openPrinterStream(stream);
    const bool refused = stream.refused;
    printScreensReport(stream);
    const bool written = closeStream(stream);
    if (written && stream.givenUp) announceOutcome(Msg::announcePrintGivenUp, printerPath());
    else if (written && stream.cancelled) announceOutcome(Msg::announcePrintStopped, printerPath());
    else announcePrint(opened, written, refused);
    if (!written) cannotWrite();
    return redrawPanelOnly;
}

}  // namespace

void printWaveValues() {
    ListingOptions options;
    const int16_t extrema = ask(Msg::extremaOnlyQuestion);
    if (extrema == key::enter) return;
    options.extremaOnly = extrema == 'Y';
    if (!options.extremaOnly) {
        const int16_t vicinity = ask(Msg::vicinityOnlyQuestion);
        if (vicinity == key::enter) return;
        options.vicinityOnly = vicinity == 'Y';
    }

    clearRow(statusRow);
    putText(message(Msg::printerOrFile));
    const char* choices = message(Msg::choicesPF);
    putText(choices);
    // The letters are those the prompt shows: " (P/F) ".
    const int16_t keys[] = {choices[2], choices[4], key::enter, key::escape};
    const int16_t destination = askKey(keys);
    if (destination == key::enter || destination == key::escape) return;

    if (destination == 'F') {
        char name[nameLength + 1] = {};
        if (askListingName(name)[0] == '\0') return;
        // On the disk as UTF-8, as the user's other tools read names.
        char path[nameLength * 3 + 1];
        cp437TextToUtf8(name, path, sizeof path);
        listToFile(path, options);
    } else {
        listToPrinter(options);
    }
}

void printResonancePoints() {
    const ListingResult result = listResonancePoints();
    if (result == ListingResult::notListed) return;
    announcePrint(result != ListingResult::printerNotOpened, result == ListingResult::printed, false);
    if (result != ListingResult::printed) cannotWrite();
}

Redraw printCommand() {
    clearRow(statusRow);
    putText(message(Msg::printWhat));
    const char* choices = message(Msg::choicesVRS);
    putText(choices);
    // The letters are those the prompt shows: "(V/R/S) ".
    const int16_t keys[] = {choices[1], choices[3], choices[5], key::enter};
    const int16_t answer = askKey(keys);
    if (answer == 'V') {
        if (currentRecord().graph.drawn) printWaveValues();
        else needGraphMessage();
    } else if (answer == 'R') {
        printResonancePoints();
    } else if (answer == 'S') {
        return printScreens();
    }
    return redrawNothing;
}
