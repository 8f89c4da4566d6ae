#include "output/information.h"

#include <string>

#include "console/console.h"
#include "console/prompts.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/state.h"
#include "output/documentation_folder.h"

namespace {

constexpr int titleColour = 14;
constexpr int lineColour = 11;
// One short of the 80 columns: text that reaches the last column moves the
// cursor to the next row, and on the last row that scrolls the display.
constexpr std::size_t lineLength = 79;

// A line naming the documentation, with the folder it is really in; cut at
// the end of the text row, so that a long folder never scrolls the display.
std::string documentationLine(const char* text) {
    std::string line = withDocumentationFolder(text);
    if (line.size() > lineLength) line.resize(lineLength);
    return line;
}

}  // namespace

Redraw showHelp() {
    setVideoMode(graphicsMode);
    printText("%s", documentationLine(message(helpLinesFirst)).c_str());
    for (int k = helpLinesFirst + 1; k < static_cast<int>(Msg::endOfHelp); ++k)
        printText("\n%s", documentationLine(message(k)).c_str());
    waitAnyKey();
    return redrawAll();
}

void showInformation() {
    program.slots.currentScreen = informationSlot;
    screenSlot(informationSlot).commandCount = 0;
    putCentredInColour(defaultTitle(), 1, titleColour);
    // What the program is and where its documentation is, rows 3 to 21.
    printText("\n");
    for (int k = informationLinesFirst; k < informationLinesFirst + informationLineCount; ++k) {
        printText("\n");
        putColoured(documentationLine(message(k)).c_str(), lineColour);
    }
}
