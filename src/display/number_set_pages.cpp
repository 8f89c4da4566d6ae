// The number-set pages are console text written from the top left of a
// cleared display, as a listing would be: the elements in lines of 24, then
// under a ruler of the values 0 to 79 the count of each value as one
// character.
#include "display/number_set_pages.h"

#include "console/console.h"
#include "console/keys.h"
#include "model/layout.h"
#include "model/messages.h"
#include "display/panel.h"
#include "wave/number_set_frequencies.h"
#include "wave/number_sets.h"

namespace {

constexpr int elementsPerLine = 24;
constexpr int elementLines = 17;

void writeFrequencyLine(const Frequencies& frequencies) {
    char line[frequencyColumns + 1];
    int length = 0;
    for (int value = 0; value <= frequencies.highest; ++value)
        line[length++] = frequencyCharacter(frequencies.counts[value]);
    line[length] = '\0';
    putText(line);
    // A full line ends at the edge of the display by itself.
    if (frequencies.highest < frequencyColumns - 1) printText("\n");
}

// One set's page; false when the user pressed Escape after it.
bool showSetPage(int set) {
    setVideoMode(graphicsMode);
    printText("\n%s \"%s\":\n", message(Msg::numberSetHeading), numberSetName(set));
    for (int line = 0; line < elementLines; ++line) {
        for (int k = 0; k < elementsPerLine; ++k) {
            const int element = elementsPerLine * line + k;
            if (element < numberSetLength) printText("%3d", numberSetElement(set, element));
        }
        printText("\n");
    }
    showFrequencies(set);
    printText("\n%s", message(Msg::pressAKey));
    if (getKey() == key::escape) return false;
    printText("\n\n");
    return true;
}

}  // namespace

void showFrequencies(int set) {
    const bool all = set < 0;
    printText("\n");
    char ruler[frequencyColumns + 1];
    ruler[frequencyColumns] = '\0';
    if (all) {
        for (int i = 0; i < frequencyColumns; ++i) ruler[i] = i < 10 ? ' ' : static_cast<char>('0' + i / 10);
        putText(ruler);
    }
    for (int i = 0; i < frequencyColumns; ++i) ruler[i] = static_cast<char>('0' + i % 10);
    putText(ruler);
    const int first = all ? 0 : set;
    const int last = all ? numberSetCount - 1 : set;
    for (int s = first; s <= last; ++s) {
        if (all) printText("\n%s:\n", numberSetName(s));
        writeFrequencyLine(countFrequencies(s));
    }
}

Redraw showNumberSets() {
    bool completed = true;
    for (int set = 0; set < numberSetCount && completed; ++set) completed = showSetPage(set);
    if (completed) {
        setVideoMode(graphicsMode);
        printText("\n%s\n", message(Msg::frequencyAllSets));
        showFrequencies(-1);
        printText("\n%s", message(Msg::countLegend));
        printText("\n\n%s", message(Msg::pressAKey));
        readKey();
    }
    return redrawAll();
}
