// The wave: a number set, interpolated and repeated with period 384, summed
// over the powers of the current screen's wave factor.
#pragma once

#include <cstdint>

void fillPowers(int slot);
double scaleUp(double y, int i);
double scaleDown(double y, int i);
double numberSetValue(double y, int set);
// Wave value x days before the current screen's zero date (x >= 0), in the
// form of the current screen's graph type.
double waveValue(double x, int set);
