// What the headless driver's command line asks for, read and checked before
// anything is opened.
#pragma once

#include <optional>
#include <string>

#include "common/command_line.h"
#include "headless/headless_host.h"

inline constexpr const char* headlessProgramName = "vantoril-headless";

struct HeadlessOptions {
    HeadlessSettings settings;          // the clock; the rest is filled as files open
    std::optional<std::string> keys;    // the key script; none or "-": standard input
    std::optional<std::string> out;     // where pictures and text dumps go
    std::optional<std::string> log;
    std::optional<std::string> dataDir;
    StartingSet start = StartingSet::lastSaved;
    std::string setFile;                // for --set, from where the command was given
    bool saveAtExit = true;
};

// The headless driver's --help and options.
ProgramDescription headlessDescription(const char* version);

// The options of a command line readCommandLine accepted; an empty text, or
// the problem with a value (a clock that is no real moment).
std::string headlessOptionsFrom(const ParsedOptions& parsed, HeadlessOptions& options);
