// The presentation (the attached host and the choices made before the
// program starts), and the local clock the hosts read. The presentation
// lives outside the program's state on purpose: a fresh program state
// (resetProgram) keeps talking to the same host, printing to the same
// printer.
#include "console/host.h"

#include "console/console.h"
#include "console/file_layer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <climits>
#include <cstring>

Presentation presentation;

void resetPresentation() {
    releasePrinter();
    presentation = Presentation{};
    useSystemFiles();
}

bool chooseLogFile(const char* path) {
    if (path == nullptr || std::strlen(path) >= sizeof presentation.logPath) return false;
    std::snprintf(presentation.logPath, sizeof presentation.logPath, "%s", path);
    return true;
}

const char* logPath() { return presentation.logPath; }

bool chooseKeyScriptFile(const char* path) {
    if (path == nullptr || std::strlen(path) >= sizeof presentation.keyScriptPath) return false;
    std::snprintf(presentation.keyScriptPath, sizeof presentation.keyScriptPath, "%s", path);
    return true;
}

const char* keyScriptPath() { return presentation.keyScriptPath; }

bool chooseScreenSets(StartingSet start, const char* file, bool save) {
    if (start == StartingSet::givenFile &&
        (file == nullptr || file[0] == '\0' || std::strlen(file) >= sizeof presentation.startingFile))
        return false;
    presentation.start = start;
    std::snprintf(presentation.startingFile, sizeof presentation.startingFile, "%s",
                  start == StartingSet::givenFile ? file : "");
    presentation.saveAtExit = save;
    return true;
}

ScreenSetChoice screenSetChoice() {
    return {presentation.start, presentation.startingFile, presentation.saveAtExit};
}

int Host::waitWritable(int fd, int milliseconds) { return fileLayer().waitWritable(fd, milliseconds); }

void attachHost(Host* host) { presentation.host = host; }

Host& host() {
    if (presentation.host == nullptr) throw std::logic_error("the console is used before a host is attached");
    return *presentation.host;
}

bool hostAttached() { return presentation.host != nullptr; }

ClockReading systemClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    ClockReading r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    // A leap second reads as the last second of its minute.
    r.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    r.hundredths = static_cast<int>(hundredths < 0 ? 0 : hundredths > 99 ? 99 : hundredths);
    return r;
}
