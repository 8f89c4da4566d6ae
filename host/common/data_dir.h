// The directory the program keeps its files in (LASTR123.SCR, PRINTER.TXT,
// screen sets and pictures): both programs enter it before the program
// starts, so that every file name it uses is relative to it.
#pragma once

#include <string>

// $XDG_DATA_HOME/vantoril, or ~/.local/share/vantoril when XDG_DATA_HOME is
// unset, empty or not an absolute path. Empty when not even the home folder
// is known.
std::string defaultDataDirectory();

// Creates the directory (with its parents) where it is missing and makes it
// the working directory. Returns an empty text, or what went wrong. named:
// the directory was given on the command line (--data-dir), not found from
// the home folder.
std::string enterDataDirectory(const std::string& directory, bool named);
