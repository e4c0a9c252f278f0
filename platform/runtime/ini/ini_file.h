// INI files read and written key by key, as the runtime's GETINI and PUTINI do.
//
// - The file name may use Windows separators and any case (resolved by resolveFileName). A name without
//   a folder lies in the INI folder (setIniFolder; the current folder until one is set), as a bare name
//   lies in the Windows folder for the original's profile functions. ".\name" is in the current folder.
// - The file is read afresh on every call; a missing or unreadable file reads as empty (the defaults).
// - A write keeps every other line as it was and replaces the file atomically; a missing file is
//   created (its folder must exist). An existing file that cannot be read is not written over.
//   Writes of this process are serialised, so two threads never lose each other's keys.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/core/status.h"

namespace rt {

class IniFile {
 public:
  explicit IniFile(std::string fileName);

  const std::string& fileName() const { return fileName_; }
  // The file the name designates now.
  std::filesystem::path path() const;

  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = "") const;
  // Writes the key; a name or value that cannot be stored is refused and nothing changes.
  Status put(std::string_view section, std::string_view key, std::string_view value);
  // Writes several keys of one section in one replacement of the file: all of them or, when one is
  // refused or the write fails, none. With `ownerOnly` (keys that hold a secret) the file is left
  // readable and writable by its owner alone, also when its text did not change.
  Status putAll(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                    bool ownerOnly = false);
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;

 private:
  std::string fileName_;
};

// GETINI(section, key, default, file) and PUTINI(section, key, value, file).
std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue, std::string_view file);
Status putIni(std::string_view section, std::string_view key, std::string_view value, std::string_view file);

// The folder of INI file names given without one.
void setIniFolder(const std::filesystem::path& folder);
std::filesystem::path iniFolder();

}  // namespace rt
