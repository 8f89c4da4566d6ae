// The attached host, and the local clock the hosts read. The host lives
// outside the program's state on purpose: a fresh program state
// (resetProgram) keeps talking to the same host.
#include "console/host.h"

#include "console/file_layer.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <climits>
#include <cstring>

namespace {
Host* attachedHost = nullptr;

// The presentation's choice of screen sets, kept like the host outside the
// program's state.
StartingSet startingSet = StartingSet::lastSaved;
char startingFile[PATH_MAX] = "";
bool saveAtExit = true;
char logFile[PATH_MAX] = "";
}  // namespace

bool chooseLogFile(const char* path) {
    if (path == nullptr || std::strlen(path) >= sizeof logFile) return false;
    std::snprintf(logFile, sizeof logFile, "%s", path);
    return true;
}

const char* logPath() { return logFile; }

bool chooseScreenSets(StartingSet start, const char* file, bool save) {
    if (start == StartingSet::givenFile &&
        (file == nullptr || file[0] == '\0' || std::strlen(file) >= sizeof startingFile))
        return false;
    startingSet = start;
    std::snprintf(startingFile, sizeof startingFile, "%s", start == StartingSet::givenFile ? file : "");
    saveAtExit = save;
    return true;
}

ScreenSetChoice screenSetChoice() { return {startingSet, startingFile, saveAtExit}; }

int Host::waitWritable(int fd, int milliseconds) { return fileLayer().waitWritable(fd, milliseconds); }

void attachHost(Host* host) { attachedHost = host; }

Host& host() {
    if (attachedHost == nullptr) throw std::logic_error("the console is used before a host is attached");
    return *attachedHost;
}

bool hostAttached() { return attachedHost != nullptr; }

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
