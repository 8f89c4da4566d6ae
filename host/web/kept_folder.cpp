#include "web/kept_folder.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "common/folder_path.h"
#include "console/file_layer.h"

// The page's side, folder.js in host/web/page/: both sleep until the
// storage has answered.
EM_JS(void, vt_mount_folder, (const char* path), {
    return Asyncify.handleSleep(function(wakeUp) { Module.vantorilPage.mountFolder(UTF8ToString(path), wakeUp); });
});
// 0 when the folder is in the storage as it stands, -1 when it refused.
EM_JS(int, vt_keep_folder, (), {
    return Asyncify.handleSleep(function(wakeUp) { Module.vantorilPage.keepFolder(wakeUp); });
});
// Whether a flush of this open file is one the storage must see: not a
// directory, not a replacement's temporary (its rename follows).
EM_JS(int, vt_flush_is_final, (int fd), {
    return Module.vantorilPage.flushIsFinal(fd);
});

namespace {

// The file's whole content; false when it cannot be read (or does not exist).
bool readWhole(const char* path, std::string& content) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, size_t(n));
    ::close(fd);
    return n == 0;
}

void writeWhole(const char* path, const std::string& content) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return;
    static_cast<void>(::write(fd, content.data(), content.size()));
    ::close(fd);
}

// A finished replacement takes the file's name. The storage must take it
// too; when it refuses, the old file is put back, so that the program reports
// a save that did not happen and finds the old file as the storage keeps it.
int renameAndKeep(const char* from, const char* to) {
    std::string old;
    const bool hadOld = readWhole(to, old);
    if (systemFiles().renameFile(from, to) != 0) return -1;
    if (vt_keep_folder() == 0) return 0;
    if (hadOld) writeWhole(to, old);
    else ::unlink(to);
    errno = EIO;
    return -1;
}

// A file written in place (the printer appended to) is final at its flush.
// The folder is in memory, so a flush has nothing else to do: the system's
// own would write the whole folder to the storage, a replacement's
// temporary included.
int flushAndKeep(int fd) {
    if (vt_flush_is_final(fd) == 0 || vt_keep_folder() == 0) return 0;
    errno = EIO;
    return -1;
}

// The page's file system has no unnamed files: the replacement then names
// its temporary from the start. A typed name that leads out of the kept
// folder names a file the storage would not keep: it cannot be opened.
int openWithoutUnnamed(const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const std::string_view name(path);
    if (name != "." && name != keptFolder && !staysInFolder(keptFolder, name)) {
        errno = EACCES;
        return -1;
    }
    return systemFiles().openFile(path, flags, mode);
}

}  // namespace

void enterKeptFolder() {
    vt_mount_folder(keptFolder);
    static_cast<void>(::chdir(keptFolder));
}

void keepFilesInStorage() {
    fileLayer().renameFile = renameAndKeep;
    fileLayer().flushToDisk = flushAndKeep;
    fileLayer().openFile = openWithoutUnnamed;
}
