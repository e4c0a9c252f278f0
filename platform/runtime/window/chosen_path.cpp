// The checks of a chosen path (chosen_path.h).
#include "platform/runtime/window/chosen_path.h"

#include <algorithm>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/core/picture_parsed.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/control.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace rt {

namespace {

// The characters an entry keeps of a text: those its @s picture shows, and its variable's width.
std::size_t keptWidth(const Control& c) {
  // With neither a sized variable nor an @s picture the width stays npos, which no path exceeds,
  // so such an entry sets no limit here.
  std::size_t width = c.use.valid() && c.use.width() > 0 ? static_cast<std::size_t>(c.use.width()) : std::string::npos;
  // The narrower limit wins: a variable of 260 characters under an @s64 picture keeps 64. Pictures
  // of other kinds, and an @s without a width, leave the variable's width as it is.
  if (const auto parsed = detail::parsePicture(c.picture); parsed && parsed->kind == 'S' && parsed->width > 0)
    width = std::min(width, static_cast<std::size_t>(parsed->width));
  return width;
}

}  // namespace

std::string pathTooLongText(std::string_view path, std::size_t width) {
  return "The file name is longer than the " + std::to_string(width) + " characters it can have here:|" +
         std::string(path) + "|Please choose a shorter name or folder.";
}

bool pathFits(std::string_view path, std::size_t width, std::string_view caption) {
  // The characters are tested before the length, so a path that fails both tests brings up one
  // message, the one that names the character.
  if (const std::string outside = firstBeyondWindows1252(path); !outside.empty()) {
    message("The file name holds the character " + outside + ", which cannot be kept here:|" + std::string(path) +
                "|Please choose a file or folder whose name has only the characters of the Windows code page.",
            caption, icon::Exclamation);
    return false;
  }
  // The limit is inclusive: with a width of 64 a path of 64 characters fits and one of 65 is
  // refused.
  if (charCount(path) <= width) return true;
  message(pathTooLongText(path, width), caption, icon::Exclamation);
  return false;
}

bool enterChosenPath(Window& w, Control& c, std::string_view path, std::string_view caption) {
  // The length test stands before enter, so a path that is too long never reaches the entry and
  // the message can still show it whole.
  if (const std::size_t width = keptWidth(c); charCount(path) > width) {
    message(pathTooLongText(path, width), caption, icon::Exclamation);
    return false;
  }
  return w.enter(c, path);
}

}  // namespace rt
