// The command line both programs share: one help layout, one error form,
// the shared options read once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/command_line.h"

namespace {

// An empty second field makes an option a switch, as for --fresh; otherwise it names the value
// shown in the help and in "needs a value". The line break in the text of --fresh is there to test
// how the help indents a second line.
const ProgramDescription commandName = {
    .program = "prog",
    .summary = "Does a thing.\n",
    .options = {{"--keys", "FILE", "the keys"}, {"--fresh", "", "start afresh\nwith nothing"}},
    .dataDirectoryDefault = "here",
    .epilogue = "Exit status: 0.\n",
    .version = "9.9",
};

// What one call of readCommandLine gave: its result and all it wrote to each standard stream, so
// that a test can also check that nothing was written.
struct Outcome {
    CommandLineResult result;
    std::string out;
    std::string err;
};

// Takes its arguments by value because it puts the program name in front of them, where argv[0]
// belongs, and lends their buffers to the parser as writable strings.
Outcome read(std::vector<std::string> args) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    // The pointers are taken only after the insertion, which moves the strings and would leave
    // earlier pointers dangling. From here on args must not change size.
    for (std::string& a : args) argv.push_back(a.data());
    // Ends the array as main's argv ends; args.size() does not count this null pointer.
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The call has to stand between the start of both captures and their collection below, as
    // collecting ends a capture.
    Outcome outcome{readCommandLine(static_cast<int>(args.size()), argv.data(), commandName), {}, {}};
    outcome.out = ::testing::internal::GetCapturedStdout();
    outcome.err = ::testing::internal::GetCapturedStderr();
    return outcome;
}

TEST(CommandLine, ValuesAndSwitchesOfBothKindsAreRead) {
    // Mixes "--name value" with "--name=value". --data-dir and --printer are not in commandName,
    // so they are found only if the shared options are added to the program's own.
    const Outcome o = read({"--keys", "a.txt", "--data-dir=d", "--fresh", "--printer", "p"});
    // An exitStatus without a value means that the program should go on and run.
    EXPECT_FALSE(o.result.exitStatus.has_value()) << o.err;
    EXPECT_EQ(o.result.options.value("--keys"), "a.txt");
    EXPECT_EQ(o.result.options.value("--data-dir"), "d");
    EXPECT_EQ(o.result.options.value("--printer"), "p");
    EXPECT_TRUE(o.result.options.has("--fresh"));
    EXPECT_FALSE(o.result.options.has("--version"));
    EXPECT_EQ(o.out + o.err, "");
}

TEST(CommandLine, BadCommandLinesEndWithStatus2InTheCommonForm) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;
    };
    const Case cases[] = {
        {{"--speed"}, "unknown argument '--speed'"},
        {{"keys.txt"}, "unknown argument 'keys.txt'"},
        {{"--keys"}, "--keys needs a value (FILE)"},
        {{"--keys", "a", "--keys=b"}, "--keys given twice"},
        {{"--fresh=yes"}, "--fresh takes no value"},
        // The shared options are checked as the program's own are.
        {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir given twice"},
        {{"--printer"}, "--printer needs a value (PATH)"},
        // A bad argument wins over --help: the user learns what is wrong.
        {{"--help", "--bogus"}, "unknown argument '--bogus'"},
    };
    for (const Case& c : cases) {
        const Outcome o = read(c.args);
        // exitStatus is optional, and an empty one is unequal to 2, so a command line wrongly
        // accepted fails here too.
        EXPECT_EQ(o.result.exitStatus, 2) << c.problem;
        // Compares the whole text, so exactly one problem may be reported, even where a line such
        // as "--help --bogus" asks for something else as well.
        EXPECT_EQ(o.err, std::string("prog: ") + c.problem + "\nTry 'prog --help' for more information.\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST(CommandLine, HelpListsEveryOptionInOneColumnOnStandardOutput) {
    const Outcome o = read({"--help"});
    EXPECT_EQ(o.result.exitStatus, 0);
    EXPECT_EQ(o.err, "");
    // The longest entries, such as "--data-dir DIR", have 14 characters; with two spaces before
    // and two after, each description starts after 18 characters, and so do continuation lines.
    EXPECT_EQ(o.out,
              "Usage: prog [OPTION]...\n"
              "Does a thing.\n"
              "\n"
              "Options:\n"
              "  --keys FILE     the keys\n"
              "  --fresh         start afresh\n"
              "                  with nothing\n"
              "  --data-dir DIR  keep the program's files in DIR, made if missing\n"
              "                  (default: here)\n"
              "  --printer PATH  append prints to PATH instead of PRINTER.TXT\n"
              "  --screen LINK   show the screen of LINK (a page address, or what\n"
              "                  follows its '#') as screen 12 after the first key\n"
              "  --page-url URL  begin the links this program makes with URL#\n"
              "                  (default: none, a link is what follows '#')\n"
              "  --help          show this help and exit\n"
              "  --version       show the version and exit\n"
              "\n"
              "Exit status: 0.\n");
}

TEST(CommandLine, VersionNamesTheProgramsVersion) {
    const Outcome o = read({"--version"});
    EXPECT_EQ(o.result.exitStatus, 0);
    // The name printed is not the description's .program, "prog"; only the number comes from its
    // .version.
    EXPECT_EQ(o.out, "Vantoril 9.9\n");
}

TEST(CommandLine, APrinterPathThatCannotBeUsedIsAProblem) {
    ParsedOptions options;
    // Fills the parsed options by hand, without readCommandLine. The returned text is the problem,
    // empty for none: a path given but empty is refused, while an option not given is fine.
    options.given = {{"--printer", ""}};
    EXPECT_EQ(usePrinterOption(options), "bad --printer path ''");
    EXPECT_EQ(usePrinterOption(ParsedOptions{}), "");
}

}  // namespace
