#include "wave/number_sets.h"

#include "model/messages.h"
#include "wave/number_set_table.h"

namespace {

// The set names are message entries 254 to 257, in set order.
constexpr int firstSetNameMessage = 254;

constexpr bool validSet(int set) { return set >= 0 && set < numberSetCount; }

}  // namespace

int16_t numberSetElement(int set, int element) {
    if (!validSet(set) || element < 0 || element >= numberSetLength) return 0;
    return numberSetTable[set * numberSetLength + element];
}

const char* numberSetName(int set) {
    // Outside 0 to 3 the neighbouring messages are other texts, not names.
    if (!validSet(set)) return "";
    return message(firstSetNameMessage + set);
}
