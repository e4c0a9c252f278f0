// Finding and making the workstation's settings folder.
#include "platform/runtime/ini/workstation.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace rt {

namespace {

// Chooses the settings folder from the environment and makes sure it exists. INIPATH wins and is
// used as given, then an absolute XDG_CONFIG_HOME, then an absolute HOME; with none of them
// workstationFolder throws. An unset variable reads as empty, so both cases fall through alike.
std::string fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string workstationFolder() {
  namespace fs = std::filesystem;
  fs::path folder = fromEnvironment("INIPATH");
  if (folder.empty()) {
    // XDG: a relative XDG_CONFIG_HOME is invalid and is ignored.
    const fs::path config = fromEnvironment("XDG_CONFIG_HOME");
    if (config.is_absolute()) folder = config / "kesm2";
    else if (const fs::path home = fromEnvironment("HOME"); home.is_absolute()) folder = home / ".config" / "kesm2";
    else throw std::runtime_error("no folder for the workstation's settings: set INIPATH, XDG_CONFIG_HOME or HOME");
  }
  // A relative INIPATH is fixed against the current folder here.
  folder = fs::absolute(folder).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make the workstation's settings folder " + folder.string() + ": " + ec.message());
    // Only a folder made just now is narrowed to its owner; an existing one keeps its mode.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  // lexically_normal keeps a trailing slash, so "/data/ini/" is cut to "/data/ini"; the size test
  // spares the root "/".
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace rt
