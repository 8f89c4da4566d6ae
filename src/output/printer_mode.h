#pragma once

// Puts the printer stream into text mode, so that each line end reaches the
// printer as carriage return and line feed.
void setPrinterTextMode();
