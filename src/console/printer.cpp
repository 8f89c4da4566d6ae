// The printer and other text streams leaving the program. The printer is the
// file PRINTER.TXT in the working directory; every print appends to it. Text
// goes out as UTF-8 so that the system's tools show what the display showed.
#include <cstdarg>
#include <cstdio>

#include <unistd.h>

#include "console/console.h"
#include "console/cp437.h"

namespace {
constexpr const char* kPrinterFile = "PRINTER.TXT";
}

// Only printer 1 exists; it is ready when its file can be opened for
// appending. Asking leaves no empty file behind.
bool printerReady(int printerNumber) {
    if (printerNumber != 1) return false;
    const bool existed = access(kPrinterFile, F_OK) == 0;
    FILE* file = std::fopen(kPrinterFile, "ab");
    if (file == nullptr) return false;
    std::fclose(file);
    if (!existed) std::remove(kPrinterFile);
    return true;
}

bool openPrinterStream(TextStream& stream) {
    stream.file = std::fopen(kPrinterFile, "ab");
    stream.crlf = true;
    return stream.file != nullptr;
}

void streamWrite(TextStream& stream, const char* text) {
    if (stream.file == nullptr) return;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t byte = static_cast<uint8_t>(*p);
        // Line ends, tabs and form feeds are layout, not glyphs.
        if (byte == '\n') {
            if (stream.crlf) std::fputc('\r', stream.file);
            std::fputc('\n', stream.file);
        } else if (byte == '\r' || byte == '\t' || byte == '\f') {
            std::fputc(byte, stream.file);
        } else {
            char utf8[3];
            std::fwrite(utf8, 1, cp437ToUtf8(byte, utf8), stream.file);
        }
    }
}

void streamPrintf(TextStream& stream, const char* format, ...) {
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    streamWrite(stream, text);
}

void closeStream(TextStream& stream) {
    if (stream.file != nullptr) std::fclose(stream.file);
    stream.file = nullptr;
}
