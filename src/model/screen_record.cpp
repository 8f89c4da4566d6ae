#include "model/screen_record.h"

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
    std::memcpy(&screen.graph.drawn, bytesAt(record, offsetof(ScreenRecord, graphDrawn)), sizeof screen.graph.drawn);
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
    std::memcpy(bytesAt(record, offsetof(ScreenRecord, graphDrawn)), &screen.graph.drawn, sizeof screen.graph.drawn);
    return record;
}

#undef VANTORIL_INPUT_FIELDS
#undef VANTORIL_GRAPH_FIELDS
