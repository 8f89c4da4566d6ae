// The screen set the program starts with.
#pragma once

#include "screens/screen_set_file.h"

// Reads the set the run starts from (the last saved one, after removing what
// killed saves left beside it; or the file the host named; or none for a
// fresh start) and adopts its header; when fewer than two of its screens
// can be read, sets up six demonstration screens instead. Returns the header
// read (all zero when there was none), whose zero date start-up makes the
// default.
SetFileHeader loadStartUpScreenSet();

// Whether the set a run was given to start from (only to be read) is the
// file the end of the run saves to, under this or another name.
bool exitSaveWouldWriteGivenSet();
