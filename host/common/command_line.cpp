/*
 * Reads a program's command line against a table of its own options and a shared set, and prints
 * the help, the version or an error. Parsing collects names and values; separate functions then
 * act on --printer, --screen and --page-url, taking what was collected. The same table drives the
 * parsing and the help text, so an option added to it is known to both. A failure comes back as an
 * exit status from the parsing, and as a message, empty for success, from the printer and screen
 * steps.
 */
#include "common/command_line.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "console/host.h"

// The page's address the build gives links (CMake's VANTORIL_PAGE_URL).
#ifndef VANTORIL_PAGE_URL
#define VANTORIL_PAGE_URL ""
#endif

namespace {

constexpr const char* dataDirHelp = "keep the program's files in DIR, made if missing";
constexpr const char* printerHelp = "append prints to PATH instead of PRINTER.TXT";

// The shared options, listed after the program's own.
std::vector<OptionDescription> sharedOptions() {
    // An empty value name marks a flag; a line break in a help text starts a new line in the right
    // column.
    return {
        {"--data-dir", "DIR", dataDirHelp},
        {"--printer", "PATH", printerHelp},
        {"--screen", "LINK", "show the screen of LINK (a page address, or what\nfollows its '#') as screen 12 after the first key"},
        {"--page-url", "URL", "begin the links this program makes with URL#\n(default: " + std::string(*VANTORIL_PAGE_URL ? VANTORIL_PAGE_URL : "none, a link is what follows '#'") + ")"},
        {"--help", "", "show this help and exit"},
        {"--version", "", "show the version and exit"},
    };
}

// The program's own options come first, in the listing and in findOption's search, so on an equal
// name its entry wins.
std::vector<OptionDescription> allOptions(const ProgramDescription& description) {
    std::vector<OptionDescription> options = description.options;
    for (const OptionDescription& shared : sharedOptions()) options.push_back(shared);
    return options;
}

// The result points into the vector passed in, which must outlive it. Names match whole, with no
// abbreviations.
const OptionDescription* findOption(const std::vector<OptionDescription>& options, std::string_view name) {
    for (const OptionDescription& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// The left column of the listing: "--name VALUE".
std::string optionLabel(const OptionDescription& option) {
    std::string label(option.name);
    if (!option.valueName.empty()) label.append(" ").append(option.valueName);
    return label;
}

}  // namespace

bool ParsedOptions::has(std::string_view name) const { return value(name).has_value(); }

// A flag that was given has an empty string as its value, an absent option has none at all; has()
// tests just that difference.
std::optional<std::string> ParsedOptions::value(std::string_view name) const {
    for (const auto& [given_name, given_value] : given) {
        if (given_name == name) return given_value;
    }
    return std::nullopt;
}

int reportBadCommandLine(std::string_view program, std::string_view problem) {
    const std::string name(program);
    std::fprintf(stderr, "%s: %.*s\nTry '%s --help' for more information.\n", name.c_str(),
                 static_cast<int>(problem.size()), problem.data(), name.c_str());
    return badCommandLineStatus;
}

std::string helpText(const ProgramDescription& description) {
    const std::vector<OptionDescription> options = allOptions(description);
    std::size_t width = 0;
    for (const OptionDescription& option : options) width = std::max(width, optionLabel(option).size());
    std::string text = "Usage: " + std::string(description.program) + " [OPTION]...\n";
    text += description.summary;
    text += "\nOptions:\n";
    for (const OptionDescription& option : options) {
        std::string help(option.help);
        if (option.name == "--data-dir" && !description.dataDirectoryDefault.empty())
            help += "\n(default: " + std::string(description.dataDirectoryDefault) + ")";
        // Every line of the help starts in the right column.
        std::string label = optionLabel(option);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = help.find('\n', start);
            // Pads to the longest label plus two: with a width of 14, --help gets 10 spaces, and
            // the help text starts 18 characters into the line.
            text += "  " + label + std::string(width + 2 - label.size(), ' ');
            text += help.substr(start, end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
            // Later lines of the same help get blanks in the label's place.
            label.clear();
        }
    }
    if (!description.epilogue.empty()) text += "\n" + std::string(description.epilogue);
    return text;
}

CommandLineResult readCommandLine(int argc, char** argv, const ProgramDescription& description) {
    CommandLineResult result;
    const std::vector<OptionDescription> options = allOptions(description);
    bool help = false;
    bool version = false;
    const auto bad = [&](const std::string& problem) {
        result.exitStatus = reportBadCommandLine(description.program, problem);
        return result;
    };
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // Splits at the first '=', so --printer=a=b has the value a=b. Without one, find gives
        // npos and substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionDescription* option = name.starts_with("--") ? findOption(options, name) : nullptr;
        if (option == nullptr) return bad("unknown argument '" + std::string(argument) + "'");
        if (result.options.has(name)) return bad(std::string(name) + " given twice");
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) return bad(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else {
            if (k + 1 >= argc) return bad(std::string(name) + " needs a value (" + std::string(option->valueName) + ")");
            // Takes the next argument whatever it looks like: in '--printer --help' the path is
            // --help, and no help is shown.
            value = argv[++k];
        }
        help = help || name == "--help";
        version = version || name == "--version";
        result.options.given.emplace_back(std::string(name), std::move(value));
    }
    // Acted on only after the whole line has been read, so a mistake anywhere gives the error and
    // not the help. With both flags, help wins.
    if (help) {
        std::fputs(helpText(description).c_str(), stdout);
        result.exitStatus = 0;
    } else if (version) {
        std::printf("Vantoril %.*s\n", static_cast<int>(description.version.size()), description.version.data());
        result.exitStatus = 0;
    }
    return result;
}

std::string usePrinterOption(const ParsedOptions& options) {
    const std::optional<std::string> printer = options.value("--printer");
    if (!printer) return {};
    std::error_code error;
    // Resolved against the current directory now, so a later change of directory doesn't move the
    // printer file.
    const std::string path = std::filesystem::absolute(*printer, error).string();
    if (error || !setPrinterPath(path.c_str())) return "bad --printer path '" + *printer + "'";
    return {};
}

std::string useScreenOption(const ParsedOptions& options, LinkChooser choose) {
    const std::optional<std::string> link = options.value("--screen");
    // Without the option no earlier choice stays.
    if (!link) {
        (void)choose(nullptr);
        return {};
    }
    // choose returns null when it accepts the link, else the text of the problem.
    if (const char* problem = choose(link->c_str())) return "--screen: " + std::string(problem);
    return {};
}

std::string pageUrlOption(const ParsedOptions& options) {
    // An empty address, given or built in, is valid: linkWithPageUrl then returns the bare link.
    std::string url = options.value("--page-url").value_or(VANTORIL_PAGE_URL);
    // The link's own parameters follow the '#': the address ends before it.
    const std::size_t hash = url.find('#');
    if (hash != std::string::npos) url.erase(hash);
    return url;
}

std::string linkWithPageUrl(const std::string& pageUrl, std::string_view link) {
    if (pageUrl.empty()) return std::string(link);
    return pageUrl + "#" + std::string(link);
}
