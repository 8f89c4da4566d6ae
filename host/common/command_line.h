// The command line both programs read: their own options beside the ones
// they share (--data-dir, --printer, --screen, --page-url, --help,
// --version), one help layout and one form for a bad command line.
//
//   PROGRAM --help      "Usage: PROGRAM [OPTION]..." and the options on
//                       standard output, exit status 0
//   PROGRAM --version   "Vantoril VERSION" on standard output, exit status 0
//   a bad command line  "PROGRAM: PROBLEM" and "Try 'PROGRAM --help' for more
//                       information." on standard error, exit status 2
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int badCommandLineStatus = 2;

// One option as --help lists it. A valueName ("DIR") means the option takes
// a value, given as the next argument or after '='; without one it is a
// switch. Each line of help is a line of the listing's right column.
struct OptionDescription {
    std::string_view name;       // "--data-dir"
    std::string_view valueName;  // "DIR", or empty for a switch
    std::string help;
};

// What a program tells its --help, and the options it reads beside the
// shared ones, which the listing places after the program's own.
struct ProgramDescription {
    std::string_view program;               // "vantoril-headless"
    std::string_view summary;               // the lines after the usage line
    std::vector<OptionDescription> options;
    std::string_view dataDirectoryDefault;  // the --data-dir line's default
    std::string_view epilogue;              // the lines after the options
    std::string_view version;               // for --version
};

// The options given, by name; a switch holds an empty value.
struct ParsedOptions {
    std::vector<std::pair<std::string, std::string>> given;

    bool has(std::string_view name) const;
    // The option's value; nullopt when it was not given.
    std::optional<std::string> value(std::string_view name) const;
};

struct CommandLineResult {
    // Set when the program is to end at once with this status: --help and
    // --version (0, their text printed) or a bad command line (2, reported).
    std::optional<int> exitStatus;
    ParsedOptions options;
};

// What every start does with screen 12, for both programs' --help.
inline constexpr std::string_view screenTwelveAtStart =
    "At every start screen 12 shows the present moment (the clock), with a\n"
    "15-day graph, the zero date from the saved set's header and the saved\n"
    "screen 12's calendar, date format, number set and wave factor; its title\n"
    "and graph type are the defaults; with --screen, the link's screen instead.\n";

// Reads argv against the program's options and the shared ones. An option
// given twice, an unknown argument and an option without its value are bad
// command lines.
CommandLineResult readCommandLine(int argc, char** argv, const ProgramDescription& description);

// The text --help prints.
std::string helpText(const ProgramDescription& description);

// Reports a bad command line in the common form; returns its status (2).
int reportBadCommandLine(std::string_view program, std::string_view problem);

// Sends prints to the path given with --printer, taken from where the
// program was started: call it before the data directory is entered.
// Returns an empty text, or the problem for reportBadCommandLine.
std::string usePrinterOption(const ParsedOptions& options);

// Takes the screen's link given with --screen through the program's chooser
// (chooseLinkedScreen, which a host's main.cpp hands over: nullptr when
// taken, else why not; a null link forgets an earlier one, which a command
// line without --screen does). Returns an empty text, or the problem for
// reportBadCommandLine.
using LinkChooser = const char* (*)(const char* link);
std::string useScreenOption(const ParsedOptions& options, LinkChooser choose);

// The page's address the links a program makes begin with: --page-url, else
// the build's default; without either, empty, and a link is what follows
// '#'. Anything from a '#' on is dropped.
std::string pageUrlOption(const ParsedOptions& options);
// The link as a user is given it: the page's address, '#' and the screen's
// parameters, or the parameters alone without an address.
std::string linkWithPageUrl(const std::string& pageUrl, std::string_view link);
