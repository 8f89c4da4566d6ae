// The screen set the program starts with.
#pragma once

#include "screens/screen_set_file.h"

// Removes what killed saves left beside the set file, then reads the last
// saved set and adopts its header; when fewer than two of its screens can be
// read, sets up six demonstration screens instead. Returns the header read
// (all zero when there was none), whose zero date start-up makes the default.
SetFileHeader loadStartUpScreenSet();
