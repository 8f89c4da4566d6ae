// The screen set the program starts with.
#pragma once

// Removes what killed saves left beside the set file, then reads the last
// saved set; when fewer than two of its screens can be read,
// sets up six demonstration screens instead.
void loadStartUpScreenSet();
