// "Load/save screen set": the question which of the two, then the name of
// the file (upper-cased, used as typed; the save also drops blanks), a test
// that the file can be opened, the save or the load, and the error number
// when it did not succeed. Once the status row is cleared nothing on the
// display shows what happened, so each outcome is also announced to the host.
#include <fcntl.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/host.h"
#include "console/file_layer.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"
#include "screens/screen_defaults.h"
#include "screens/screen_set_dialogs.h"
#include "screens/screen_set_file.h"

namespace {

constexpr int kNameLength = 12;

// Reads a file name at the cursor, in upper case.
char* askFileName(char* name) {
    editLine(name, kNameLength);
    for (char* c = name; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name;
}

// The announcement of an outcome: format takes the file's name, then the
// error number where it has one.
void announce(Msg format, const char* name, int code = 0) {
    char text[96];
    std::snprintf(text, sizeof text, message(format), name, code);
    host().announce(text);
}

// Whether the file could be written: an existing file must open for
// writing, a new one must be creatable. A file made only for the test is
// removed again, so that a failed save leaves nothing behind.
bool canWrite(const char* name) {
    const FileLayer& files = fileLayer();
    int fd = files.openFile(name, O_RDWR, 0);
    if (fd >= 0) return files.closeFile(fd), true;
    if (errno != ENOENT) return false;
    fd = files.openFile(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    // A link to a file that does not exist yet: the save creates it.
    if (fd < 0) return errno == EEXIST;
    files.closeFile(fd);
    files.removeFile(name);
    return true;
}

bool canRead(const char* name) {
    const int fd = fileLayer().openFile(name, O_RDONLY, 0);
    if (fd < 0) return false;
    fileLayer().closeFile(fd);
    return true;
}

}  // namespace

LoadOrSave loadOrSaveScreenSet() {
    clearRow(statusRow);
    putText(message(Msg::loadOrSave));
    const int16_t keys[] = {'L', 'S', key::enter};
    setAllowedKeys(keys, 3);
    const int16_t answer = askKey();
    if (answer == 'S') saveScreenSetDialog();
    if (answer == 'L') return loadScreenSetDialog();
    return LoadOrSave::noLoad;
}

void saveScreenSetDialog() {
    const char* lastSetFile = program.settings.lastSetFile;
    clearRow(statusRow);
    printText(message(Msg::saveToFileQuestion), lastSetFile);
    // Room for the typed name and for the set file's own name.
    char name[sizeof program.settings.lastSetFile > kNameLength ? sizeof program.settings.lastSetFile : kNameLength + 1] = {};
    if (askYesNo('N') == 'Y') {
        std::snprintf(name, sizeof name, "%s", lastSetFile);
    } else {
        clearRow(statusRow);
        putText(message(Msg::saveToWhichFile));
        removeBlanks(askFileName(name));
        if (name[0] == '\0') return;
        if (!canWrite(name)) {
            announce(Msg::announceSaveCannotOpen, name);
            reportFileFailure(Msg::cannotOpenFile);
            return;
        }
    }
    clearRow(statusRow);
    printText(message(Msg::nowSaving), name);
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", name);
    const int16_t result = writeScreenSet(name);
    // Anything short of the whole set means the file on the disk is still
    // the one from before, however many records were written.
    if (result < screenCount) {
        announce(Msg::announceSaveFailed, name, result);
        showErrorNumber(result);
        return;
    }
    announce(Msg::announceSaved, name);
}

LoadOrSave loadScreenSetDialog() {
    clearRow(statusRow);
    putText(message(Msg::loadFromWhichFile));
    char name[kNameLength + 1] = {};
    askFileName(name);
    if (name[0] == '\0') return LoadOrSave::loadNotCompleted;
    if (!canRead(name)) {
        announce(Msg::announceLoadCannotOpen, name);
        reportFileFailure(Msg::cannotOpenFile);
        return LoadOrSave::loadNotCompleted;
    }
    clearRow(statusRow);
    printText("%s %s ...", message(Msg::nowLoading), name);
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", name);
    const int16_t result = readScreenSet(name);
    adoptLoadedSet();
    if (result < 2) {
        // One record read has replaced screen 1.
        announce(result == 1 ? Msg::announceLoadedOnlyFirst : Msg::announceLoadFailed, name, result);
        showErrorNumber(result);
        return LoadOrSave::loadNotCompleted;
    }
    announce(Msg::announceLoaded, name);
    return LoadOrSave::loaded;
}
