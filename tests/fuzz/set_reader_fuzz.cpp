// Fuzz target: arbitrary bytes as a screen-set file read from a disk kept
// in memory, then everything the program makes of a loaded record without
// the console: the load's own adjustments, the header's zero date as the
// start-up reads it, and for every screen the checks before a graph, the
// span, the sampling of the wave, the graph's guards on the target column
// and the curve rows, the x and y scales, and the texts of its dates, times,
// timespan, day counts and y ticks. Thousands of sets a second, where the
// whole program on the headless host manages tens.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/text.h"
#include "calendar/timespan_text.h"
#include "display/graph_area.h"
#include "model/state.h"
#include "console/file_layer.h"
#include "screens/screen_defaults.h"
#include "screens/screen_set_file.h"
#include "shell/shell.h"
#include "wave/axis_units.h"
#include "wave/sampling.h"
#include "wave/wave.h"

namespace {

// The one file of the disk in memory.
constexpr int fileDescriptor = 1000;
const uint8_t* fileBytes = nullptr;
size_t fileSize = 0;
size_t filePosition = 0;

int memoryOpen(const char*, int flags, mode_t) {
    if ((flags & O_ACCMODE) != O_RDONLY) return errno = EROFS, -1;
    filePosition = 0;
    return fileDescriptor;
}
ssize_t memoryRead(int, void* buffer, size_t count) {
    const size_t n = std::min(count, fileSize - filePosition);
    if (n > 0) std::memcpy(buffer, fileBytes + filePosition, n);
    filePosition += n;
    return static_cast<ssize_t>(n);
}
int memoryStatus(int, struct stat* status) {
    *status = {};
    status->st_mode = S_IFREG | 0644;
    status->st_size = static_cast<off_t>(fileSize);
    return 0;
}
int memoryClose(int) { return 0; }

// Keeps the optimiser from dropping what is only computed.
volatile double sink;

void useText(const char* text) { sink = sink + static_cast<double>(std::strlen(text)); }

void textsOfDate(const DateRecord& date) {
    char text[numberTextCapacity + 16];
    useText(dateText(text, "", date, program.settings));
    useText(yearText(date.year, text, false, program.settings));
    useText(yearText(date.dayNumber, text, true, program.settings));
    useText(timeText(text, date.hour, date.minute, program.settings));
}

void everythingOfScreen(int slot) {
    Screen& screen = screenSlot(slot);
    const double* powers = program.powersTable.powers[slot];
    textsOfDate(screen.targetDate);
    textsOfDate(screen.graph.startDate);
    textsOfDate(screen.graph.endDate);
    textsOfDate(screen.zeroDate);

    char text[numberTextCapacity + 16];
    useText(dayCountText(text, screen.zeroDate.dayNumber - screen.targetDate.dayNumber, program.settings));
    for (const TimespanWidth width : {TimespanWidth::panelBlock, TimespanWidth::reportLine}) {
        const TimespanParts parts = timespanParts(screen.timespan, screen.calendar, width, program.settings);
        for (int k = 0; k < parts.count; ++k) useText(parts.parts[k]);
    }
    // The record is packed: its fields are read by value, not by reference.
    for (int k = 0; k < yTickCount; ++k) useText(numberText(text, screen.graph.yTickValues[k], 9, false));
    sink = sink + waveValue(screen.zeroDate.dayNumber - screen.targetDate.dayNumber, screen.numberSet,
                            screen.graphType, powers);

    // The graph as the record has it.
    sink = sink + targetGraphColumn(screen);
    for (int column = 0; column < graphWidth; ++column) sink = sink + curveRow(screen.graph, column);
    sink = sink + xAxisUnitFor(screen) + yDecimalsFor(screen.graph.yTickValues[yTickCount - 1]);

    // And as a graph command would make it afresh.
    Screen copy;
    std::memcpy(&copy, &screen, sizeof copy);
    sink = sink + static_cast<int>(setGraphSpan(copy)) + columnStep(copy);
    if (validateScreen(copy) == Validation::ok) {
        static SampledGraph graph;
        sampleGraph(copy, powers, graph);
        for (int column = 0; column < graphWidth; ++column) sink = sink + graph.plotY[column];
        char label[numberTextCapacity + 16];
        for (const double value : graph.yTickValues) useText(numberText(label, value, 9, false));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FileLayer& files = fileLayer();
    files.openFile = memoryOpen;
    files.readBytes = memoryRead;
    files.fileStatus = memoryStatus;
    files.closeFile = memoryClose;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fileBytes = data;
    fileSize = size;
    resetProgramState();
    initSettings();
    for (int slot = 1; slot <= screenCount; ++slot) resetScreen(slot);

    const SetFileRead read = readScreenSet("SET.SCR");
    if (read.records >= 0) adoptSetFileHeader(read.header);
    const int16_t records = read.records;
    adoptLoadedSet();

    // The header's zero date, as the start-up takes it for the default.
    const SetFileHeader& header = read.header;
    DateRecord zero{};
    zero.year = header.zeroYear;
    zero.month = header.zeroMonth;
    zero.day = header.zeroDay;
    zero.hour = 6;
    dayNumberFromDate(zero, header.zeroCalendar == 'J' ? Calendar::julian : Calendar::gregorian);
    if (zero.valid) textsOfDate(zero);

    for (int slot = 1; slot <= std::max<int>(records, 0); ++slot) everythingOfScreen(slot);
    return 0;
}
