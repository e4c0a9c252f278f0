// GETCASE: the text-case preference of a field, kept in the data set's "TextCase.ini".
#include <array>
#include <filesystem>

#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/dialogs.h"

namespace mods {

namespace {

// Reads or stores one text-case word per field in an INI file of the data folder. GETCASE splits
// the request, and the words listed here are checked in both directions: a request with another
// word is not stored, and another word found in the file is answered as blank.
constexpr std::array<std::string_view, 3> kCases{"DEF", "CAP", "UPR"};

bool isCase(std::string_view s) {
  for (auto c : kCases)
    if (s == c) return true;
  return false;
}

}  // namespace

std::string GETCASE(std::string_view request) {
  if (request.size() < 4) return {};
  // "CAPCRH:ReportTitle" splits into "CAP" and "CRH:ReportTitle".
  std::string op(request.substr(0, 3));
  std::string field = rt::clip(request.substr(3));
  std::string folder = kesdata::DATAPATH.clip();
  // The field becomes a key of the INI file, where these characters would end the key or pass for
  // a section or a new line.
  if (field.empty() || folder.empty() || field.find_first_of("=[]\r\n") != std::string::npos) return {};
  rt::IniFile ini((std::filesystem::path(rt::portableName(folder)) / kTextCaseFile).string());
  if (op == "000") {
    std::string stored = ini.get(kTextCaseSection, field);
    return isCase(stored) ? stored : std::string();
  }
  if (!isCase(op)) return {};
  rt::Status st = ini.put(kTextCaseSection, field, op);
  if (!st.ok()) {
    rt::message("The text case of " + field + " could not be saved.|" + st.message, "Text Case", rt::icon::Exclamation);
    return {};
  }
  return op;
}

}  // namespace mods
