// The width check of a chosen path (chosen_path.h).
#include "platform/runtime/window/chosen_path.h"

#include "platform/runtime/core/text.h"
#include "platform/runtime/window/dialogs.h"

namespace rt {

std::string pathTooLongText(std::string_view path, std::size_t width) {
  return "The file name is longer than the " + std::to_string(width) + " characters it can have here:|" +
         std::string(path) + "|Please choose a shorter name or folder.";
}

bool pathFits(std::string_view path, std::size_t width, std::string_view caption) {
  if (charCount(path) <= width) return true;
  message(pathTooLongText(path, width), caption, icon::Exclamation);
  return false;
}

}  // namespace rt
