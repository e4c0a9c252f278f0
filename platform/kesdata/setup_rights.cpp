// The setup rights and their check (setup_rights.h).
#include "platform/kesdata/setup_rights.h"

#include <cstddef>
#include <span>
#include <vector>

#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesdata {

namespace {

// A window a door let in, open on this thread (or at its door, its own window not open yet): the right
// that let it in (Everyone for a window open to everyone), what it declared it opens beyond that right,
// and how many windows were open on the thread as it was let in, so that what opens after them opens from
// inside it. The doors of one thread nest, so each is a frame of the door's call, the innermost the top:
// a plain pointer, so that asking costs no start of the thread's other variables.
struct LetIn {
  SetupRight right;
  const SetupDoor& door;
  std::size_t windowsAt;
  const LetIn* outer;
};
thread_local const LetIn* innermost = nullptr;

// The window a right let in counted while it runs.
class LetInScope {
 public:
  LetInScope(SetupRight right, const SetupDoor& door) : letIn_{right, door, rt::openWindows().size(), innermost} {
    innermost = &letIn_;
  }
  ~LetInScope() { innermost = letIn_.outer; }
  LetInScope(const LetInScope&) = delete;
  LetInScope& operator=(const LetInScope&) = delete;

 private:
  LetIn letIn_;
};

// Whether a window that `right` let in is open on this thread.
bool letInBy(SetupRight right) {
  for (const LetIn* w = innermost; w; w = w->outer)
    if (w->right == right) return true;
  return false;
}

// The innermost window a door let in whose own window is open: what opens now opens from inside it.
const LetIn* openedFrom() {
  const std::size_t open = rt::openWindows().size();
  for (const LetIn* w = innermost; w; w = w->outer)
    if (open > w->windowsAt) return w;
  return nullptr;
}

bool declares(std::span<const std::string_view> windows, std::string_view name) {
  for (std::string_view w : windows)
    if (rt::equalNoCase(w, name)) return true;
  return false;
}

// The right that lets the door's window in without asking the user: Everyone for a window open to
// everyone; the door's own when a window that right let in is open; the right of the window it opens from
// when that one declares it. Undeclared when the user is to be asked (a window declared with no right is
// asked, and refused).
SetupRight letInWithoutAsking(const SetupDoor& door) {
  if (door.right == SetupRight::Everyone || door.right == SetupRight::Undeclared) return door.right;
  if (letInBy(door.right)) return door.right;
  const LetIn* from = openedFrom();
  const bool declared = from && !door.name.empty() && declares(from->door.reach.windows, door.name);
  if (declared && from->right != SetupRight::Everyone) return from->right;
  return SetupRight::Undeclared;
}

}  // namespace

SetupRights readSetupRights(std::string_view userId) {
  // A user without a row (or whose row cannot be read) has no rights. The three bytes are read alone.
  static const std::vector<int> fields = [] {
    std::vector<int> indexes;
    for (std::string_view field : {kSetupRightField, kPayrollSetupRightField, kCostCodeRightField})
      indexes.push_back(USERFILE_DECL.layout.indexOf(field));
    return indexes;
  }();
  UserRecord user = userRecord(userId, fields);
  auto flag = [&](std::string_view field) {
    const rt::FieldInfo* f = USERFILE_DECL.layout.find(field);
    return user.found() && f && rt::FieldRef(*f, &user.row).number() != rt::Decimal(0);
  };
  return {.setup = flag(kSetupRightField), .payrollSetup = flag(kPayrollSetupRightField), .enterCostCodes = flag(kCostCodeRightField)};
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

bool mayWriteBehindSetupRight(SetupRight right) { return letInBy(right) || holdsSetupRight(right); }

bool mayWriteCompanyRecord() {
  return letInBy(SetupRight::Setup) || letInBy(SetupRight::PayrollSetup) || holdsSetupRight(SetupRight::Setup);
}

bool openedFromWindowLetIn(const rt::FileDecl& file) {
  const LetIn* from = openedFrom();
  if (!from || from->right == SetupRight::Everyone) return false;
  for (const rt::FileDecl* f : from->door.reach.forms)
    if (f == &file) return true;
  return false;
}

bool openWithSetupRight(const SetupDoor& door, const std::function<void()>& procedure) {
  SetupRight right = letInWithoutAsking(door);
  if (right == SetupRight::Undeclared) {
    if (!holdsSetupRight(door.right)) {
      saySetupRefusal();
      abc::GLOBALRESPONSE = abc::RequestCancelled;
      return false;
    }
    right = door.right;
  }
  LetInScope letIn(right, door);
  procedure();
  return true;
}

bool openWithSetupRight(SetupRight right, const std::function<void()>& procedure) {
  return openWithSetupRight(SetupDoor{.right = right}, procedure);
}

}  // namespace kesdata
