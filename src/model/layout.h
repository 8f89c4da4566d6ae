// Layout values: where everything stands on the 80 x 25 text grid laid over
// the 640 x 350 display. They never change after start-up, so they are
// constants; the derived ones are computed from the others in this order.
#pragma once

#include <cstdint>

inline constexpr int screenCount = 12;      // user screens, slots 1 to 12
inline constexpr int slotCount = 13;        // slot 0 is the information screen's
inline constexpr int menuItemCount = 18;    // command letters 'A' to 'R'
inline constexpr int menuTopRow = 0;        // menu item k is on row menuTopRow + 1 + k
inline constexpr int panelColumn = 57;      // first column of the right-hand panel
inline constexpr int graphLeftColumn = 9;   // text column of the y axis
inline constexpr int graphBottomRow = 14;   // text row of the x axis
inline constexpr int hintRow = 18;          // first row of the screen-switching hint
inline constexpr int statusRow = 20;        // prompts, questions and messages
inline constexpr int keyHelpRow = 20;       // the key-help line shares the status row
inline constexpr int tableRow = 21;         // header row of the data table
inline constexpr int timespanColumn = 62;   // first column of the timespan block
inline constexpr int charWidth = 8;         // pixels per text column
inline constexpr int charHeight = 14;       // pixels per text row
inline constexpr int graphicsMode = 16;     // 640 x 350, 16 colours
inline constexpr int textMode = 3;          // 80 x 25 text

inline constexpr int axisColour = 11;       // light cyan
inline constexpr int curveColour = 14;      // yellow
inline constexpr int markerColour = 13;     // light magenta
inline constexpr int valueColour = 14;      // yellow

inline constexpr int graphBaseY = charHeight / 2 + charHeight * graphBottomRow;             // 203
inline constexpr int graphOriginX = charWidth / 2 + charWidth * graphLeftColumn;            // 76
inline constexpr int graphHeight = (graphBottomRow - 1) * charHeight + 1;                   // 183
inline constexpr int graphWidth = (panelColumn - graphLeftColumn - 2) * charWidth + 1;      // 369
inline constexpr int xTickCount = graphWidth / charWidth + 1;                               // 47
inline constexpr int yTickCount = graphHeight / charHeight + 1;                             // 14
// 92 minutes: 46 tick intervals of 2 minutes, held in days.
inline constexpr double minTimespan = (xTickCount - 1.0) / 720;

static_assert(graphBaseY == 203 && graphOriginX == 76 && graphHeight == 183);
static_assert(graphWidth == 369 && xTickCount == 47 && yTickCount == 14);

// Display geometry of the emulated console.
inline constexpr int displayWidth = 640;
inline constexpr int displayHeight = 350;
inline constexpr int textColumns = 80;
inline constexpr int textRows = 25;

// The right-hand panel runs to the end of the row.
inline constexpr int panelWidth = textColumns - panelColumn;  // 23
