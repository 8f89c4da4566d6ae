/*
 * Fills program.settings from the defaults and derives texts from what it then holds: the
 * separators from the date format, the default title from the version text.
 */
#include "model/settings.h"

#include <cstdio>

#include "model/messages.h"
#include "model/state.h"

void setDateSeparators(char format) {
    Settings& settings = program.settings;
    std::snprintf(settings.dateSeparator, sizeof settings.dateSeparator, "%s", format == 'A' ? "/" : ".");
    std::snprintf(settings.timeSeparator, sizeof settings.timeSeparator, "%s", ":");
}

void initSettings() {
    program.settings = defaultSettings;
    // Comes after the copy, which would overwrite the separators.
    setDateSeparators(program.settings.dateFormat);
}

const char* defaultTitle() {
    static char title[sizeof Screen::title];
    std::snprintf(title, sizeof title, message(Msg::defaultTitle), message(Msg::programName),
                  program.settings.versionText);
    return title;
}
