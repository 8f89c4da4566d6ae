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
#include "console/file_layer.h"
#include "screens/screen_set_file.h"
#include "shell/shell.h"
#include "model/state.h"
#include "wave/wave.h"

namespace {

constexpr int kNameLength = 12;
constexpr char kCannotOpen[] = "  Cannot open file!  Press a key ... ";

// Reads a file name at the cursor, in upper case.
char* askFileName(char* name) {
    editLine(name, kNameLength);
    for (char* c = name; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return name;
}

void cannotOpen() {
    longBeep();
    putText(kCannotOpen);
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

// What the start-up repairs after its load, the loaded set needs as well.
void adoptLoadedSet() {
    setDateSeparators(program.settings.dateFormat);
    for (int slot = 1; slot <= screenCount; ++slot) {
        ScreenRecord& screen = screenSlot(slot);
        if (screen.waveFactor < 24 || screen.waveFactor > 68) screen.waveFactor = 64;
        fillPowers(slot);
    }
}

}  // namespace

int16_t loadOrSaveScreenSet() {
    clearRow(statusRow);
    putText("Load screen set or save screen set? (L/S) ");
    const int16_t keys[] = {'L', 'S', key::enter};
    setAllowedKeys(keys, 3);
    const int16_t answer = askKey();
    if (answer == 'S') saveScreenSetDialog();
    if (answer == 'L') return loadScreenSetDialog();
    return 0;
}

void saveScreenSetDialog() {
    const char* lastSetFile = program.settings.lastSetFile;
    clearRow(statusRow);
    printText("Save screen set to %s?", lastSetFile);
    // Room for the typed name and for the set file's own name.
    char name[sizeof program.settings.lastSetFile > kNameLength ? sizeof program.settings.lastSetFile : kNameLength + 1] = {};
    if (askYesNo('N') == 'Y') {
        std::snprintf(name, sizeof name, "%s", lastSetFile);
    } else {
        clearRow(statusRow);
        putText("Save screen set to which file? ");
        removeBlanks(askFileName(name));
        if (name[0] == '\0') return;
        if (!canWrite(name)) {
            cannotOpen();
            return;
        }
    }
    clearRow(statusRow);
    printText("Now saving screen set to file %s ...", name);
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", name);
    const int16_t result = writeScreenSet(name);
    // Anything short of the whole set means the file on the disk is still
    // the one from before, however many records were written.
    if (result < screenCount) showErrorNumber(result);
}

int16_t loadScreenSetDialog() {
    clearRow(statusRow);
    putText("Load screen set from which file? ");
    char name[kNameLength + 1] = {};
    askFileName(name);
    if (name[0] == '\0') return 1;
    if (!canRead(name)) {
        cannotOpen();
        return 1;
    }
    clearRow(statusRow);
    printText("%s %s ...", "Now loading screen set from file", name);
    std::snprintf(program.run.setFileInUse, sizeof program.run.setFileInUse, "%s", name);
    const int16_t result = readScreenSet(name);
    adoptLoadedSet();
    if (result < 2) {
        showErrorNumber(result);
        return 1;
    }
    return 2;
}
