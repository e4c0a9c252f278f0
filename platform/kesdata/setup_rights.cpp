// The setup rights and their check (setup_rights.h).
#include "platform/kesdata/setup_rights.h"

#include <cstddef>

#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesdata {

namespace {

// How many windows a right let in are open on this thread, and the number of windows that were open on the
// thread when the outermost was let in: a window opened from inside one is not asked again. (Plain values,
// so that asking costs no start of the thread's other variables.)
thread_local std::size_t letInDepth = 0;
thread_local std::size_t outermostLetInAt = 0;

struct LetIn {
  LetIn() {
    if (letInDepth++ == 0) outermostLetInAt = rt::openWindows().size();
  }
  ~LetIn() { --letInDepth; }
  LetIn(const LetIn&) = delete;
  LetIn& operator=(const LetIn&) = delete;
};

}  // namespace

SetupRights readSetupRights(std::string_view userId) {
  // A user without a row has no rights. The three bytes are read alone: the row has some four hundred
  // fields, and a read of them all is a statement of them all.
  SetupRights rights;
  const USERFILE_Record kept = USR;
  rt::OpenFiles files{&USERFILE_DECL};
  if (!files.ok()) return rights;
  const auto index = [](std::string_view field) { return USERFILE_DECL.layout.indexOf(field); };
  rt::readOnlyFields(USERFILE_DECL, {index(kSetupRightField), index(kPayrollSetupRightField), index(kCostCodeRightField)});
  // The key is all a read by it needs; the buffer is put back as it was below.
  USR.UserID = userId;
  rt::GET(USR_Key::KeyUserID);
  const bool found = rt::ErrorCode() == 0;
  auto flag = [&](std::string_view field) {
    const rt::FieldInfo* f = USERFILE_DECL.layout.find(field);
    return found && f && rt::FieldRef(*f, &USR).number() != rt::Decimal(0);
  };
  rights.setup = flag(kSetupRightField);
  rights.payrollSetup = flag(kPayrollSetupRightField);
  rights.enterCostCodes = flag(kCostCodeRightField);
  rt::readOnlyFields(USERFILE_DECL, {});
  rt::clearError();
  USR = kept;
  return rights;
}

bool holdsSetupRight(SetupRight right) {
  switch (right) {
    case SetupRight::Everyone: return true;
    case SetupRight::Undeclared: return false;
    case SetupRight::Setup: return readSetupRights(USERID.clipped()).setup;
    case SetupRight::PayrollSetup: return readSetupRights(USERID.clipped()).payrollSetup;
  }
  return false;
}

void saySetupRefusal() {
  rt::beep(rt::sound::Exclamation);
  rt::message(kSetupAccessText, kSetupAccessCaption, rt::icon::Exclamation);
}

bool mayWriteBehindSetupRight(SetupRight right) { return letInDepth > 0 || holdsSetupRight(right); }

bool mayWriteCompanyRecord() { return mayWriteBehindSetupRight(SetupRight::Setup); }

bool openedFromWindowLetIn() { return letInDepth > 0 && rt::openWindows().size() > outermostLetInAt; }

bool openWithSetupRight(SetupRight right, const std::function<void()>& procedure) {
  if (right == SetupRight::Everyone || letInDepth > 0) {
    procedure();
    return true;
  }
  if (!holdsSetupRight(right)) {
    saySetupRefusal();
    abc::GLOBALRESPONSE = abc::RequestCancelled;
    return false;
  }
  LetIn letIn;
  procedure();
  return true;
}

}  // namespace kesdata
