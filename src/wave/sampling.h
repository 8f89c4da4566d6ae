#pragma once
#include <cstdint>
int16_t validateScreen(); void reportValidationError(int16_t code);
int16_t setGraphSpan(int slot); double columnStep(int slot);
void sampleWave(bool withLabels); void graphCommand(); void sampleWithPause();
