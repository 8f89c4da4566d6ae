// The screen set the program starts with.
#pragma once

// Reads the last saved set; when fewer than two of its screens can be read,
// sets up six demonstration screens instead.
void loadStartUpScreenSet();
