// saveCompanyRecord (company_save.h).
#include "platform/kesdata/company_save.h"

#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/kesdata/company_globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/setup_rights.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesdata {

namespace {

// The refusal of a record changed since it was read, once the record on file is in the buffer: the error
// object's words under the standard warning's caption for it, whichever window (and procedure name in
// force) saved, then what became of the user's own changes.
void sayRecordChanged(const RecordOnFileShown& shown, const CompanySaveSteps& steps) {
  std::string text(abc::ErrorClass::TemplateText(abc::MsgRecordChanged));
  if (shown.shown) text += "||" + ownChangesKeptText(shown.changedBothWays, steps.partCaption);
  rt::message(text, abc::kRecordNotUpdatedCaption, rt::icon::Exclamation);
}

}  // namespace

std::string ownChangesKeptText(const std::vector<rt::RecordPart>& changedBothWays,
                               const std::function<std::string(const rt::RecordPart&)>& caption) {
  return abc::ownChangesKeptText(abc::partCaptions(changedBothWays, &SYS, caption));
}

RecordOnFileShown readRecordAfterRefusal(std::string_view procedure) {
  RecordOnFileShown shown;
  if (!takeStaleRefusal()) return shown;
  const RecordOnFileRead reread = rereadCompanyRecord();
  // A record that cannot be read is said; the buffer keeps the window's values.
  if (reread.read.failed()) {
    rt::message(reread.read.message, procedure, rt::icon::Hand);
    return shown;
  }
  shown.shown = true;
  shown.changedBothWays = reread.changedBothWays;
  return shown;
}

bool refuseStaleOk(const CompanySaveSteps& steps) {
  if (!companyRecordChangedOnFile()) return false;
  sayRecordChanged(readRecordAfterRefusal(steps.procedure), steps);
  return true;
}

CompanySave saveCompanyRecord(const CompanySaveSteps& steps) {
  // Whatever registered the window and however it was opened, the record is saved only behind the right.
  if (!mayWriteCompanyRecord()) {
    saySetupRefusal();
    return CompanySave::Failed;
  }
  abc::FileManager& manager = abc::access(SYSTEMS_DECL);
  const CompanyRecordBase base = companyRecordBase();
  const CompanyWrite write = beginCompanyWrite({&SYSTEMS_DECL}, CompanyWriteOf::Record);
  switch (write.result) {
    case CompanyWrite::Result::Begun:
      break;
    case CompanyWrite::Result::Locked:
      rt::message(write.message + " Logging out SYSTEMS", steps.procedure, rt::icon::Hand);
      return CompanySave::Failed;
    case CompanyWrite::Result::Changed:
      sayRecordChanged(readRecordAfterRefusal(steps.procedure), steps);
      return CompanySave::Refused;
    case CompanyWrite::Result::NotRead:  // not for the record itself
    case CompanyWrite::Result::Failed:
      rt::message(write.message, steps.procedure, rt::icon::Hand);
      return CompanySave::Failed;
  }
  rt::Status step;
  try {
    if (steps.inTransaction) step = steps.inTransaction();
  } catch (...) {
    // Nothing of the step is kept, and the lock is let go before anything says why.
    rt::ROLLBACK();
    throw;
  }
  const bool written = step.ok() && (steps.insert ? manager.Insert() : manager.Update()) == abc::LevelBenign;
  // Noted inside the transaction: read after it ends, the record could already be another station's,
  // which the buffer would then be taken to have been read from.
  if (written) companyRecordWritten();
  if (!written) {
    rt::ROLLBACK();
    // What the step met, in its own words, once no other station's write waits for it.
    if (!step.ok() && !step.said()) rt::message(step.message);
    return CompanySave::Failed;
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    restoreCompanyRecordBase(base);  // the record noted as written never reached the file
    rt::message(rt::Error() + " Updating SYSTEMS", steps.procedure, rt::icon::Hand);
    return CompanySave::Failed;
  }
  // Only now does the record hold what the globals are to mirror.
  mirrorChangedFields(write.stored);
  mirrorCompanyRecord(steps.globals);
  return CompanySave::Saved;
}

}  // namespace kesdata
