// What a screen starts from: the default zero date and the default screen,
// and the repairs a screen set needs once it is loaded.
#pragma once

// The slot's calendar and zero date become the default ones (06:00), with
// the zero date's day number.
void applyDefaultZeroDate(int slot);
// The slot becomes a default screen: the default zero date, no target date
// and no timespan, the middle column, wave factor 64, the downward-trending
// graph of number set 4 and the default title.
void resetScreen(int slot);
// What every loaded screen set needs: the date separators of its date
// format, and each screen's wave factor in range, with its powers.
void adoptLoadedSet();
