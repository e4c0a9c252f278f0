// Makes a cost-code dictionary template: a complete JCCODE data file in the company data set's own
// storage, from a text of cost codes (one a line: the code, a tab, its description; a line starting with
// '#' is a comment). The build runs it for each dictionary shipped beside the host program:
//
//   kesm2-dictionary-template TEXT TEMPLATE
//
// A text the dictionary cannot hold (a code longer than its field or of another length than the first, a
// code twice, a description too long) stops the build with a message naming the line; the template is
// written under a temporary name and renamed, so a failed run leaves no half-made template.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "platform/kesdata/files/jccode.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace {

struct TemplateLine {
  std::string code, description;
};

// The cost codes of the text; throws std::runtime_error naming the line that cannot be taken.
std::vector<TemplateLine> readCodes(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<TemplateLine> lines;
  std::set<std::string> seen;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) throw std::runtime_error(where + "a code, a tab and a description are expected");
    TemplateLine l{line.substr(0, tab), line.substr(tab + 1)};
    if (l.code.size() > 10 || l.code.find(' ') != std::string::npos)
      throw std::runtime_error(where + "a cost code is at most 10 characters without blanks");
    if (!lines.empty() && l.code.size() != lines.front().code.size())
      throw std::runtime_error(where + "every code of a dictionary has the length of its first");
    if (l.description.size() > 100) throw std::runtime_error(where + "a description is at most 100 characters");
    if (!seen.insert(l.code).second) throw std::runtime_error(where + "the code " + l.code + " is given twice");
    lines.push_back(std::move(l));
  }
  if (lines.empty()) throw std::runtime_error(path + ": holds no cost code");
  return lines;
}

void writeTemplate(const std::vector<TemplateLine>& codes, const std::string& path) {
  namespace fs = std::filesystem;
  const std::string temporary = path + ".making";
  fs::remove(temporary);
  rt::openStore(temporary, {&kesdata::JCCODE_DECL}, {.create = true, .bulk = true});
  rt::OPEN(kesdata::JCCODE_DECL);
  rt::LOGOUT(0, {&kesdata::JCCODE_DECL});
  for (const TemplateLine& l : codes) {
    rt::CLEAR(kesdata::JCCODE_DECL);
    kesdata::JCD.CostCode = l.code;
    kesdata::JCD.Description = l.description;
    rt::ADD(kesdata::JCCODE_DECL);
    if (rt::ErrorCode()) throw std::runtime_error(rt::fileErrorMessage("Inserting", kesdata::JCCODE_DECL) + " " + l.code);
  }
  rt::COMMIT();
  if (rt::ErrorCode()) throw std::runtime_error(rt::fileErrorMessage("Committing", kesdata::JCCODE_DECL));
  rt::CLOSE(kesdata::JCCODE_DECL);
  rt::closeStore();
  fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kesm2-dictionary-template TEXT TEMPLATE\n";
    return 2;
  }
  try {
    writeTemplate(readCodes(argv[1]), argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "kesm2-dictionary-template: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
