// The tree's own sources, read by the tests that say where in it a name may stand: every .cpp and .h of the
// library, its platform and the host (or of the top folders given), with its path from the top of the
// tree, and whether a path lies in one of the places a rule allows (a folder, or the start of a file's
// name).
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace references_test {

struct SourceFile {
  std::string path;  // "kesm2/setup/structure/structure_rewrite.h"
  std::string text;
};

inline std::vector<SourceFile> sourceFiles(std::initializer_list<const char*> tops = {"platform", "kesm2", "host"}) {
  const std::filesystem::path tree = KESM2_SOURCE_TREE;
  std::vector<SourceFile> files;
  for (const char* top : tops)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::stringstream text;
      text << std::ifstream(entry.path()).rdbuf();
      files.push_back({std::filesystem::relative(entry.path(), tree).string(), text.str()});
    }
  return files;
}

inline bool inPlace(const std::string& path, const std::vector<std::string>& places) {
  for (const std::string& place : places)
    if (path.rfind(place, 0) == 0) return true;
  return false;
}

}  // namespace references_test
