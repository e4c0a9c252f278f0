// openInCallersPlace (callers_place.h).
#include "platform/kesdata/callers_place.h"

#include <string>

#include "platform/classlib/window/globals.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/company_save.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesdata {

namespace {

// Whether a window opened directly runs on this thread now.
thread_local bool inCallersPlace = false;

// Runs `window` in its caller's place when no window is open on the thread; else runs it as it is. Only
// behind a window's right (openSetupWindow).
void openInCallersPlace(CompanyBuffer buffer, const std::function<void()>& window);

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

// What the window holds in the buffer (a journal number, the additional tax's names, the check copies)
// saved as its caller's OK would save it, through the one save of the record (company_save.h). Nothing
// changed in it leaves nothing to save.
CompanySave saveInCallersPlace() {
  if (!companyBufferEdited()) return CompanySave::Saved;
  const bool empty = companyRecordBase().state == CompanyRecordBase::State::Empty;
  rt::OpenFiles files{&SYSTEMS_DECL};
  if (!files.ok()) {
    rt::message(files.message(), kCompanyRecordCaption, rt::icon::Hand);
    return CompanySave::Failed;
  }
  return saveCompanyRecord({.procedure = kCompanyRecordCaption, .insert = empty});
}

}  // namespace

void openSetupWindow(const SetupDoor& door, CompanyBuffer buffer, const std::function<void()>& window) {
  openWithSetupRight(door, [&] { openInCallersPlace(buffer, window); });
}

void openSetupWindow(SetupRight right, CompanyBuffer buffer, const std::function<void()>& window) {
  openSetupWindow(SetupDoor{.right = right}, buffer, window);
}

bool runsInCallersPlace(const rt::Window* window) {
  if (!inCallersPlace) return false;
  const std::vector<rt::Window*>& open = rt::openWindows();
  return open.empty() || open.front() == window;
}

bool saveAtCallersOk(const rt::Window& window) {
  if (!runsInCallersPlace(&window)) return true;
  return saveInCallersPlace() == CompanySave::Saved;
}

namespace {

void openInCallersPlace(CompanyBuffer buffer, const std::function<void()>& window) {
  const bool direct = buffer != CompanyBuffer::Unused && rt::openWindows().empty() && !inCallersPlace;
  if (!direct) {
    window();
    return;
  }
  if (!readInCallersPlace(buffer)) return;
  abc::GLOBALRESPONSE = 0;
  struct InCallersPlace {
    InCallersPlace() { inCallersPlace = true; }
    ~InCallersPlace() { inCallersPlace = false; }
  } scope;
  // A window that edits the copy saved it at its OK, while it was open; whatever it holds now was left by
  // its close box or Cancel (or by a browse in it, whose close answers completed), which write nothing.
  window();
}

}  // namespace

}  // namespace kesdata
