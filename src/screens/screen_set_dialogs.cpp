// "Load/save screen set": the question which of the two, then the name of
// the file (upper-cased, used as typed; the save also drops blanks), a test
// that the file can be opened, the save or the load, and the error number
// when it did not succeed.
#include <fcntl.h>

#include <cctype>
#include <cerrno>

#include "calendar/strings.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/prompts.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"
#include "screens/file_layer.h"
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

void cannotOpen() {
    longBeep();
    putText(message(Msg::cannotOpenFile));
    waitAnyKey();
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
            cannotOpen();
            return;
        }
    }
    clearRow(statusRow);
    printText(message(Msg::nowSaving), name);
    const int16_t result = writeScreenSet(name);
    // Anything short of the whole set means the file on the disk is still
    // the one from before, however many records were written.
    if (result < screenCount) showErrorNumber(result);
}

LoadOrSave loadScreenSetDialog() {
    clearRow(statusRow);
    putText(message(Msg::loadFromWhichFile));
    char name[kNameLength + 1] = {};
    askFileName(name);
    if (name[0] == '\0') return LoadOrSave::loadNotCompleted;
    if (!canRead(name)) {
        cannotOpen();
        return LoadOrSave::loadNotCompleted;
    }
    clearRow(statusRow);
    printText("%s %s ...", message(Msg::nowLoading), name);
    const int16_t result = readScreenSet(name);
    adoptLoadedSet();
    if (result < 2) {
        showErrorNumber(result);
        return LoadOrSave::loadNotCompleted;
    }
    return LoadOrSave::loaded;
}
