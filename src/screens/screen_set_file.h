#pragma once
#include <cstdint>
int16_t writeScreenSet(const char* fileName); int16_t readScreenSet(const char* fileName);
void loadStartUpScreenSet(); int16_t loadOrSaveScreenSet();
void saveScreenSetDialog(); int16_t loadScreenSetDialog();
