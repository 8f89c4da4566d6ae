/*
 * Recognises paths that lead to files the program must not overwrite, and words the refusal.
 * ownFileAt compares a path with the places known from the settings, the run and the console, and
 * reads the file's header only as its last test. The kind it finds goes on to ownFileProblem,
 * which builds the sentence, so both must be given the same path. Nothing here writes to a file.
 */
#include "console/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>

#include "console/console.h"
#include "console/file_layer.h"
#include "console/host.h"
#include "console/in_place_journal.h"
#include "model/messages.h"
#include "model/state.h"

bool isScreenSetStart(const uint8_t* bytes, std::size_t length) {
    // Must come before the index below: a shorter file, an empty one included, is no screen set
    // whatever its third byte.
    if (length < screenSetHeaderBytes) return false;
    const uint8_t dateFormat = bytes[screenSetDateFormatByte];
    return dateFormat == 'A' || dateFormat == 'E';
}

bool holdsScreenSet(const char* path) {
    uint8_t header[screenSetHeaderBytes] = {};
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the regular-file test
    // below then turns such a path away.
    const int fd = fileLayer().openFile(path, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return false;
    struct stat status {};
    const bool regular = fileLayer().fileStatus(fd, &status) == 0 && S_ISREG(status.st_mode);
    const size_t own = regular ? readFully(fd, header, sizeof header) : 0;
    fileLayer().closeFile(fd);
    if (!regular) return false;
    const size_t journalled = journalledContent(path, header, sizeof header);
    // The journal's bytes lie over the file's own, so the longer of the two counts is how much of
    // header is filled: a file cut to 0 bytes with 9 journalled ones still counts as a set.
    return isScreenSetStart(header, std::max(own, journalled));
}

namespace {

// An unset path, null or empty, matches nothing.
bool is(const char* path, const char* own) { return own != nullptr && own[0] != '\0' && samePlace(path, own); }

}  // namespace

OwnFile ownFileAt(const char* path, std::initializer_list<OwnFile> mayBe) {
    // True for a kind the caller did not list, so an empty mayBe tests them all.
    const auto asks = [&](OwnFile kind) { return std::find(mayBe.begin(), mayBe.end(), kind) == mayBe.end(); };
    const ScreenSetChoice choice = screenSetChoice();
    if (asks(OwnFile::setFile) && (is(path, program.settings.lastSetFile) || is(path, program.run.setFileInUse)))
        return OwnFile::setFile;
    if (asks(OwnFile::givenSet) && choice.start == StartingSet::givenFile && is(path, choice.file))
        return OwnFile::givenSet;
    if (asks(OwnFile::printer) && is(path, printerPath())) return OwnFile::printer;
    if (asks(OwnFile::log) && is(path, logPath())) return OwnFile::log;
    if (asks(OwnFile::keyScript) && is(path, keyScriptPath())) return OwnFile::keyScript;
    // Last, since a set file normally holds a screen set too and would lose its more exact kind. A
    // caller that lists only setFile can therefore still get screenSet for that same file.
    if (asks(OwnFile::screenSet) && holdsScreenSet(path)) return OwnFile::screenSet;
    return OwnFile::none;
}

const char* ownFileProblem(const char* role, const char* path, OwnFile kind, const char* destroys) {
    // Shared by all calls: the returned text lasts only until the next one, and the caller must
    // not free it.
    static char problem[2 * PATH_MAX + 160];
    const ScreenSetChoice choice = screenSetChoice();
    const char* setFile = is(path, program.settings.lastSetFile) ? program.settings.lastSetFile : program.run.setFileInUse;
    switch (kind) {
        case OwnFile::none: return nullptr;
        case OwnFile::setFile:
        case OwnFile::givenSet:
            std::snprintf(problem, sizeof problem, "%s %s is the screen-set file %s: %s would destroy the saved screens",
                          role, path, kind == OwnFile::setFile ? setFile : choice.file, destroys);
            break;
        case OwnFile::screenSet:
            std::snprintf(problem, sizeof problem, "%s %s holds a screen set: %s would destroy it", role, path, destroys);
            break;
        case OwnFile::printer:
            std::snprintf(problem, sizeof problem, "%s %s is the printer's file: %s would destroy the prints", role, path,
                          destroys);
            break;
        case OwnFile::log:
            std::snprintf(problem, sizeof problem, "%s %s is the log: %s would destroy it", role, path, destroys);
            break;
        case OwnFile::keyScript:
            std::snprintf(problem, sizeof problem, "%s %s is the key script: %s would destroy it", role, path, destroys);
            break;
    }
    return problem;
}

// The log may be its own file, so that kind is left out of the search.
const char* logProblem(const char* path) { return ownFileProblem("the log", path, ownFileAt(path, {OwnFile::log}), "the log"); }

const char* hostOutputProblem(const char* path) {
    // Nothing is left out here: the printer's file and the log are refused as well.
    return ownFileProblem("the file", path, ownFileAt(path, {}), "writing it");
}

const char* ownFileName(OwnFile kind) {
    switch (kind) {
        case OwnFile::printer: return message(Msg::ownFilePrinter);
        case OwnFile::log: return message(Msg::ownFileLog);
        case OwnFile::keyScript: return message(Msg::ownFileKeyScript);
        case OwnFile::givenSet: return message(Msg::ownFileGivenSet);
        default: return "";
    }
}
