// The printer and other text streams leaving the program. The printer is a
// file every print is appended to (PRINTER.TXT in the working directory
// unless the presentation names another, such as a line printer's device or
// a named pipe a spooler reads). Text goes out as UTF-8 so that the system's
// tools show what the display showed. All of it passes through the file
// layer, so that a failed write is seen and a test can make the disk fail.
//
// The printer is never opened or written so that the program could block:
// a pipe without a reader is a printer that is not ready, and a print that
// a full pipe or a busy device holds up waits with the keyboard watched, so
// that Escape ends it.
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
#include "console/keys.h"
#include "console/own_files.h"
#include "model/settings.h"

namespace {

// How long one look at a held-up printer waits before the keyboard is read.
constexpr int printerWaitMilliseconds = 20;

// A pipe or device the readiness check opened: closing it again would hand
// its reader an empty job, so the next print writes into it.
int heldPrinter() { return consoleState.heldPrinter - 1; }
void holdPrinter(int fd) { consoleState.heldPrinter = fd + 1; }

// Opens for appending without waiting for a reader or a device.
int openForPrinting(const char* path, int flags) {
    return fileLayer().openFile(path, O_WRONLY | O_APPEND | O_NONBLOCK | flags, 0666);
}

bool isRegular(int fd) {
    struct stat status {};
    return fileLayer().fileStatus(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// How a wait for a held-up printer ended.
enum class PrinterWait { writable, escape, givenUp };

// Waits, through the host, until the held-up printer takes bytes again.
// Escape ends the wait (other keys are discarded); so does a quit (the
// window closed, the process told to stop: the host throws, and the print
// is given up as the program ends), a printer whose wait fails, and a host
// from which no key can come any more.
PrinterWait waitUntilWritable(int fd) {
    for (;;) {
        if (consoleState.quitRequested) return PrinterWait::givenUp;
        int ready = 0;
        try {
            ready = host().waitWritable(fd, printerWaitMilliseconds);
        } catch (const QuitRequested&) {
            consoleState.quitRequested = true;
            throw;
        }
        if (ready > 0) return PrinterWait::writable;  // or an error the next write reports
        if (ready < 0 && errno != EINTR) return PrinterWait::givenUp;
        while (keyWaiting())
            if (getKey() == key::escape) return PrinterWait::escape;
        if (!host().keysMayCome()) return PrinterWait::givenUp;
    }
}

// Writes all of count bytes, waiting while the printer is held up.
bool sendAll(TextStream& stream, const char* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = fileLayer().writeBytes(stream.fd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const PrinterWait wait = waitUntilWritable(stream.fd);
            if (wait == PrinterWait::writable) continue;
            stream.cancelled = true;
            stream.givenUp = wait == PrinterWait::givenUp;
            return false;
        }
        // A write that takes nothing would repeat for ever: the disk is full.
        // A pipe whose reader went away says EPIPE.
        return false;
    }
    return true;
}

}  // namespace

// A console that was never told otherwise prints to PRINTER.TXT.
const char* printerPath() { return presentation.printerPath[0] != '\0' ? presentation.printerPath : defaultPrinterPath; }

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
    if (path == nullptr || path[0] == '\0' || std::strlen(path) >= sizeof presentation.printerPath) return false;
    releasePrinter();
    std::memcpy(presentation.printerPath, path, std::strlen(path) + 1);
    return true;
}

const char* printerProblem() {
    return ownFileProblem("the printer", printerPath(), ownFileAt(printerPath(), {OwnFile::printer}), "prints");
}

void releasePrinter() {
    if (heldPrinter() >= 0) fileLayer().closeFile(heldPrinter());
    holdPrinter(-1);
}

// Only printer 1 exists; it is ready when its path can be opened for
// appending: a file, a device that is there, a pipe with a reader. Asking
// leaves no empty file behind, and a pipe or device stays open for the
// print that follows.
bool printerReady(int printerNumber) {
    if (printerNumber != 1) return false;
    if (heldPrinter() >= 0) return true;
    const FileLayer& files = fileLayer();
    const int existing = openForPrinting(printerPath(), 0);
    if (existing >= 0) {
        if (isRegular(existing)) files.closeFile(existing);
        else holdPrinter(existing);
        return true;
    }
    if (errno != ENOENT) return false;  // ENXIO: a pipe without a reader
    const int fd = openForPrinting(printerPath(), O_CREAT | O_EXCL);
    if (fd < 0) return false;
    files.closeFile(fd);
    files.removeFile(printerPath());
    return true;
}

bool openPrinterStream(TextStream& stream) {
    stream = TextStream{};
    stream.crlf = true;
    stream.ownsFile = true;
    if (heldPrinter() >= 0) {
        stream.fd = heldPrinter();
        holdPrinter(-1);
        return true;
    }
    // A printer file made by this print is removed again when the print
    // fails: the file is then as it was before, none.
    stream.fd = openForPrinting(printerPath(), O_CREAT | O_EXCL);
    if (stream.fd >= 0) stream.createdFile = true;
    else if (errno == EEXIST) stream.fd = openForPrinting(printerPath(), 0);
    if (stream.fd < 0) {
        stream.failed = true;
        stream.ownsFile = false;
        return false;
    }
    // A file can be given back what it held; a device cannot take back what
    // it printed.
    struct stat status {};
    if (fileLayer().fileStatus(stream.fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // The name may lead elsewhere now than when the printer was chosen
        // (a pipe replaced by a link): a print goes into no other file of
        // the program's.
        if (!stream.createdFile && ownFileAt(printerPath(), {OwnFile::printer}) != OwnFile::none) {
            fileLayer().closeFile(stream.fd);
            stream.fd = -1;
            stream.failed = true;
            stream.ownsFile = false;
            stream.refused = true;
            return false;
        }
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
            collect(stream, utf8, static_cast<int>(cp437ToUtf8(byte, utf8)));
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
    if (stream.pending > 0 && !sendAll(stream, stream.buffer, static_cast<size_t>(stream.pending)))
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
        if (stream.createdFile) fileLayer().removeFile(printerPath());
        else fileLayer().truncateFile(stream.fd, stream.lengthBefore);
    }
    // A print the user ended while the printer held it up is no failure.
    bool done = !stream.failed || stream.cancelled;
    if (stream.ownsFile && fileLayer().closeFile(stream.fd) != 0 && !stream.restoreOnFailure) done = false;
    // How a held-up print ended stays for the announcement.
    const bool cancelled = stream.cancelled, givenUp = stream.givenUp;
    stream = TextStream{};
    stream.cancelled = cancelled;
    stream.givenUp = givenUp;
    return done;
}
