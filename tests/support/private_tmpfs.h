// Real file systems that refuse writes, even to a privileged user: a small
// tmpfs that fills up or one mounted read-only, in a mount namespace of a
// child process of its own.
#pragma once

#include <filesystem>
#include <functional>

// The child's status when the system allows no such namespace.
inline constexpr int cannotMountStatus = 77;

// Runs body in a child process with a fresh tmpfs of these options and mount
// flags on point (which must exist); returns the child's exit status: the
// body's result, or cannotMountStatus.
int runOnPrivateTmpfs(const std::filesystem::path& point, const char* options, unsigned long flags,
                      const std::function<int()>& body);
