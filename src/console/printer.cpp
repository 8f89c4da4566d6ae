// The printer and other text streams leaving the program. The printer is a
// file every print is appended to (PRINTER.TXT in the working directory
// unless the presentation names another, such as a line printer's device).
// Text goes out as UTF-8 so that the system's tools show what the display
// showed. All of it passes through the file layer, so that a failed write is
// seen and a test can make the disk fail.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/cp437.h"
#include "console/file_layer.h"
#include "console/host.h"

// A console that was never told otherwise prints to PRINTER.TXT.
const char* printerPath() { return consoleState.printerPath[0] != '\0' ? consoleState.printerPath : defaultPrinterPath; }

namespace {

void collect(TextStream& stream, const char* bytes, int count) {
    if (stream.failed) return;
    if (stream.pending + count > static_cast<int>(sizeof stream.buffer)) streamFlush(stream);
    if (stream.failed) return;
    std::memcpy(stream.buffer + stream.pending, bytes, static_cast<size_t>(count));
    stream.pending += count;
}

}  // namespace

bool setPrinterPath(const char* path) {
    if (path == nullptr || path[0] == '\0' || std::strlen(path) >= sizeof consoleState.printerPath) return false;
    std::memcpy(consoleState.printerPath, path, std::strlen(path) + 1);
    return true;
}

// Only printer 1 exists; it is ready when its path can be opened for
// appending. Asking leaves no empty file behind.
bool printerReady(int printerNumber) {
    if (printerNumber != 1) return false;
    const FileLayer& files = fileLayer();
    const int fd = files.openFile(printerPath(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
        files.closeFile(fd);
        files.removeFile(printerPath());
        return true;
    }
    if (errno != EEXIST) return false;
    const int existing = files.openFile(printerPath(), O_WRONLY | O_APPEND, 0);
    if (existing < 0) return false;
    files.closeFile(existing);
    return true;
}

bool openPrinterStream(TextStream& stream) {
    stream = TextStream{};
    stream.crlf = true;
    stream.fd = fileLayer().openFile(printerPath(), O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (stream.fd < 0) {
        stream.failed = true;
        return false;
    }
    stream.ownsFile = true;
    // A file can be given back what it held; a device cannot take back what
    // it printed.
    struct stat status {};
    if (fileLayer().fileStatus(stream.fd, &status) == 0 && S_ISREG(status.st_mode)) {
        stream.restoreOnFailure = true;
        stream.lengthBefore = status.st_size;
    }
    return true;
}

void attachStream(TextStream& stream, int fd, bool crlf) {
    stream = TextStream{};
    stream.fd = fd;
    stream.crlf = crlf;
    stream.failed = fd < 0;
}

void streamWrite(TextStream& stream, const char* text) {
    if (stream.fd < 0) return;
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t byte = static_cast<uint8_t>(*p);
        // Line ends, tabs and form feeds are layout, not glyphs.
        if (byte == '\n') {
            if (stream.crlf) collect(stream, "\r\n", 2);
            else collect(stream, "\n", 1);
        } else if (byte == '\r' || byte == '\t' || byte == '\f') {
            collect(stream, p, 1);
        } else {
            char utf8[3];
            collect(stream, utf8, cp437ToUtf8(byte, utf8));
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

bool streamFlush(TextStream& stream) {
    if (stream.fd < 0 || stream.failed) return false;
    if (stream.pending > 0 && !writeFully(stream.fd, stream.buffer, static_cast<size_t>(stream.pending)))
        stream.failed = true;
    stream.pending = 0;
    return !stream.failed;
}

bool closeStream(TextStream& stream) {
    if (stream.fd < 0) {
        stream = TextStream{};
        return false;
    }
    streamFlush(stream);
    // A printer file is complete once it is on the disk; after that nothing
    // is left to go wrong that could be taken back.
    if (!stream.failed && stream.restoreOnFailure && fileLayer().flushToDisk(stream.fd) != 0) stream.failed = true;
    if (stream.failed && stream.restoreOnFailure) {
        // The part of this print that reached the file goes again; what the
        // file held before stays as it was.
        fileLayer().truncateFile(stream.fd, stream.lengthBefore);
    }
    bool done = !stream.failed;
    if (stream.ownsFile && fileLayer().closeFile(stream.fd) != 0 && !stream.restoreOnFailure) done = false;
    stream = TextStream{};
    return done;
}
