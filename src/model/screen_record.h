// A screen into the screen-set file's packed record and back, field by
// field: every byte of a record read is kept, so that a screen read and
// saved again gives the same record.
#pragma once

#include "model/records.h"
#include "model/screen.h"

Screen screenFromRecord(const ScreenRecord& record);
ScreenRecord recordFromScreen(const Screen& screen);
