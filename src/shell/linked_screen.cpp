// The linked screen the presentation chose for the run, kept outside the
// program's state like the host and the printer.
#include "shell/linked_screen.h"

#include "entry/screen_link.h"
#include "shell/shell.h"

namespace {
ScreenLink chosenLink;
bool linkChosen = false;
}  // namespace

const char* chooseLinkedScreen(const char* link) {
    if (link == nullptr) {
        linkChosen = false;
        return nullptr;
    }
    ScreenLink read;
    if (const char* problem = readScreenLink(link, read)) return problem;
    chosenLink = read;
    linkChosen = true;
    return nullptr;
}

const Screen* linkedScreen() { return linkChosen ? &chosenLink.screen : nullptr; }
