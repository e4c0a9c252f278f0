/*
 * Reads and writes whole files in binary mode, so bytes compare exactly, and lists a row's archive
 * entries by running unzip and filtering its output.
 */
#include "tests/support/files.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace support {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) out[e.path().filename().string()] = readFile(e.path());
  return out;
}

std::vector<std::string> archivedDocuments(const std::filesystem::path& dataFolder, long long row) {
  char archive[32], prefix[16];
  // Row 12345 gives "Doc000123.tps" and the prefix "00012345.": the integer division drops the
  // last two digits, so rows 12300 to 12399 share one archive.
  std::snprintf(archive, sizeof archive, "Doc%06lld.tps", row / 100);
  std::snprintf(prefix, sizeof prefix, "%08lld.", row);
  std::vector<std::string> entries;
  const std::filesystem::path path = dataFolder / archive;
  if (!std::filesystem::exists(path)) return entries;
  FILE* listing = ::popen(("unzip -Z1 '" + path.string() + "' 2>/dev/null").c_str(), "r");
  if (!listing) return entries;
  char line[512];
  while (std::fgets(line, sizeof line, listing)) {
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    // The archive holds other rows' entries too. Matching at position 0 only, with the dot in the
    // prefix, keeps just this row's.
    if (name.rfind(prefix, 0) == 0) entries.push_back(name);
  }
  ::pclose(listing);
  return entries;
}

}  // namespace support
