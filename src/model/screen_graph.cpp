/*
 * graphSourceOf takes the snapshot that recordGraphMade stores and graphIsCurrent compares afresh;
 * a field added there must join sameGraphSource too.
 */
#include "model/screen_graph.h"

#include <cstring>

GraphSource graphSourceOf(const Screen& screen) {
    GraphSource source;
    // Taken from the graph's own dates, so a changed timespan shows only once they are set again.
    source.startDay = screen.graph.startDate.dayNumber;
    source.endDay = screen.graph.endDate.dayNumber;
    source.zeroDay = screen.zeroDate.dayNumber;
    source.waveFactor = screen.waveFactor;
    source.numberSet = screen.numberSet;
    source.graphType = screen.graphType;
    return source;
}

bool sameGraphSource(const GraphSource& a, const GraphSource& b) {
    // Unlike ==, this tells 0.0 from -0.0.
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.startDay, b.startDay) && same(a.endDay, b.endDay) && same(a.zeroDay, b.zeroDay) &&
           a.waveFactor == b.waveFactor && a.numberSet == b.numberSet && a.graphType == b.graphType;
}

bool graphIsCurrent(const Screen& screen) {
    return screen.graph.made && sameGraphSource(screen.graph.madeFrom, graphSourceOf(screen));
}

void recordGraphMade(Screen& screen) {
    screen.graph.made = true;
    // The graph's start and end dates must be set before this.
    screen.graph.madeFrom = graphSourceOf(screen);
    screen.graph.strayFlag = 0;
}

void dropGraph(Screen& screen) {
    screen.graph.made = false;
    // recordFromScreen saves this when no graph is made, so a 7 read from a file becomes 0.
    screen.graph.strayFlag = 0;
}
