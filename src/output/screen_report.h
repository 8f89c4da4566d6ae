// The report of the data of all twelve screens, and the block of one screen
// that also heads the wave value listing.
#pragma once

struct TextStream;

// The block of screen s (1 to 12): its number, calendar, title when it is
// not the default one, its dates with their days to the zero date, the
// timespan, the target's position, wave factor, graph type and number set.
// A screen without a target date gets the short block; one whose calendar
// is neither Gregorian nor Julian ends after " not specified.".
void printScreenData(int screenNumber, TextStream& stream);
// The report's heading, the blocks of screens 1 to 12 and a form feed.
void printScreensReport(TextStream& stream);
