// The registration of the setup exports with their rights, and the check every one of them runs through.
#include "kesm2/setup/options/setup_access.h"

#include <map>
#include <mutex>

#include "kesm2/frame/library.h"
#include "kesm2/setup/options/company_save.h"
#include "kesm2/setup/options/setup_hub.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

struct Rights {
  std::mutex mutex;
  std::map<std::string, SetupRight, std::less<>> byExport;  // by the upper-case exported name
};
Rights& rights() {
  static Rights r;
  return r;
}

// A window opened from no other window on the thread: the company record read in its caller's place.
// False when it may not open (said).
bool readInCallersPlace(CompanyBuffer buffer) {
  const kesdata::CompanyRecord company = kesdata::readCompanyRecord();
  if (company.failed() || (!company.found() && buffer == CompanyBuffer::Needed)) {
    rt::message(company.failed() ? company.message : std::string(kCompanyRecordMissingText), kCompanyRecordCaption,
                rt::icon::Hand);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return false;
  }
  return true;
}

// After a window opened directly: what it completed in the buffer (a journal number, the additional tax's
// names, the check copies) saved as its caller's OK would save it, through the one checked save: refused,
// and the record on file read back, when another window or station changed the record meanwhile. A window
// that saved the record itself, or changed nothing in it, leaves nothing to save.
void saveInCallersPlace() {
  if (abc::GLOBALRESPONSE != abc::RequestCompleted || !kesdata::companyBufferEdited()) return;
  const bool empty = kesdata::companyRecordBase().state == kesdata::CompanyRecordBase::State::Empty;
  rt::OpenFiles files{&kesdata::SYSTEMS_DECL};
  if (!files.ok()) {
    rt::message(files.message(), kCompanyRecordCaption, rt::icon::Hand);
    return;
  }
  saveCompanyRecord({.procedure = kCompanyRecordCaption, .insert = empty});
}

void openSetupWindow(void (*procedure)(), SetupRight right, CompanyBuffer buffer) {
  ensureLibraryLoaded();
  kesdata::openWithSetupRight(right, [&] {
    const bool direct = rt::openWindows().empty();
    if (direct && !readInCallersPlace(buffer)) return;
    if (direct) abc::GLOBALRESPONSE = 0;  // what the window ends with, not what an earlier one did
    procedure();
    if (direct) saveInCallersPlace();
  });
}

}  // namespace

void registerSetupExport(std::string name, void (*procedure)(), std::string summary, SetupRight right,
                         CompanyBuffer buffer) {
  {
    Rights& r = rights();
    std::lock_guard lock(r.mutex);
    r.byExport[rt::upper(name)] = right;
  }
  rt::registerExport(rt::ExportInfo{std::move(name), [procedure, right, buffer] { openSetupWindow(procedure, right, buffer); },
                                    std::move(summary), {}, std::string(kSetupFamily)});
}

std::optional<SetupRight> setupExportRight(std::string_view name) {
  Rights& r = rights();
  std::lock_guard lock(r.mutex);
  auto it = r.byExport.find(rt::upper(name));
  if (it == r.byExport.end()) return std::nullopt;
  return it->second;
}

}  // namespace kesm2
