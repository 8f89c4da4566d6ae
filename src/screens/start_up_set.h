// The screen set the program starts with.
#pragma once

// Removes what killed saves left beside the set file, then reads the last
// saved set; when fewer than two of its screens can be read,
// sets up six demonstration screens instead.
void loadStartUpScreenSet();

// Whether the set a run was given to start from (only to be read) is the
// file the end of the run saves to, under this or another name.
bool exitSaveWouldWriteGivenSet();
