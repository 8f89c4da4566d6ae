// A screen's link: one screen's inputs written as the parameters after '#'
// in the page's address, so that whoever opens it sees that graph drawn by
// their own copy of the program.
//
//   cal=G&zero=2012-12-21T06:00&target=-0043-03-15T06:00&span=15&col=184
//   &set=Belmaro&factor=64&type=down&title=Ides%20of%20March
//
// cal is G or J; zero and target are moments of that calendar as
// [-]YYYY-MM-DDTHH:MM, with seconds (:SS.ffff) where a moved target lies
// between two minutes; days is the target as days before the zero date and
// wins over target; span is the timespan in days; col the target's column;
// set the number set by its name, in any case; factor the wave factor; type
// down or up; title the title as percent-encoded UTF-8. Every parameter but
// the target may be left out and then has the value of a new screen: the
// Gregorian calendar, the zero date 16 July 2055 06:00 (Gregorian), 15 days,
// column 184, Belmaro, 64, down and the default title. `embed` asks the page
// for the picture alone and changes nothing of the screen.
//
// A link the program writes reads back to the same inputs, bit for bit: the
// day numbers, the timespan and the title. Numbers are written in the
// shortest decimal form that reads back to the same double.
#pragma once

#include <cstddef>

#include "model/screen.h"

// Room for the longest link the writer makes (a title of 56 characters of
// up to three UTF-8 bytes, each percent-encoded) with its zero byte.
inline constexpr std::size_t screenLinkCapacity = 1024;

struct ScreenLink {
    // The screen's inputs with its start and end placed around the target;
    // no graph (made by no one yet), the powers left to the caller.
    Screen screen{};
    bool embed = false;  // the page shows the picture alone
};

// Reads a link: the whole address or only what follows its '#'. Returns
// nullptr when it is read, else why it cannot be (a text that stays valid
// until the next call); out is then left as it was.
const char* readScreenLink(const char* link, ScreenLink& out);

// Writes the link of a screen's inputs (what follows '#', without it) into
// out, which holds size bytes: a link carries no graph. False, with out
// empty, when the screen has no valid zero and target date for a link to
// carry, or out is too short.
bool writeScreenLink(const ScreenInputs& screen, char* out, std::size_t size);
