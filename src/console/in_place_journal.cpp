#include "console/in_place_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/file_layer.h"
#include "console/file_paths.h"

namespace {

// The journal file: the mark, the content's length (8 bytes, little-endian),
// the content, and its checksum (8 bytes). A journal cut short or damaged
// does not check out and is never applied.
constexpr char journalMark[8] = {'V', 'T', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr size_t fieldSize = 8;
constexpr size_t headSize = sizeof journalMark + fieldSize;
constexpr const char* journalPrefix = ".vantoril-";
constexpr const char* journalWord = "journal-";
// More than any content a journal is made for holds (a screen set is 22,257 bytes).
constexpr uint64_t longestContent = 1 << 20;
// A journal that changes its file under the hands of whoever opens it
// (removed and made again by another save) is looked at again, this often.
constexpr int lockAttempts = 8;

// FNV-1a, 64 bits: enough to tell a complete journal from a torn one.
uint64_t checksum(const uint8_t* bytes, size_t length) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (size_t k = 0; k < length; ++k) hash = (hash ^ bytes[k]) * 0x100000001b3ULL;
    return hash;
}

void putField(uint8_t* at, uint64_t value) {
    for (size_t k = 0; k < fieldSize; ++k) at[k] = static_cast<uint8_t>(value >> (8 * k));
}

uint64_t getField(const uint8_t* at) {
    uint64_t value = 0;
    for (size_t k = 0; k < fieldSize; ++k) value |= static_cast<uint64_t>(at[k]) << (8 * k);
    return value;
}

const char* baseName(const char* path) { return path + directoryLength(path); }

// The name of a file beside target.
bool besideTarget(const char* target, const char* name, char* path, size_t size) {
    const int needed =
        std::snprintf(path, size, "%.*s%s", static_cast<int>(directoryLength(target)), target, name);
    return needed < static_cast<int>(size);
}

// The journal's name beside target.
bool journalName(const char* target, char* name, size_t size) {
    const int needed = std::snprintf(name, size, "%.*s%s%s%s", static_cast<int>(directoryLength(target)), target,
                                     journalPrefix, journalWord, baseName(target));
    return needed < static_cast<int>(size) && std::strlen(baseName(name)) <= NAME_MAX;
}

// Whether a directory entry is a journal, and the name of its file:
// ".vantoril-journal-NAME", or an earlier version's ".vantoril-PID-journal-NAME".
bool isJournalName(const char* entry, const char*& fileName) {
    const size_t prefix = std::strlen(journalPrefix);
    if (std::strncmp(entry, journalPrefix, prefix) != 0) return false;
    const char* c = entry + prefix;
    if (*c >= '0' && *c <= '9') {
        while (*c >= '0' && *c <= '9') ++c;
        if (*c++ != '-') return false;
    }
    if (std::strncmp(c, journalWord, std::strlen(journalWord)) != 0) return false;
    fileName = c + std::strlen(journalWord);
    return fileName[0] != '\0';
}

// The content of the complete journal open at fd; null when it is not one.
std::unique_ptr<uint8_t[]> readJournal(int fd, size_t& length) {
    struct stat status {};
    uint8_t head[headSize];
    if (fileLayer().fileStatus(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        fileLayer().seek(fd, 0, SEEK_SET) != 0 || readFully(fd, head, sizeof head) != sizeof head ||
        std::memcmp(head, journalMark, sizeof journalMark) != 0)
        return nullptr;
    const uint64_t announced = getField(head + sizeof journalMark);
    if (announced > longestContent || static_cast<uint64_t>(status.st_size) != headSize + announced + fieldSize)
        return nullptr;
    // Bounded by the longest content just above, so it fits a size_t also
    // where that has 32 bits.
    const auto contentLength = static_cast<size_t>(announced);
    auto bytes = std::make_unique<uint8_t[]>(contentLength + fieldSize);
    if (readFully(fd, bytes.get(), contentLength + fieldSize) != contentLength + fieldSize ||
        getField(bytes.get() + contentLength) != checksum(bytes.get(), contentLength))
        return nullptr;
    length = contentLength;
    return bytes;
}

// Writes content over the start of the file and flushes it; false when any
// step fails.
bool writeOver(const char* file, const uint8_t* content, size_t length) {
    const int fd = fileLayer().openFile(file, O_RDWR | O_NONBLOCK, 0);
    if (fd < 0) return false;
    struct stat status {};
    const bool written = fileLayer().fileStatus(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                         fileLayer().seek(fd, 0, SEEK_SET) == 0 && writeFully(fd, content, length) &&
                         fileLayer().flushToDisk(fd) == 0;
    const bool closed = fileLayer().closeFile(fd) == 0;
    return written && closed;
}

// Opens the journal at path and takes its lock, making sure that the lock
// is on the file the name still leads to (another save may have removed it
// and made a new one meanwhile). -1 when it is not there or a running save
// holds it.
int openLocked(const char* path, int flags) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        const int fd = fileLayer().openFile(path, flags | O_NONBLOCK, 0600);
        if (fd < 0) return -1;
        if (!tryLock(fd)) {
            fileLayer().closeFile(fd);
            return -1;
        }
        if (sameFileAsOpen(fd, path)) return fd;
        fileLayer().closeFile(fd);
    }
    return -1;
}

// Settles the journal at path for the file beside it named fileName: a
// complete one is applied (with Settle::apply) and removed, an incomplete
// one removed. A journal a running save holds stays, and so does a complete
// one whose file could not be written, for the next time.
void settle(const char* path, const char* fileName, Settle how) {
    char file[PATH_MAX];
    if (!besideTarget(path, fileName, file, sizeof file)) return;
    const int fd = openLocked(path, O_RDONLY);
    if (fd < 0) return;
    if (how == Settle::apply) {
        size_t length = 0;
        const std::unique_ptr<uint8_t[]> content = readJournal(fd, length);
        struct stat status {};
        const bool fileThere = fileLayer().linkStatus(file, &status) == 0 && S_ISREG(status.st_mode);
        if (content && fileThere && !writeOver(file, content.get(), length)) {
            fileLayer().closeFile(fd);
            return;
        }
    }
    // Removed while it is still locked: no one can take it for a live save's.
    fileLayer().removeFile(path);
    flushDirectory(path);
    fileLayer().closeFile(fd);
}

// The journals in the directory of target, and the files they are for.
struct FoundJournal {
    std::string path;
    std::string fileName;
};

std::vector<FoundJournal> journalsBeside(const char* target) {
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    // Names first, then the work: settling removes entries from the folder.
    const std::vector<std::string> names = namesInFolder(directory, [](const char* name) {
        const char* fileName = nullptr;
        return isJournalName(name, fileName);
    });
    std::vector<FoundJournal> found;
    for (const std::string& name : names) {
        char path[PATH_MAX];
        const char* fileName = nullptr;
        if (!besideTarget(target, name.c_str(), path, sizeof path) || !isJournalName(name.c_str(), fileName)) continue;
        found.push_back({path, fileName});
    }
    return found;
}

// Whether the journal is for target: by its name, or as another name of the
// same file in its directory.
bool journalIsFor(const FoundJournal& journal, const char* target) {
    if (journal.fileName == baseName(target)) return true;
    char file[PATH_MAX];
    return besideTarget(target, journal.fileName.c_str(), file, sizeof file) && sameFileOnDisk(file, target);
}

}  // namespace

