// File names as the suite writes them, found on a case-sensitive file system: a Windows '\' separator
// is '/', and each part of a name that does not exist as written is matched case-insensitively (ASCII)
// within its folder, so "KSSetup.ini" finds "KSSetup.INI".
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

// The name with every '\' turned into '/'.
std::string portableName(std::string_view name);

// The existing file or folder the name designates, each part matched case-insensitively where the exact
// spelling does not exist (the first match in byte order when several differ only in case). Parts that
// match nothing are kept as written, so the result also names a file about to be created.
std::filesystem::path resolveFileName(std::string_view name);

// Compares two names ignoring ASCII case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The folder the program was started in: the process's current folder as the program found it (taken
// when the program loads; nothing of ours changes it for long, but a name typed by the user keeps to it).
const std::filesystem::path& startingFolder();
// A name as the user typed it, taken relative to the starting folder when it is not absolute ('\' as '/').
std::string fromStartingFolder(std::string_view name);

}  // namespace rt
