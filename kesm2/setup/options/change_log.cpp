// Rows of USERLOG: user, today, the clock, the action and its detail.
#include "kesm2/setup/options/change_log.h"

#include "kesm2/setup/options/detail_format.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/userlog.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/date.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Sets just these five fields and clears nothing, so a number primed beforehand stays in the row.
// Both callers therefore clear first, then prime, then fill.
void fillRow(std::string_view action, std::string_view detail) {
  kesdata::ULG.User = kesdata::USERID.clipped();
  kesdata::ULG.Date = rt::today();
  kesdata::ULG.Time = rt::clock();
  kesdata::ULG.Action = action;
  kesdata::ULG.Detail = cutDetail(std::string(detail));
}

}  // namespace

bool logsSetupActions() { return kesdata::GLO_LOGUSERACTIVITY != 0; }
// Level 2 passes both tests, while 1 passes only logsSetupActions: setup actions are logged,
// option changes are not.
bool logsOptionChanges() { return kesdata::GLO_LOGUSERACTIVITY == 2; }

void LogSetupAction(std::string_view action) {
  const rt::FileDecl& log = kesdata::USERLOG_DECL;
  const rt::OpenFiles opened{&log};
  rt::CLEAR(log);
  // A result of 0 counts as a failure only when an error code is set with it.
  if (rt::AUTOINC(log) == 0 && rt::ErrorCode() != 0) rt::message(rt::Error() + " Autoincrementing UserLog");
  fillRow(action, "");
  rt::ADD(log);
  if (rt::ErrorCode() != 0) rt::message(rt::Error() + " Inserting UserLog");
}

// Goes through the file manager and hands failure back as false, where LogSetupAction returns
// nothing and shows a message itself.
bool appendOptionRow(std::string_view action, std::string_view detail) {
  abc::FileManager& log = abc::access(kesdata::USERLOG_DECL);
  rt::CLEAR(kesdata::USERLOG_DECL);
  // Nothing is filled or inserted unless priming succeeds.
  if (log.PrimeAutoInc() != abc::LevelBenign) return false;
  fillRow(action, detail);
  return log.Insert() == abc::LevelBenign;
}

}  // namespace kesm2
