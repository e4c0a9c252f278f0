// The name pick lists of the project documents: inspectors, the people who enter records, and callers.
// One set of lists serves the whole process; the punch-list and call browses fill them, the forms add the
// names of a record on OK and pick names from them through three small windows.
//
// Rules kept here:
// - A list holds each name once and stands in ascending order after every fill and every addition. Names
//   compare exactly, trailing blanks aside ("ann" and "Ann" are two names); a blank name is a name, so a
//   list holds at most one blank entry. Lists are never emptied while the library is loaded.
// - The lists are shared by every thread under one lock each. The picked name is kept per thread, so two
//   forms that pick at the same time on two threads never take each other's answer.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/record.h"

namespace kesm2 {

class NameList {
 public:
  // Adds the name (trailing blanks removed) when absent; true when it was added.
  bool add(std::string_view name);
  std::vector<std::string> names() const;
  std::size_t size() const;
  // Empties the list (tests only: the library never does).
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> names_;  // sorted, unique
};

NameList& InspectorQueue();
NameList& UserNameQueue();
NameList& ContactQueue();

// The name chosen in this thread's last pick window; blank when none.
rt::Str<50>& PickedName();

// A user's name as the lists hold it: the first name without trailing blanks, one blank, the last name.
// Blank when the user has no row in USERFILE.
std::string UserDisplayName(std::string_view userID);

// The fills of the two browses: the punch-list browse adds PDP:LoggedBy and PDP:InspectedBy of every item,
// the call browse PDC:Name and PDC:LoggedBy of every call; both add every user's name. A read error is
// reported (message) and ends the fill with what was read.
void FillPunchPickLists();
void FillCallPickLists();

// The pick windows: "Inspector Lookup", "Logged by Lookup", "Contact Lookup". PickedName is blanked first;
// Select (or a double click) on a row sets it and closes; Cancel leaves it blank.
void BrowseInspectorQ();
void BrowseUserQ();
void BrowseContactQ();

// Picks a name through a pick window into a text field: the field is changed only when a name came back.
// Answers whether it was.
bool PickName(void (*pickWindow)(), const rt::FieldRef& field);

}  // namespace kesm2
