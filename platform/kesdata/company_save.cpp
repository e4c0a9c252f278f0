// saveCompanyRecord (company_save.h).
#include "platform/kesdata/company_save.h"

#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesdata {

namespace {

constexpr int kSaveLogoutSeconds = 5;

// The refusal of a record changed since it was read: the error object's words under the standard
// warning's caption for it, whichever window (and procedure name in force) saved.
void sayRecordChanged() {
  rt::message(abc::ErrorClass::TemplateText(abc::MsgRecordChanged), kRecordNotUpdatedCaption, rt::icon::Exclamation);
}

// As the refusal says: the record on file into the buffer, and the globals the window's copy had set
// from its own values back in step with the file. A record that cannot be read is said; the buffer keeps
// the window's values.
void showRecordOnFile(std::string_view procedure) {
  const CompanyRecord company = rereadCompanyRecord();
  if (company.failed()) rt::message(company.message, procedure, rt::icon::Hand);
}

}  // namespace

bool readRecordAfterRefusal(std::string_view procedure) {
  if (!takeStaleRefusal()) return false;
  showRecordOnFile(procedure);
  return true;
}

CompanySave saveCompanyRecord(const CompanySaveSteps& steps) {
  abc::FileManager& manager = abc::access(SYSTEMS_DECL);
  const CompanyRecordBase base = companyRecordBase();
  const CompanyWrite write = beginCompanyWrite(kSaveLogoutSeconds, {&SYSTEMS_DECL}, CompanyWriteOf::Record);
  switch (write.result) {
    case CompanyWrite::Result::Begun:
      break;
    case CompanyWrite::Result::Locked:
      rt::message(write.message + " Logging out SYSTEMS", steps.procedure, rt::icon::Hand);
      return CompanySave::Failed;
    case CompanyWrite::Result::Changed:
      sayRecordChanged();
      readRecordAfterRefusal(steps.procedure);
      return CompanySave::Refused;
    case CompanyWrite::Result::NotRead:  // not for the record itself
    case CompanyWrite::Result::Failed:
      rt::message(write.message, steps.procedure, rt::icon::Hand);
      return CompanySave::Failed;
  }
  bool written = !steps.inTransaction || steps.inTransaction();
  written = written && (steps.insert ? manager.Insert() : manager.Update()) == abc::LevelBenign;
  // Noted inside the transaction: read after it ends, the record could already be another station's,
  // which the buffer would then be taken to have been read from.
  if (written) companyRecordWritten();
  if (!written) {
    rt::ROLLBACK();
    return CompanySave::Failed;
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    restoreCompanyRecordBase(base);  // the record noted as written never reached the file
    rt::message(rt::Error() + " Updating SYSTEMS", steps.procedure, rt::icon::Hand);
    return CompanySave::Failed;
  }
  return CompanySave::Saved;
}

}  // namespace kesdata
