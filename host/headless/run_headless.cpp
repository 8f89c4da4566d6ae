#include "headless/run_headless.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>

#include "common/command_line.h"
#include "common/data_dir.h"
#include "headless/headless_host.h"
#include "headless/headless_options.h"
#include "headless/key_script.h"
#include "headless/run_files.h"

namespace {

// Runs the program on a host reading the script; the status tells how the
// run ended.
int runOnHost(int (*program)(Host&), const HeadlessOptions& options, RunFiles& files) {
    HeadlessHost host{KeyScriptReader(files.script.get()), options.settings};
    attachHost(&host);
    int status;
    try {
        status = program(host);
    } catch (const RunAbandoned&) {
        const HeadlessStop& stop = host.stop();
        switch (stop.kind) {
        case HeadlessStop::scriptUsedUp:
            status = stop.atMainDisplay ? headlessScriptUsedUp : headlessScriptOutOfStep;
            break;
        case HeadlessStop::strictStop:
            status = headlessStrictStop;
            break;
        case HeadlessStop::scriptBroken:
            std::fprintf(stderr, "%s: %s: %s\n", headlessProgramName, files.scriptName.c_str(), stop.where.c_str());
            status = headlessBadUsage;
            break;
        }
    }
    attachHost(nullptr);
    return status;
}

}  // namespace

int runHeadless(int argc, char** argv, int (*program)(Host&), const char* version, LinkChooser chooseLink) {
    // A printer that is a pipe whose reader has gone makes a write fail
    // (EPIPE), reported as a print not written; the signal would end the
    // run without its exit save.
    std::signal(SIGPIPE, SIG_IGN);
    const ProgramDescription description = headlessDescription(version);
    const CommandLineResult commandLine = readCommandLine(argc, argv, description);
    if (commandLine.exitStatus) return *commandLine.exitStatus;

    HeadlessOptions options;
    RunFiles files;
    std::string problem = headlessOptionsFrom(commandLine.options, options);
    if (problem.empty()) problem = openRunFiles(options, files);
    if (problem.empty()) problem = usePrinterOption(commandLine.options);
    if (problem.empty() && chooseLink != nullptr) problem = useScreenOption(commandLine.options, chooseLink);
    else if (problem.empty() && commandLine.options.has("--screen")) problem = "--screen cannot be used here";
    if (problem.empty() && !chooseScreenSets(options.start, options.setFile.c_str(), options.saveAtExit))
        problem = "the screen set's path is too long: " + options.setFile;
    if (!problem.empty()) return reportBadCommandLine(headlessProgramName, problem);

    // Names on the command line are taken from where the program was
    // started; the program's own files from the data directory.
    if (options.dataDir) {
        const std::string dataProblem = enterDataDirectory(*options.dataDir, true);
        if (!dataProblem.empty()) {
            std::fprintf(stderr, "%s: %s\n", headlessProgramName, dataProblem.c_str());
            return 1;
        }
    }
    const std::string logUnusable = takeLogPlace(files);
    if (!logUnusable.empty()) return reportBadCommandLine(headlessProgramName, logUnusable);
    if (const char* printerUnusable = printerProblem())
        return reportBadCommandLine(headlessProgramName, printerUnusable);
    // Without --out the pictures go to the data directory, named in full in
    // the messages.
    if (!options.out) {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (!error) options.settings.outDirectory = here.string();
    }
    if (!canWriteIn(options.settings.outDirectory))
        return reportBadCommandLine(headlessProgramName, "cannot write in the output directory " + options.settings.outDirectory);
    return runOnHost(program, options, files);
}
