// INI files on disk.
#include "platform/runtime/ini/ini_file.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/ini/ini_text.h"

namespace rt {

namespace {

// Gives key-by-key access to an INI file without keeping its contents between calls. Reads go
// through load, which parses the file anew with IniText and drops any error, so callers see
// missing keys. Writes meet in putAll, which checks the entries, reads the file, edits the text
// and replaces the file under one process-wide lock. The folder for bare names is also
// process-wide, under its own lock, and is looked up again each time a path is needed.
std::mutex& folderMutex() {
  static std::mutex m;
  return m;
}
std::filesystem::path& folderSetting() {
  static std::filesystem::path folder;
  return folder;
}
std::mutex& writeMutex() {
  static std::mutex m;
  return m;
}

// Reads the whole file; false with errno's status when it exists but cannot be read. A missing file
// reads as empty.
bool readAll(const std::filesystem::path& p, std::string& out, Status& status) {
  out.clear();
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) {
    // Success with empty text lets putAll create a missing file, while other open errors stop it
    // from replacing a file it could not read.
    if (errno == ENOENT) return true;
    status = Status::systemError(errno, "Reading", p.string());
    return false;
  }
  char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may change errno.
  int err = errno;
  std::fclose(f);
  if (failed) {
    status = Status::systemError(err == 0 ? EIO : err, "Reading", p.string());
    return false;
  }
  return true;
}

IniText load(const std::filesystem::path& p) {
  std::string text;
  Status ignored;
  readAll(p, text, ignored);
  return IniText(text);
}

}  // namespace

void setIniFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex());
  folderSetting() = folder;
}

std::filesystem::path iniFolder() {
  std::lock_guard lock(folderMutex());
  return folderSetting();
}

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

// With the folder "/data/ini", "app.ini" becomes "/data/ini/app.ini" before it is resolved;
// "sub/app.ini" has a separator and bypasses the folder.
std::filesystem::path IniFile::path() const {
  std::string name = portableName(fileName_);
  if (name.find('/') == std::string::npos) {
    std::filesystem::path folder = iniFolder();
    if (!folder.empty()) return resolveFileName((folder / name).string());
  }
  return resolveFileName(name);
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
  return load(path()).find(section, key);
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  auto v = find(section, key);
  return v ? *v : std::string(defaultValue);
}

Status IniFile::put(std::string_view section, std::string_view key, std::string_view value) {
  return putAll(section, {{std::string(key), std::string(value)}});
}

Status IniFile::putAll(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                          bool ownerOnly) {
  // Every entry is checked before the file is read, so one refused key leaves the whole group
  // unwritten.
  for (const auto& [key, value] : entries)
    if (const Status problem = iniEntryProblem(section, key, value); !problem.ok())
      return Status::refused(problem.message + " (" + fileName_ + ")");
  if (portableName(fileName_).empty()) return Status::refused("No INI file name given");
  // Held from the read to the replacement: two writers that both read the old text would otherwise
  // each put back a file without the other's key. path() takes folderMutex inside this lock, so
  // code holding folderMutex must not call putAll.
  std::lock_guard lock(writeMutex());
  std::filesystem::path p = path();
  std::string contents;
  Status status;
  if (!readAll(p, contents, status)) return status;
  IniText text(contents);
  for (const auto& [key, value] : entries) text.set(section, key, value);
  std::string updated = text.text();
  // Unchanged text skips the replacement, except with ownerOnly, since replaceFile is what
  // receives that request.
  if (updated == contents && !contents.empty() && !ownerOnly) return Status::success();
  return replaceFile(p, updated, ownerOnly);
}

std::vector<std::string> IniFile::sections() const { return load(path()).sections(); }

std::vector<std::string> IniFile::keys(std::string_view section) const { return load(path()).keys(section); }

std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue, std::string_view file) {
  return IniFile(std::string(file)).get(section, key, defaultValue);
}

Status putIni(std::string_view section, std::string_view key, std::string_view value, std::string_view file) {
  return IniFile(std::string(file)).put(section, key, value);
}

}  // namespace rt
