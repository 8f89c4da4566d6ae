// vantoril-headless: the program with its display kept in memory and its
// keys read from a script; see headless/run_headless.h.
#include "headless/run_headless.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
    return runHeadless(argc, argv, runVantoril, VANTORIL_VERSION, chooseLinkedScreen);
}
