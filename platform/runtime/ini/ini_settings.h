// The settings object over one INI file (the class library's INIClass): plain keys, and the position and
// size of a window saved under its procedure name.
//
// A window's placement is kept in the section named after the procedure, keys "Maximize" ("Yes"/"No"),
// "XPos", "YPos", "Width" and "Height". A maximised window stores only "Maximize"; restoring takes each
// position key that is present and a whole number, and leaves the others as the window had them.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"
#include "platform/runtime/ini/ini_file.h"

namespace rt {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
};

class IniSettings {
 public:
  explicit IniSettings(std::string fileName = "");

  // Init: the settings file; Kill: no file any more (fetches give defaults, updates are refused).
  void init(std::string fileName);
  void kill();
  const IniFile& file() const { return file_; }

  // The stored value, or the default when the key is missing or empty.
  std::string fetch(std::string_view section, std::string_view key, std::string_view defaultValue = "") const;
  // The stored value; empty when missing.
  std::string tryFetch(std::string_view section, std::string_view key) const;
  Status update(std::string_view section, std::string_view key, std::string_view value);

  // Restores what was saved for `procedure` into `placement`; false (placement untouched) when nothing was.
  bool fetchWindow(std::string_view procedure, WindowPlacement& placement) const;
  Status updateWindow(std::string_view procedure, const WindowPlacement& placement);

 private:
  IniFile file_;
};

}  // namespace rt
