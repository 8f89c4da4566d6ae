// "Load/save screen set": the question which of the two, then the name of
// the file (upper-cased, used as typed; the save also drops blanks; written
// to the file system in UTF-8), the save or the load, and the error number
// when it did not succeed. Once the status row is cleared nothing on the
// display shows what happened, so each outcome is also announced to the host.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/file_layer.h"
#include "console/host.h"
#include "console/keys.h"
#include "console/own_files.h"
#include "console/prompts.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"
#include "console/in_place_journal.h"
#include "screens/screen_defaults.h"
#include "screens/screen_set_dialogs.h"
#include "screens/screen_set_file.h"

namespace {

constexpr int nameLength = 12;

// Reads a file name at the cursor, in upper case.
char* askFileName(char* name) {
    editLine(name, nameLength);
    return upperCaseLetters(name);
}

// The typed name as the file system gets it: UTF-8, as the user's other
// tools read names. Room for three bytes per character.
using DiskName = char[nameLength * 3 + 1];

// Whether a set can be read from the file: it opens, and it is a regular
// file or a device (a named pipe would wait for a writer, a directory
// holds no set).
bool canRead(const char* name) {
    const int fd = fileLayer().openFile(name, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return false;
    struct stat status {};
    const bool readable = fileLayer().fileStatus(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode));
    fileLayer().closeFile(fd);
    return readable;
}

}  // namespace

LoadOrSave loadOrSaveScreenSet() {
    clearRow(statusRow);
    putText(message(Msg::loadOrSave));
    const int16_t keys[] = {'L', 'S', key::enter};
    const int16_t answer = askKey(keys);
    if (answer == 'S') saveScreenSetDialog();
    if (answer == 'L') return loadScreenSetDialog();
    return LoadOrSave::noLoad;
}

void saveScreenSetDialog() {
    const char* lastSetFile = program.settings.lastSetFile;
    clearRow(statusRow);
    printText(message(Msg::saveToFileQuestion), lastSetFile);
    // Room for the typed name and for the set file's own name.
    char name[sizeof program.settings.lastSetFile > nameLength ? sizeof program.settings.lastSetFile : nameLength + 1] = {};
    DiskName path = {};
    const bool typed = askYesNo('N') != 'Y';
    if (!typed) {
        std::snprintf(name, sizeof name, "%s", lastSetFile);
        std::snprintf(path, sizeof path, "%s", lastSetFile);
    } else {
        clearRow(statusRow);
        putText(message(Msg::saveToWhichFile));
        removeBlanks(askFileName(name));
        if (name[0] == '\0') return;
        cp437TextToUtf8(name, path, sizeof path);
    }
    // A set goes over a set, never over the printer's file, the log, the key
    // script or the set the run was given only to read.
    const OwnFile own = ownFileAt(path, {OwnFile::setFile, OwnFile::screenSet});
    if (own != OwnFile::none) {
        announceOutcome(Msg::announceSaveIsOwnFile, path, ownFileName(own));
        reportFileFailure(Msg::cannotOpenFile);
        return;
    }
    // The file is opened once, for the save itself: a test that created it
    // first would leave an empty file behind a save that never came.
    const int16_t result = writeScreenSet(path, [&name] {
        clearRow(statusRow);
        printText(message(Msg::nowSaving), name);
    });
    // A typed name that does not open is the dialog's own finding, as the
    // open test of old; the set file's own failure is a number like any.
    if (result == -1 && typed) {
        announceOutcome(Msg::announceSaveCannotOpen, path);
        reportFileFailure(Msg::cannotOpenFile);
        return;
    }
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", path);
    // Anything short of the whole set means the file on the disk is still
    // the one from before, however many records were written.
    if (result < screenCount) {
        announceOutcome(Msg::announceSaveFailed, path, result);
        showErrorNumber(result);
        return;
    }
    announceOutcome(Msg::announceSaved, path);
}

LoadOrSave loadScreenSetDialog() {
    clearRow(statusRow);
    putText(message(Msg::loadFromWhichFile));
    char name[nameLength + 1] = {};
    askFileName(name);
    if (name[0] == '\0') return LoadOrSave::loadNotCompleted;
    DiskName path;
    cp437TextToUtf8(name, path, sizeof path);
    if (!canRead(path)) {
        announceOutcome(Msg::announceLoadCannotOpen, path);
        reportFileFailure(Msg::cannotOpenFile);
        return LoadOrSave::loadNotCompleted;
    }
    clearRow(statusRow);
    printText("%s %s ...", message(Msg::nowLoading), name);
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", path);
    // A save of this file written in place and killed in the middle is
    // finished or undone before the file is read; a run that saves nothing
    // at its end leaves the folder as it is and reads through the journal.
    if (screenSetChoice().saveAtExit) settleJournalsOf(path);
    const SetFileRead read = readScreenSet(path);
    if (read.headerRead) adoptSetFileHeader(read.header);
    const int16_t result = read.records;
    adoptLoadedSet();
    if (result < 2) {
        // One record read has replaced screen 1.
        announceOutcome(result == 1 ? Msg::announceLoadedOnlyFirst : Msg::announceLoadFailed, path, result);
        showErrorNumber(result);
        return LoadOrSave::loadNotCompleted;
    }
    announceOutcome(Msg::announceLoaded, path);
    return LoadOrSave::loaded;
}
