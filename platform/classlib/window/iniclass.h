// abc::INIClass: the class library's settings object over one INI file: plain values by section and key,
// and the placement of a window kept under its procedure name (see rt::IniSettings for the keys).
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/ini/ini_settings.h"

namespace rt {
class Window;
}

namespace abc {

class INIClass {
 public:
  INIClass() = default;
  virtual ~INIClass() = default;

  // Init: the settings file (a bare name lies in the INI folder, ".\name" in the current folder).
  virtual void Init(std::string_view fileName);
  // Kill: no file any more: fetches give their defaults, updates are refused.
  virtual void Kill();
  const std::string& FileName() const { return fileName_; }

  std::string Fetch(std::string_view section, std::string_view key, std::string_view defaultValue = "") const;
  std::string TryFetch(std::string_view section, std::string_view key) const;
  // False when the value could not be written (no file, unwritable folder ...).
  bool Update(std::string_view section, std::string_view key, std::string_view value);

  // Window placement under the procedure name: Fetch moves the window to what was saved (true) or leaves
  // it (false); Update saves where the window is now.
  bool Fetch(std::string_view procedure, rt::Window& window) const;
  bool Update(std::string_view procedure, const rt::Window& window);

 private:
  std::string fileName_;
  rt::IniSettings settings_;
  bool live_ = false;
};

}  // namespace abc
