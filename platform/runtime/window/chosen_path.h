// A path chosen in a file dialog or dropped on a window is kept in a fixed-width field or global only
// when the field holds it whole: a cut path names another file, which would be read, overwritten or
// archived in its place. Every place that keeps such a path checks it here as it is chosen, before
// anything is read or written.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Whether `path` fits `width` characters; when it does not, the user is told (a message under `caption`).
bool pathFits(std::string_view path, std::size_t width, std::string_view caption);
// The message of a path longer than its field.
std::string pathTooLongText(std::string_view path, std::size_t width);

}  // namespace rt
