// The process-wide name pick lists, their fills and the three pick windows.
#include "kesm2/projectdocs/pick_lists.h"

#include <algorithm>

#include "kesm2/frame/library_window.h"
#include "kesm2/projectdocs/records.h"
#include "platform/kesdata/user_record.h"
#include "platform/kesdata/files/pdcalls.h"
#include "platform/kesdata/files/pdpunch.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

// Keeps three process-wide sorted lists of names, fills them from the punch, call and user
// records, and lets the user pick from them. Names enter through NameList, which takes its lock
// for each call; a pick window shows a copy of one list and leaves the choice in the thread's
// PickedName. PickName runs such a window and carries that choice into the caller's field.
bool NameList::add(std::string_view name) {
  std::string n = rt::clip(name);
  std::lock_guard lock(mutex_);
  // The insertion point is also where an equal name would stand, so one search serves both the
  // duplicate test and the sorted order: with "Ann" and "Cy" held, "Bob" goes in at index 1.
  auto at = std::lower_bound(names_.begin(), names_.end(), n);
  if (at != names_.end() && *at == n) return false;
  names_.insert(at, std::move(n));
  return true;
}

std::vector<std::string> NameList::names() const {
  std::lock_guard lock(mutex_);
  // The copy is made under the lock, so callers can walk it while other threads add names.
  return names_;
}

std::size_t NameList::size() const {
  std::lock_guard lock(mutex_);
  return names_.size();
}

void NameList::clear() {
  std::lock_guard lock(mutex_);
  names_.clear();
}

NameList& InspectorQueue() {
  static NameList list;
  return list;
}
NameList& UserNameQueue() {
  static NameList list;
  return list;
}
NameList& ContactQueue() {
  static NameList list;
  return list;
}

rt::Str<50>& PickedName() {
  thread_local rt::Str<50> name;
  return name;
}

std::string UserDisplayName(std::string_view userID) {
  return kesdata::userRecord(userID).fullName();
}

namespace {

void addUserNames() {
  projectdocs::ReadEach(kesdata::USERFILE_DECL, [] {
    // A user with neither name gives a single blank, which add clips to the list's one blank
    // entry.
    UserNameQueue().add(kesdata::USR.FirstName.clip() + " " + kesdata::USR.LastName.clip());
  });
}

}  // namespace

void FillPunchPickLists() {
  bool ok = projectdocs::ReadEach(kesdata::PDPUNCH_DECL, [] {
    UserNameQueue().add(kesdata::PDP.LoggedBy.view());
    InspectorQueue().add(kesdata::PDP.InspectedBy.view());
  });
  // A failed read ends the fill here, without the user names; names already added stay in the
  // lists.
  if (ok) addUserNames();
}

void FillCallPickLists() {
  bool ok = projectdocs::ReadEach(kesdata::PDCALLS_DECL, [] {
    ContactQueue().add(kesdata::PDC.Name.view());
    UserNameQueue().add(kesdata::PDC.LoggedBy.view());
  });
  if (ok) addUserNames();
}

namespace {

class PickWindow : public LibraryWindow {
 public:
  PickWindow(rt::Window& window, std::string procedure, NameList& list)
      : LibraryWindow(window, std::move(procedure)), list_(list) {}

  int Init() override {
    int level = LibraryWindow::Init();
    // The rows and choose share this copy, so a name added by another thread while the window is
    // open cannot shift the row numbers.
    names_ = list_.names();
    rt::Control& l = Win().control("?List");
    for (const std::string& n : names_) l.rows.push_back(rt::ListRow{{rt::Cell{n}}});
    l.selected = names_.empty() ? 0 : 1;
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Select") || (e.on("?List") && e.keyCode == rt::key::MouseLeft2)) choose();
    else if (e.on("?Cancel")) Win().post(rt::ev::CloseWindow);
    return LibraryWindow::TakeAccepted();
  }

 private:
  void choose() {
    int row = Win().control("?List").selected;
    if (row < 1 || static_cast<std::size_t>(row) > names_.size()) return;  // an empty list: stay open
    // Rows count from 1 and the vector from 0: row 3 is names_[2].
    PickedName() = names_[static_cast<std::size_t>(row - 1)];
    Response = abc::RequestCompleted;
    Win().post(rt::ev::CloseWindow);
  }

  NameList& list_;
  std::vector<std::string> names_;
};

void runPick(const char* caption, const char* procedure, NameList& list) {
  PickedName() = "";
  rt::Window window(caption);
  window.add(rt::ControlKind::List, "?List").setFormat("200L(2)|M~Name~@s50@");
  window.add(rt::ControlKind::Button, "?Select", "&Select");
  window.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  PickWindow manager(window, procedure, list);
  manager.Run();
}

}  // namespace

void BrowseInspectorQ() { runPick("Inspector Lookup", "BrowseInspectorQ", InspectorQueue()); }
void BrowseUserQ() { runPick("Logged by Lookup", "BrowseUserQ", UserNameQueue()); }
void BrowseContactQ() { runPick("Contact Lookup", "BrowseContactQ", ContactQueue()); }

bool PickName(void (*pickWindow)(), const rt::FieldRef& field) {
  PickedName() = "";
  pickWindow();
  // Choosing the list's blank entry looks the same as Cancel here, so the field keeps its text.
  if (PickedName().clip().empty()) return false;
  rt::FieldRef(field).setText(PickedName().view());
  return true;
}

}  // namespace kesm2
