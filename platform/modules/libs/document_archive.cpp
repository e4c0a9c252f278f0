// Names of document archives and working copies.
#include "platform/modules/libs/document_archive.h"

#include <cstdio>

#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/temp_file.h"

namespace mods {

namespace {
std::string eightDigits(long long id) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%08lld", id);
  return buf;
}
}  // namespace

bool documentIdValid(long long recordId) { return recordId >= 0 && recordId <= 99999999; }

std::string documentExtension(std::string_view fileName) {
  std::string name = rt::clip(fileName);
  std::string last = name.size() > 5 ? name.substr(name.size() - 5) : name;
  auto dot = last.find('.');
  return rt::upper(dot == std::string::npos ? last : last.substr(dot + 1));
}

std::string workingCopyName(long long recordId, std::string_view fileName) {
  return documentEntryPrefix(recordId) + documentExtension(fileName);
}

std::string documentEntryPrefix(long long recordId) { return eightDigits(recordId) + "."; }

std::filesystem::path documentArchivePath(long long recordId) {
  std::string folder = rt::portableName(kesdata::DATAPATH.clip());
  return std::filesystem::path(folder) / ("Doc" + eightDigits(recordId).substr(0, 6) + ".tps");
}

std::string archiveRangeComment(long long recordId) {
  long long first = recordId / 100 * 100;
  return "Attached Images " + std::to_string(first) + " to " + std::to_string(first + 99);
}

std::string archiveNameComment(long long recordId) {
  return documentArchivePath(recordId).filename().string().substr(0, 2) + " Document Images";
}

rt::FileStatus workingCopyFolder(std::filesystem::path& folder) {
  std::string app = kesdata::APPDATAFOLDER.clip();
  if (app.empty()) return rt::privateTempFolder(folder);
  folder = rt::resolveFileName(rt::portableName(app)) / "Marrowell";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return rt::FileStatus::systemError(ec.value(), "Creating the folder", folder.string());
  return {};
}

}  // namespace mods
