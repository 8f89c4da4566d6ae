#include "output/information.h"

#include "console/console.h"
#include "console/prompts.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"

namespace {

constexpr int kTitleColour = 14;
constexpr int kLineColour = 11;

}  // namespace

void showHelp() {
    setVideoMode(graphicsMode);
    printText("%s", message(helpLinesFirst));
    for (int k = helpLinesFirst + 1; k < static_cast<int>(Msg::endOfHelp); ++k) printText("\n%s", message(k));
    waitAnyKey();
    redrawAll();
    program.run.redrawPanel = true;
    program.run.redrawGraph = true;
}

void showInformation() {
    program.slots.currentScreen = 0;
    screenSlot(0).commandCount = 0;
    putCentredInColour(defaultTitle(), 1, kTitleColour);
    // What the program is and where its documentation is, rows 3 to 20.
    printText("\n");
    for (int k = informationLinesFirst; k < informationLinesFirst + informationLineCount; ++k) {
        printText("\n");
        putColoured(message(k), kLineColour);
    }
}
