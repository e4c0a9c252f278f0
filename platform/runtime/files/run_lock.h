// What a run makes in a shared folder and may leave behind when it is killed (a work folder, a temporary
// file) is held by a lock (flock) on it for as long as the run lives. The next run takes such a leftover
// for abandoned only when it can take the lock at once and the name still leads to what it locked.
#pragma once
#include <filesystem>

namespace rt {

// Locks the file or folder just made and open as `fd`, waiting for a sweep that holds it; false when the
// name no longer leads to it (a sweep took it first): the caller makes another.
bool lockAsMade(int fd, const std::filesystem::path& path);
// Whether what is open as `fd` at `path` is abandoned: its lock was free and is now the caller's, and
// `path` still leads to it.
bool takeAbandoned(int fd, const std::filesystem::path& path);

}  // namespace rt
