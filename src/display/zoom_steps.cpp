#include "display/zoom_steps.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/layout.h"
#include "model/messages.h"

double longestTimespan(double daysPerYear) { return longestTimespanYears * daysPerYear; }

bool readZoomFactor(const char* text, double& factor) {
    // Read as the C library reads a number: a leading number counts, the
    // rest is ignored, no number at all is 0.
    const double value = std::strtod(text, nullptr);
    if (!std::isfinite(value) || !(value > 1.0)) return false;
    factor = value;
    return true;
}

double approachedTimespan(double timespan, double factor) {
    const double next = timespan / factor;
    return next < minTimespan ? minTimespan : next;
}

double recededTimespan(double timespan, double factor, double longest) {
    const double next = timespan * factor;
    return next > longest ? longest : next;
}

namespace {

// Drops the zeros at the end of a text that ends in a number with a point,
// and the point too when nothing is left after it (a whole factor).
void dropTrailingZeros(char* text) {
    char* point = std::strrchr(text, '.');
    if (point == nullptr) return;
    std::size_t length = std::strlen(text);
    while (text + length - 1 > point && text[length - 1] == '0') text[--length] = 0;
    if (text + length - 1 == point) *point = 0;
}

}  // namespace

void zoomLineText(ZoomKind kind, double factor, char* text, std::size_t capacity) {
    if (capacity == 0) return;
    const bool seeking = kind == ZoomKind::seekMaximum || kind == ZoomKind::seekMinimum;
    const char* lead = kind == ZoomKind::seekMaximum   ? message(Msg::seekingMaximum)
                       : kind == ZoomKind::seekMinimum ? message(Msg::seekingMinimum)
                                                       : message(Msg::zoomLine);
    const char* name = seeking                      ? message(Msg::seekFactor)
                       : kind == ZoomKind::approach ? message(Msg::approachFactor)
                                                    : message(Msg::recessionFactor);
    // As long as the number needs: a factor of 1e300 has some three hundred
    // digits, and the row takes what fits.
    char factorText[400];
    if (seeking) std::snprintf(factorText, sizeof factorText, message(Msg::factorValue), name, factor);
    else std::snprintf(factorText, sizeof factorText, "%s = %.7f", name, factor);
    dropTrailingZeros(factorText);
    std::snprintf(text, capacity, "%s%s.  %s", lead, factorText, message(Msg::pressEscapeToQuit));
}

int firstColumnWithValue(const double* values, int count, double target) {
    for (int i = 0; i < count; ++i) {
        if (values[i] == target) return i;
    }
    return -1;
}
