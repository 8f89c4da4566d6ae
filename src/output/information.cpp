#include "output/information.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/prompts.h"
#include "output/documentation_folder.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/state.h"

namespace {

constexpr int kHelpFirst = 273;
constexpr int kTitleColour = 14;
constexpr int kLineColour = 11;
// One short of the 80 columns: text that reaches the last column moves the
// cursor to the next row, and on the last row that scrolls the display.
constexpr std::size_t kLineLength = 79;

// What the program is and where its documentation is, rows 3 to 21.
constexpr const char* kInformationLines[] = {
    "Vantoril draws a fractal wave over calendar time.",
    "",
    "Each of its twelve screens has a zero date, a target date on or before it,",
    "a timespan, a calendar (Gregorian or Julian), one of four number sets of",
    "384 values, a wave factor and a graph type. For every moment of the graph",
    "the program counts the days to the zero date and evaluates the wave there.",
    "",
    "Move the target along the graph, zoom towards it or away from it, seek the",
    "highest and lowest values, list resonance points, copy and remove screens,",
    "and save all twelve screens in a screen-set file. The screens are saved",
    "when the program ends and restored when it starts again.",
    "",
    "Press R in the menu for a brief guide to the commands.",
    "",
    "The documentation comes with the program, in",
    "  docs/",
    "    user-guide.md   starting the program, the keys and the files",
    "    wave.md         the wave, the number sets and the wave factor",
    "    calendars.md    day numbers, both calendars and the date formats",
    nullptr,  // end of the information text
};

// A line naming the documentation, with the folder it is really in; cut at
// the end of the text row, so that a long folder never scrolls the display.
std::string documentationLine(const char* text) {
    std::string line = withDocumentationFolder(text);
    if (line.size() > kLineLength) line.resize(kLineLength);
    return line;
}

}  // namespace

void showHelp() {
    setVideoMode(graphicsMode);
    printText("%s", documentationLine(message(kHelpFirst)).c_str());
    for (int k = kHelpFirst + 1; std::strcmp(message(k), "END_OF_HELP") != 0; ++k) {
        printText("\n%s", documentationLine(message(k)).c_str());
    }
    waitAnyKey();
    redrawAll();
    program.run.redrawPanel = 1;
    program.run.redrawGraph = 1;
}

void showInformation() {
    program.slots.currentScreen = 0;
    screenSlot(0).commandCount = 0;
    putCentredInColour(defaultTitle(), 1, kTitleColour);
    printText("\n");
    for (int i = 0; kInformationLines[i] != nullptr; ++i) {
        printText("\n");
        putColoured(documentationLine(kInformationLines[i]).c_str(), kLineColour);
    }
}
