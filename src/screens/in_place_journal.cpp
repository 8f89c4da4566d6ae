#include "screens/in_place_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "console/file_layer.h"
#include "screens/file_paths.h"

namespace {

// The journal file: the mark, the content's length (8 bytes, little-endian),
// the content, and its checksum (8 bytes). A journal cut short or damaged
// does not check out and is never applied.
constexpr char kMark[8] = {'V', 'T', 'J', 'O', 'U', 'R', 'N', '1'};
constexpr size_t kFieldSize = 8;
constexpr const char* kPrefix = ".vantoril-";
constexpr const char* kJournalWord = "-journal-";
// More than any content a journal is made for holds (a screen set is 22,257 bytes).
constexpr uint64_t kLongestContent = 1 << 20;

// FNV-1a, 64 bits: enough to tell a complete journal from a torn one.
uint64_t checksum(const uint8_t* bytes, size_t length) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (size_t k = 0; k < length; ++k) hash = (hash ^ bytes[k]) * 0x100000001b3ULL;
    return hash;
}

void putField(uint8_t* at, uint64_t value) {
    for (size_t k = 0; k < kFieldSize; ++k) at[k] = static_cast<uint8_t>(value >> (8 * k));
}

uint64_t getField(const uint8_t* at) {
    uint64_t value = 0;
    for (size_t k = 0; k < kFieldSize; ++k) value |= static_cast<uint64_t>(at[k]) << (8 * k);
    return value;
}

const char* baseName(const char* path) { return path + directoryLength(path); }

// The journal's name beside target for this process.
bool journalName(const char* target, char* name, size_t size) {
    const int needed = std::snprintf(name, size, "%.*s%s%ld%s%s", static_cast<int>(directoryLength(target)), target,
                                     kPrefix, static_cast<long>(getpid()), kJournalWord, baseName(target));
    return needed < static_cast<int>(size) && std::strlen(baseName(name)) <= NAME_MAX;
}

// Whether a directory entry is a journal: its process and the name of its file.
bool isJournalName(const char* entry, long& pid, const char*& fileName) {
    const size_t prefix = std::strlen(kPrefix);
    if (std::strncmp(entry, kPrefix, prefix) != 0) return false;
    const char* c = entry + prefix;
    const char* digits = c;
    while (*c >= '0' && *c <= '9') ++c;
    if (c == digits || std::strncmp(c, kJournalWord, std::strlen(kJournalWord)) != 0) return false;
    pid = std::strtol(digits, nullptr, 10);
    fileName = c + std::strlen(kJournalWord);
    return pid > 0 && fileName[0] != '\0';
}

// The content of a complete journal; empty when it is not one.
std::unique_ptr<uint8_t[]> readJournal(const char* path, size_t& length) {
    const int fd = fileLayer().openFile(path, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    std::unique_ptr<uint8_t[]> content;
    struct stat status {};
    uint8_t head[sizeof kMark + kFieldSize];
    if (fileLayer().fileStatus(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        readFully(fd, head, sizeof head) == sizeof head && std::memcmp(head, kMark, sizeof kMark) == 0) {
        const uint64_t announced = getField(head + sizeof kMark);
        if (announced <= kLongestContent &&
            static_cast<uint64_t>(status.st_size) == sizeof head + announced + kFieldSize) {
            // Bounded by the longest content just above, so it fits a size_t
            // also where that has 32 bits.
            const auto contentLength = static_cast<size_t>(announced);
            auto bytes = std::make_unique<uint8_t[]>(contentLength + kFieldSize);
            if (readFully(fd, bytes.get(), contentLength + kFieldSize) == contentLength + kFieldSize &&
                getField(bytes.get() + contentLength) == checksum(bytes.get(), contentLength)) {
                content = std::move(bytes);
                length = contentLength;
            }
        }
    }
    fileLayer().closeFile(fd);
    return content;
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

// Applies the journal at path to the file beside it named fileName, or
// removes it when it is incomplete or its file is gone. A journal whose
// file could not be written stays, for the next start.
void recover(const char* path, const char* fileName) {
    char file[PATH_MAX];
    if (std::snprintf(file, sizeof file, "%.*s%s", static_cast<int>(directoryLength(path)), path, fileName) >=
        static_cast<int>(sizeof file))
        return;
    size_t length = 0;
    const std::unique_ptr<uint8_t[]> content = readJournal(path, length);
    struct stat status {};
    const bool fileThere = fileLayer().linkStatus(file, &status) == 0 && S_ISREG(status.st_mode);
    if (content && fileThere && !writeOver(file, content.get(), length)) return;
    fileLayer().removeFile(path);
    flushDirectory(path);
}

// Recovers the journals in the directory of target; only those of its file
// when onlyOf is set.
void recoverIn(const char* target, const char* onlyOf) {
    char directory[PATH_MAX];
    directoryOf(target, directory, sizeof directory);
    DIR* listing = ::opendir(directory);
    if (listing == nullptr) return;
    // Names first: recovering removes entries from the directory being read.
    char found[16][NAME_MAX + 1];
    int count = 0;
    while (const dirent* entry = ::readdir(listing)) {
        long pid = 0;
        const char* fileName = nullptr;
        if (!isJournalName(entry->d_name, pid, fileName) || !processGone(pid)) continue;
        if (onlyOf != nullptr && std::strcmp(fileName, onlyOf) != 0) continue;
        if (count < static_cast<int>(std::size(found))) std::snprintf(found[count++], sizeof found[0], "%s", entry->d_name);
    }
    ::closedir(listing);
    for (int k = 0; k < count; ++k) {
        char path[PATH_MAX];
        if (std::snprintf(path, sizeof path, "%.*s%s", static_cast<int>(directoryLength(target)), target, found[k]) >=
            static_cast<int>(sizeof path))
            continue;
        long pid = 0;
        const char* fileName = nullptr;
        isJournalName(found[k], pid, fileName);
        recover(path, fileName);
    }
}

}  // namespace

bool writeJournal(Journal& journal, const char* target, const uint8_t* content, size_t length) {
    journal = Journal{};
    if (length > kLongestContent || !journalName(target, journal.path, sizeof journal.path)) return false;
    const int fd = fileLayer().openFile(journal.path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0600);
    if (fd < 0) {
        journal.path[0] = '\0';
        return false;
    }
    uint8_t head[sizeof kMark + kFieldSize];
    std::memcpy(head, kMark, sizeof kMark);
    putField(head + sizeof kMark, length);
    uint8_t tail[kFieldSize];
    putField(tail, checksum(content, length));
    const bool written = writeFully(fd, head, sizeof head) && writeFully(fd, content, length) &&
                         writeFully(fd, tail, sizeof tail) && fileLayer().flushToDisk(fd) == 0;
    const bool closed = fileLayer().closeFile(fd) == 0;
    if (!written || !closed) {
        removeJournal(journal);
        return false;
    }
    // The journal's name must be on the disk before the file is touched.
    flushDirectory(journal.path);
    return true;
}

void removeJournal(Journal& journal) {
    if (journal.path[0] == '\0') return;
    fileLayer().removeFile(journal.path);
    flushDirectory(journal.path);
    journal.path[0] = '\0';
}

void recoverJournal(const char* fileName) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    recoverIn(target, baseName(target));
}

void recoverJournalsBeside(const char* fileName) {
    char target[PATH_MAX];
    if (fileName[0] == '\0' || !resolveLinks(fileName, target, sizeof target)) return;
    recoverIn(target, nullptr);
}
