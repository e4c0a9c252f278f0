// openInCallersPlace (callers_place.h).
#include "platform/kesdata/callers_place.h"

#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesdata {

namespace {

constexpr int kSaveLogoutSeconds = 5;

// The company record read in the caller's place. False when the window may not open (said).
bool readInCallersPlace(CompanyBuffer buffer) {
  const CompanyRecord company = readCompanyRecord();
  if (company.failed() || (!company.found() && buffer == CompanyBuffer::Needed)) {
    rt::message(company.failed() ? company.message : std::string(kCompanyRecordMissingText), kCompanyRecordCaption,
                rt::icon::Hand);
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return false;
  }
  return true;
}

// A save refused because the record on file changed: said as every stale save is, and the record on file
// read into the buffer, as the refusal says.
void refuseStaleSave() {
  rt::message(abc::ErrorClass::TemplateText(abc::MsgRecordChanged), kRecordNotUpdatedCaption, rt::icon::Exclamation);
  takeStaleRefusal();
  const CompanyRecord company = rereadCompanyRecord();
  if (company.failed()) rt::message(company.message, kCompanyRecordCaption, rt::icon::Hand);
}

// What the window completed in the buffer (a journal number, the additional tax's names, the check
// copies) saved as its caller's OK would save it, in one transaction over SYSTEMS. A window that saved
// the record itself, or changed nothing in it, leaves nothing to save.
void saveInCallersPlace() {
  if (abc::GLOBALRESPONSE != abc::RequestCompleted || !companyBufferEdited()) return;
  rt::OpenFiles files{&SYSTEMS_DECL};
  if (!files.ok()) {
    rt::message(files.message(), kCompanyRecordCaption, rt::icon::Hand);
    return;
  }
  const CompanyRecordBase base = companyRecordBase();
  const CompanyWrite write = beginCompanyWrite(kSaveLogoutSeconds, {&SYSTEMS_DECL}, CompanyWriteOf::Record);
  switch (write.result) {
    case CompanyWrite::Result::Begun:
      break;
    case CompanyWrite::Result::Locked:
      rt::message(write.message + " Logging out SYSTEMS", kCompanyRecordCaption, rt::icon::Hand);
      return;
    case CompanyWrite::Result::Changed:
      refuseStaleSave();
      return;
    case CompanyWrite::Result::NotRead:  // not for the record itself
    case CompanyWrite::Result::Failed:
      rt::message(write.message, kCompanyRecordCaption, rt::icon::Hand);
      return;
  }
  const rt::Status written = writeCompanyRecord();
  if (!written.ok()) {
    rt::ROLLBACK();
    restoreCompanyRecordBase(base);
    rt::message(written.message, kCompanyRecordCaption, rt::icon::Hand);
    return;
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    restoreCompanyRecordBase(base);  // the record noted as written never reached the file
    rt::message(rt::Error() + " Updating SYSTEMS", kCompanyRecordCaption, rt::icon::Hand);
  }
}

}  // namespace

void openInCallersPlace(CompanyBuffer buffer, const std::function<void()>& window) {
  const bool direct = buffer != CompanyBuffer::Unused && rt::openWindows().empty();
  if (!direct) {
    window();
    return;
  }
  if (!readInCallersPlace(buffer)) return;
  abc::GLOBALRESPONSE = 0;
  window();
  saveInCallersPlace();
}

}  // namespace kesdata
