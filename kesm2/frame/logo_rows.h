// Logo rows of the image store IMAGES, as the view logo and the form logos keep them: a row is found by
// its type and numeric ID (description blank) or by its type and text ID; a new row is numbered and takes
// the date and time of its file (today and now when the file has none). The natural size of a logo's
// picture is read from the picture file's header.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/core/types.h"

namespace kesm2 {

// The key of a logo row: by text ID when `byText`, else by numeric ID.
struct LogoKey {
  std::string_view type;
  rt::ULong numericId = 1;
  std::string_view textId = {};
  bool byText = false;
};

enum class LogoLookup { Found, Missing, Failed };

// Looks the row up into the IMAGES buffer (the buffer is cleared first and keeps the key when none is
// found). Failed: the read failed otherwise than by a missing row (ErrorCode() tells why).
LogoLookup lookUpLogoRow(const LogoKey& key);

// Clears the IMAGES buffer and primes a new row: numbered, its key, the file name and the file's date and
// time (today and now where the file gives 0). False when the numbering failed (ErrorCode() tells why).
bool primeLogoRow(const LogoKey& key, std::string_view fileName);

// The natural width and height of a picture file (PNG, JPEG, GIF or BMP); nullopt for anything else or
// a file that cannot be read.
std::optional<std::pair<int, int>> logoPictureSize(const std::string& path);

}  // namespace kesm2
