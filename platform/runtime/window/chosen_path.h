// A path chosen in a file dialog or dropped on a window is kept in a fixed-width field or global only
// when the field holds it whole: a cut path, or one whose characters the code page lacks, names another
// file, which would be read, overwritten or archived in its place. Every place that keeps such a path
// checks it here as it is chosen, before anything is read or written.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

class Window;
class Control;

// Whether `path` is kept whole in `width` characters of the code page; when it is not, the user is told
// (a message under `caption`).
bool pathFits(std::string_view path, std::size_t width, std::string_view caption);
// The message of a path longer than its field.
std::string pathTooLongText(std::string_view path, std::size_t width);

// A path chosen for the entry `c` of `w` (its lookup button, its F2): the user's value, so it reaches the
// entry by the one door, Window::enter, and passes the entry rule as a typed path does (a character the
// code page lacks refused, the entry selected again, nothing stored); a path longer than the entry keeps
// is refused first with its whole name. The entry's variable takes it at the entry's Accepted, so the window
// does what accepting the entry does. False when it was refused (or the entry takes nothing).
bool enterChosenPath(Window& w, Control& c, std::string_view path, std::string_view caption);

}  // namespace rt
