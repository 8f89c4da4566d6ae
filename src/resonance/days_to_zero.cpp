// The days from a date to the zero date, appended to a line of the
// resonance listing or of the screens report at column 36.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calendar/text.h"
#include "model/messages.h"
#include "model/state.h"
#include "resonance/resonance.h"

namespace {

constexpr std::size_t daysColumn = 36;
// At and above this many days no fraction is shown: its digits would be noise.
constexpr double fractionLimit = 1.0e10;

void append(char* line, std::size_t capacity, const char* text) {
    const std::size_t length = std::strlen(line);
    if (length + 1 >= capacity) return;
    std::snprintf(line + length, capacity - length, "%s", text);
}

}  // namespace

char* appendDaysToZero(char* line, std::size_t capacity, const DateRecord& date, const DateRecord& zero) {
    if (date.valid == 0 || zero.valid == 0 || capacity == 0) return line;
    std::size_t length = std::strlen(line);
    while (length < daysColumn && length + 1 < capacity) line[length++] = ' ';
    line[length] = '\0';

    const double days = zero.dayNumber - date.dayNumber;
    if (days < 0) {
        append(line, capacity, message(Msg::dateBeyondZeroDate));
        return line;
    }
    append(line, capacity, message(Msg::daysToZeroDateIs));
    char number[numberTextCapacity];
    append(line, capacity, yearText(days, number, false, program.settings));
    if (days < fractionLimit) {
        std::snprintf(number, sizeof number, ".%03d", static_cast<int>((days - std::floor(days)) * 1000));
        append(line, capacity, number);
    }
    return line;
}
