// The lines between commands: the screen-switching hint, the key-help line
// on the status row, the target's percentage under a graphless axis, and
// two messages that wait for a key.
#include <cstdio>

#include "console/console.h"
#include "console/prompts.h"
#include "display/graph.h"
#include "display/graph_area.h"
#include "display/panel.h"
#include "model/messages.h"
#include "model/screen_graph.h"
#include "model/state.h"

namespace {

// In code page 437 these codes are arrow glyphs, although 27 is also the ASCII Escape character.
constexpr char arrowUp = 24;
constexpr char arrowDown = 25;
constexpr char arrowRight = 26;
constexpr char arrowLeft = 27;

}  // namespace

void showSwitchHint() {
    drawScreenNumber(program.slots.currentScreen);
    setCursor(panelColumn, hintRow);
    putText(message(Msg::hintFunctionKeys));
    setCursor(panelColumn, hintRow + 1);
    putText(message(Msg::hintPageKeys));
    drawKeyHelp(currentRecord());
}

void clearSwitchHint() {
    for (int row = hintRow; row <= hintRow + 1; ++row) {
        setCursor(panelColumn, row);
        // Only the panel's part of the hint rows is blanked, so x labels to the left of it stay.
        putBlanks(panelWidth);
    }
    clearRow(keyHelpRow);
}

void drawKeyHelp(Screen& screen) {
    const bool graph = graphIsCurrent(screen);
    // This leaves the cursor at column 0, where the first text starts; the following pieces
    // continue from wherever the cursor stands.
    clearRow(keyHelpRow);
    putText(message(Msg::hintHomeEnd));
    if (graph) putText(message(Msg::plusMinus));
    putText(message(Msg::hintCtrl));
    putChar(arrowLeft);
    putChar(' ');
    putChar(arrowRight);
    putText(message(Msg::hintMoveTarget));
    if (graph) {
        setCursor(panelColumn, keyHelpRow);
        putChar(arrowUp);
        putChar(' ');
        putChar(arrowDown);
        putText(message(Msg::hintZoom));
    } else {
        // Without a current graph this also writes the target's percentage, so the cursor ends
        // under the axis, not on the help row.
        drawTargetMarker(screen);
    }
}

void showTargetPercent(const Screen& screen, bool show) {
    const int t = targetGraphColumn(screen);
    char text[16];
    // Column 184 of 368 gives "50.0%"; column 368 gives "100.0%", the widest result, which the six
    // blanks below just cover.
    if (show) std::snprintf(text, sizeof text, "%4.1f%%", t * 100.0 / lastGraphColumn);
    else std::snprintf(text, sizeof text, "      ");
    // The position follows the target's column, so erase the percentage before moving the target.
    setCursor(t / charWidth + graphLeftColumn - 4, xLabelRow);
    putText(text);
}

void needGraphMessage() {
    longBeep();
    clearRow(statusRow);
    putCentred(message(Msg::drawGraphFirstPressAKey), statusRow);
    // The message is still on the status row when this returns.
    waitAnyKey();
}

void showErrorNumber(int code) {
    clearRow(statusRow);
    char text[textColumns + 1];
    // A longer message is cut to one row's width.
    std::snprintf(text, sizeof text, message(Msg::errorNumber), code);
    putText(text);
    waitAnyKey();
}
