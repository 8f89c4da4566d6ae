#include "model/screen_record.h"

#include "model/screen_graph.h"

#include <cstddef>
#include <cstring>

// Every field is copied as bytes, by its offset in the record: a packed
// record's members may be misaligned (no reference to one may be formed),
// and a damaged file's numbers must come through unchanged.
#define VANTORIL_INPUT_FIELDS(COPY)                                       \
    COPY(calendar) COPY(reserved) COPY(targetDate) COPY(zeroDate)          \
    COPY(timespan) COPY(targetColumn) COPY(waveFactor) COPY(graphType)     \
    COPY(numberSet) COPY(commandCount) COPY(titleIsDefault) COPY(title)

#define VANTORIL_GRAPH_FIELDS(COPY)                                       \
    COPY(startDate) COPY(endDate) COPY(markerTop) COPY(tickDates)          \
    COPY(tickLabels) COPY(xAxisUnit) COPY(yTickValues) COPY(yDecimals)     \
    COPY(plotY)

namespace {

unsigned char* bytesAt(ScreenRecord& record, std::size_t offset) {
    return reinterpret_cast<unsigned char*>(&record) + offset;
}
const unsigned char* bytesAt(const ScreenRecord& record, std::size_t offset) {
    return reinterpret_cast<const unsigned char*>(&record) + offset;
}

}  // namespace

Screen screenFromRecord(const ScreenRecord& record) {
    Screen screen;
#define FROM_RECORD(field)                                                                  \
    static_assert(sizeof screen.field == sizeof ScreenRecord::field);                       \
    std::memcpy(&screen.field, bytesAt(record, offsetof(ScreenRecord, field)), sizeof screen.field);
#define GRAPH_FROM_RECORD(field)                                                            \
    static_assert(sizeof screen.graph.field == sizeof ScreenRecord::field);                 \
    std::memcpy(&screen.graph.field, bytesAt(record, offsetof(ScreenRecord, field)), sizeof screen.graph.field);
    VANTORIL_INPUT_FIELDS(FROM_RECORD)
    VANTORIL_GRAPH_FIELDS(GRAPH_FROM_RECORD)
#undef FROM_RECORD
#undef GRAPH_FROM_RECORD
    // A graph the file holds counts as made from the inputs it holds, though
    // the file keeps its rows and not the wave's values.
    int16_t flag;
    std::memcpy(&flag, bytesAt(record, offsetof(ScreenRecord, graphDrawn)), sizeof flag);
    if (flag == 1) recordGraphMade(screen);
    else screen.graph.strayFlag = flag;
    return screen;
}

ScreenRecord recordFromScreen(const Screen& screen) {
    ScreenRecord record;
#define TO_RECORD(field) std::memcpy(bytesAt(record, offsetof(ScreenRecord, field)), &screen.field, sizeof screen.field);
#define GRAPH_TO_RECORD(field) \
    std::memcpy(bytesAt(record, offsetof(ScreenRecord, field)), &screen.graph.field, sizeof screen.graph.field);
    VANTORIL_INPUT_FIELDS(TO_RECORD)
    VANTORIL_GRAPH_FIELDS(GRAPH_TO_RECORD)
#undef TO_RECORD
#undef GRAPH_TO_RECORD
    // The flag says that the screen holds a graph it made. A save can come
    // between a change of an input and the graph made again (the page saves
    // when it is hidden, while a command's question waits): it writes the
    // graph the screen holds, as the program always has.
    const int16_t flag = screen.graph.made ? int16_t{1} : screen.graph.strayFlag;
    std::memcpy(bytesAt(record, offsetof(ScreenRecord, graphDrawn)), &flag, sizeof flag);
    return record;
}

#undef VANTORIL_INPUT_FIELDS
#undef VANTORIL_GRAPH_FIELDS
