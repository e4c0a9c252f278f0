// KESDATA:INIT and KESDATA:KILL, and file dates.
#include <atomic>
#include <filesystem>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/files/file_stamp.h"
#include "platform/runtime/store/store.h"

namespace kesdata {

namespace {

std::atomic<bool> initDone{false};
std::atomic<bool> killDone{false};
abc::ErrorClass* dataErrors = nullptr;

// A data file of the open data set ("CRHeader.tps" in its folder, stored in its database): the database.
std::string dataFileBehind(const std::string& name) {
  // A file present on disk under its resolved name wins; the empty result tells the callers to use
  // the name they were given.
  if (std::filesystem::exists(rt::resolveFileName(name))) return {};
  // The folder is dropped before comparing, so "Data/CRHeader.tps" matches a declaration named
  // "CRHeader.tps" in any case.
  std::string base = std::filesystem::path(rt::portableName(name)).filename().string();
  for (const rt::FileDecl* f : rt::storeFiles())
    if (!rt::isLineFile(*f) && rt::sameNameIgnoringCase(f->fileName, base)) return rt::storeDatabasePath();
  return {};
}

}  // namespace

void KESDATA_INIT(abc::ErrorClass* errors, void*) {
  // exchange returns the old value, so only the first caller goes on; a later call returns here
  // and its errors argument is ignored.
  if (initDone.exchange(true)) return;
  if (errors) dataErrors = errors;
  if (dataErrors)
    for (abc::FileManager* fm : abc::threadFileManagers()) fm->SetErrors(dataErrors);
  installRelationRules();
}

void KESDATA_KILL() {
  if (killDone.exchange(true)) return;
}

long GETFILEDATE(const std::string& fileName) {
  std::string db = dataFileBehind(fileName);
  // Tables stored in the database have no file of their own, so they all report the database
  // file's date.
  return rt::fileDate(db.empty() ? fileName : db);
}

long GETFILETIME(const std::string& fileName) {
  std::string db = dataFileBehind(fileName);
  return rt::fileTime(db.empty() ? fileName : db);
}

}  // namespace kesdata
