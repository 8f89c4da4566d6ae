/*
 * Forks a child that enters its own mount namespace, mounts the tmpfs and runs the body there, so
 * the parent's mounts stay as they were. The parent waits and passes on the exit status, or -1
 * when the fork or the wait fails or a signal ended the child.
 */
#include "support/private_tmpfs.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool writeProcFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return written;
}

// A private mount namespace (a user namespace too when not privileged) with
// the tmpfs on point.
bool mountPrivateTmpfs(const std::filesystem::path& point, const char* options, unsigned long flags) {
    // Read before unshare: in a new user namespace without a map, both calls return the overflow
    // id.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // Without privilege, the kernel accepts a gid_map only after setgroups is denied.
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    // On a shared mount tree the tmpfs would otherwise propagate back to the parent's namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tmpfs", point.c_str(), "tmpfs", flags, options) == 0;
}

}  // namespace

int runOnPrivateTmpfs(const std::filesystem::path& point, const char* options, unsigned long flags,
                      const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!mountPrivateTmpfs(std::filesystem::absolute(point), options, flags)) _exit(cannotMountStatus);
        // Only the low eight bits reach the parent, so a result of 256 reads as 0.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