bool writeJournal(Journal& journal, const char* target, const uint8_t* content, size_t length) {
    journal = Journal{};
    if (length > longestContent || !journalName(target, journal.path, sizeof journal.path)) return false;
    journal.fd = openLocked(journal.path, O_RDWR | O_CREAT);
    if (journal.fd < 0) {
        journal.path[0] = '\0';
        return false;
    }
    uint8_t head[headSize];
    std::memcpy(head, journalMark, sizeof journalMark);
    putField(head + sizeof journalMark, length);
    uint8_t tail[fieldSize];
    putField(tail, checksum(content, length));
    // What a killed save left here is superseded: this content goes over
    // the whole file it was for.
    const bool written = fileLayer().truncateFile(journal.fd, 0) == 0 && writeFully(journal.fd, head, sizeof head) &&
                         writeFully(journal.fd, content, length) && writeFully(journal.fd, tail, sizeof tail) &&
                         fileLayer().flushToDisk(journal.fd) == 0;
    if (!written) {
        removeJournal(journal);
        return false;
    }
    // The journal's name must be on the disk before the file is touched.
    flushDirectory(journal.path);
    return true;
}

void removeJournal(Journal& journal) {
    if (journal.path[0] != '\0') {
        fileLayer().removeFile(journal.path);
        flushDirectory(journal.path);
    }
    if (journal.fd >= 0) fileLayer().closeFile(journal.fd);
    journal = Journal{};
}

void settleJournalsOf(const char* fileName, Settle how) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    for (const FoundJournal& journal : journalsBeside(target))
        if (journalIsFor(journal, target)) settle(journal.path.c_str(), journal.fileName.c_str(), how);
}

void settleJournalsBeside(const char* fileName) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    for (const FoundJournal& journal : journalsBeside(target))
        settle(journal.path.c_str(), journal.fileName.c_str(), Settle::apply);
}

size_t journalledContent(const char* fileName, uint8_t* buffer, size_t capacity) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return 0;
    for (const FoundJournal& journal : journalsBeside(target)) {
        if (!journalIsFor(journal, target)) continue;
        // Read without the lock: a complete journal is what its save puts
        // into the file, whether that save still runs or was killed.
        const int fd = fileLayer().openFile(journal.path.c_str(), O_RDONLY | O_NONBLOCK, 0);
        if (fd < 0) continue;
        size_t length = 0;
        const std::unique_ptr<uint8_t[]> content = readJournal(fd, length);
        fileLayer().closeFile(fd);
        if (!content) continue;
        const size_t copied = length < capacity ? length : capacity;
        std::memcpy(buffer, content.get(), copied);
        return copied;
    }
    return 0;
}
