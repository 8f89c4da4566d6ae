#include "output/printer_mode.h"

void setPrinterTextMode() {
    // The printer stream (PRINTER.TXT) always writes carriage return and line
    // feed for a line end; there is no mode to switch.
}
