/*
 * Splits a path after its last "\" or "/", ignoring trailing blanks: "forms\bid.frm" gives
 * "forms\" and "bid.frm", and joining both halves restores the trimmed path.
 */
#include "kesm2/forms/favourite_paths.h"

#include "platform/runtime/core/str.h"

namespace kesm2 {

std::string FolderPart(std::string_view path) {
  path = rt::clipView(path);
  const auto cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string FileNamePart(std::string_view path) {
  path = rt::clipView(path);
  const auto cut = path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace kesm2
