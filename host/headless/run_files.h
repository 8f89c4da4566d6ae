// The files a headless run keeps open while the program runs: the key script
// and the log. Each closes itself, however the run ends.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "headless/headless_options.h"

struct FileCloser {
    void operator()(std::FILE* file) const;  // leaves standard input open
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

struct RunFiles {
    OpenFile script;
    std::string scriptName;  // as the messages name it
    OpenFile log;
    std::string logPath;     // absolute
    bool logMade = false;    // the log did not exist before the run
};

// Opens the key script and the log and makes the output directory, before the
// data directory is entered (their names count from where the command was
// given). Fills options.settings with the log and the output directory.
// Returns an empty text, or the problem, a bad command line. The log is
// opened without being emptied: what it holds goes only once
// takeLogPlace has found that it is no other file of the program's.
std::string openRunFiles(HeadlessOptions& options, RunFiles& files);

// Once the data directory, the printer and the set the run starts from are
// chosen: makes the log the run's (emptied, and told to the program, so that
// nothing it writes goes over it), or, when it is one of the program's
// other files (a screen set, the printer's file, the key script), leaves
// that file as it was and returns the problem.
std::string takeLogPlace(RunFiles& files);

// Whether files can be made in the directory; found before the program runs
// rather than at its first picture.
bool canWriteIn(const std::string& directory);
