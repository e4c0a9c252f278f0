// Case-insensitive resolution of file names.
#include "platform/runtime/files/file_names.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace rt {

namespace {

// Changes only the 26 ASCII capitals ('A', 65, becomes 'a', 97), whatever the locale; the bytes of
// an accented UTF-8 letter must match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The entry of `folder` whose name equals `part` ignoring case; empty when none.
std::string matchInFolder(const std::filesystem::path& folder, const std::string& part) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec);
  std::vector<std::string> found;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (sameNameIgnoringCase(name, part)) found.push_back(std::move(name));
  }
  if (found.empty()) return {};
  // Directory order is unspecified, so the smallest name in byte order is taken to keep the choice
  // repeatable: of "a.ini" and "A.INI" it is "A.INI", as 'A' sorts before 'a'.
  return *std::min_element(found.begin(), found.end());
}

}  // namespace

std::string portableName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::filesystem::path resolveFileName(std::string_view name) {
  std::string text = portableName(name);
  std::filesystem::path out;
  std::size_t pos = 0;
  if (!text.empty() && text[0] == '/') {
    out = "/";
    pos = 1;
  }
  bool searching = true;  // once a part matches nothing, the parts below it cannot exist
  while (pos <= text.size()) {
    std::size_t slash = text.find('/', pos);
    if (slash == std::string::npos) slash = text.size();
    std::string part = text.substr(pos, slash - pos);
    pos = slash + 1;
    // An empty part comes from a doubled or trailing slash and is dropped: "Data//x" resolves as
    // "Data/x", and "Data/" as "Data".
    if (part.empty()) {
      if (slash == text.size()) break;
      continue;
    }
    if (part == "." || part == ".." || !searching) {
      out /= part;
    } else {
      std::error_code ec;
      std::filesystem::path exact = out / part;
      // A final link is not followed, so a dangling link still counts as existing under its exact
      // spelling. An error here leads to the folder search too.
      if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found && !ec) {
        out = exact;
      } else {
        std::string match = matchInFolder(out, part);
        if (match.empty()) {
          searching = false;
          out /= part;
        } else {
          // The spelling on disk replaces the typed one, so the next part is looked up in the real
          // folder: "data\x.ini" can become "Data/X.INI".
          out /= match;
        }
      }
    }
    if (slash == text.size()) break;
  }
  return out;
}

const std::filesystem::path& startingFolder() {
  // Set once, at the first call; a later change of the current folder does not alter it.
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : p;
  }();
  return folder;
}

namespace {
// Taken as the program loads, before anything of the program runs.
[[maybe_unused]] const std::filesystem::path& kStartingFolderTaken = startingFolder();
}  // namespace

std::string fromStartingFolder(std::string_view name) {
  const std::filesystem::path typed(portableName(name));
  if (typed.empty() || typed.is_absolute()) return std::string(name);
  // Works on the text alone: "..\x.ini" typed in /srv/app gives "/srv/x.ini", with no check that
  // it exists and no case matching.
  return (startingFolder() / typed).lexically_normal().string();
}

}  // namespace rt
