// Rights of the report forms and their sample print data.
#include "kesm2/forms/form_rights.h"

#include "kesm2/forms/form_table.h"
#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/files_in_use.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::USERFILE_DECL;

// Decides from the user's USERFILE row and the form table whether a form may be used, and sets up
// sample data for printing. A caller reads the row once with ReadCurrentUser and passes it to the
// checks. CheckWageRateRight and CheckFormAccess find the form by procedure name, and a name the
// table lacks passes both. PrepareSamplePrintData changes shared kesdata globals, so it belongs
// after the checks.
std::optional<kesdata::USERFILE_Record> ReadCurrentUser() {
  kesdata::UserRecord me = kesdata::userRecord(kesdata::USERID.view());
  if (!me.found()) return std::nullopt;
  return me.row;
}

bool HasRight(const kesdata::USERFILE_Record& user, int rightByte) {
  return kesdata::userRight(user, rightByte) != 0;
}

bool CheckWageRateRight(std::string_view procedure, const kesdata::USERFILE_Record& user) {
  const ReportForm* form = findReportForm(procedure);
  if (!form || !form->wageRate || kesdata::payrollRights(user).amounts) return true;
  rt::message(user.FirstName.clip() + " " + user.LastName.clip() + std::string(kWageRateRefusal),
              kWageRateRefusalCaption, rt::icon::Information);
  return false;
}

void CheckFormAccess(std::string_view procedure, const kesdata::USERFILE_Record& user, rt::Byte& access) {
  const ReportForm* form = findReportForm(procedure);
  // This can only take access away: a flag that arrives as 0 stays 0 even when the user has the
  // right.
  if (form && form->rightByte != 0 && !HasRight(user, form->rightByte)) access = 0;
}

bool ConfirmFormAccess(std::string_view procedure, const kesdata::USERFILE_Record& user) {
  rt::Byte access = 1;
  CheckFormAccess(procedure, user, access);
  if (access) return true;
  rt::message(kFormRefusal, kFormRefusalCaption, rt::icon::Exclamation);
  return false;
}

void PrepareSamplePrintData(std::string_view procedure) {
  const ReportForm* form = findReportForm(procedure);
  // The text is tested, not the number, so the "0" of the change orders counts as sample data.
  if (!form || form->sampleValue.empty()) return;
  // The dereference needs each non-empty sampleValue in the table to be a valid decimal, such as
  // "777.77".
  kesdata::DECIMALVARIABLE = *rt::Decimal::parse(form->sampleValue);
  if (form->clearsReportFilter) kesdata::REPORTFILTER = "";
  if (form->printData.empty()) return;
  abc::callExport(form->printData);
}

}  // namespace kesm2
