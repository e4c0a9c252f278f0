// Internal to the file and relation managers: what a write does about the rows a form of this thread
// writes before its record is saved (records_in_forms.h).
#pragma once
#include <cstddef>
#include <vector>

#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/files/references.h"
#include "platform/runtime/store/stations.h"

namespace abc {

namespace detail {
// How many forms this thread holds open (records_in_forms.cpp): a plain number, asked at every write.
extern constinit thread_local std::size_t formsOpenCount;
}  // namespace detail

struct FormRows {
  // Whether a form of this thread is open: most writes are made with none, and ask nothing more.
  static bool AnyOpen() { return detail::formsOpenCount != 0; }
  // Before a row is added: a row naming the record a form of this thread holds, by a reference by which
  // rows are owned, as the form holds it now, goes under the form's own values for such rows.
  // False, with the runtime's error posted, when the form's values could not be taken.
  static bool Place(const rt::FileDecl& file, void* record);
  // Whether the record's own number, by which it owns rows, is one only a form's rows are kept under.
  static bool HoldsFormValue(const rt::FileDecl& file, const void* record);
  // The form of this thread whose unsaved record the row names by `r`, under the values the form keeps
  // such rows under (nullptr: none): the row is that form's.
  static RecordInForm* Holding(const Reference& r, const void* row);
  // The form of this thread saving its record of the file now, with something noted to carry (nullptr:
  // none).
  static RecordInForm* Saving(const rt::FileDecl& file);
  // The form of this thread that adds its record of the file at once and has not added it yet (nullptr:
  // none).
  static RecordInForm* AddingAtOnce(const rt::FileDecl& file);
  // Notes a row the form wrote (its own record when `by` is nullptr), inside the write's transaction;
  // false with the runtime's error posted when the note could not be written.
  static bool Note(RecordInForm& form, const Reference* by, const rt::FileDecl& file, rt::Position position);
  // At the form's save of its record (the record in the owner file's buffer, written in this transaction):
  // the rows it noted go to the values saved, each through its file manager, and every note is forgotten.
  // LevelBenign, or LevelNotify when a row could not follow (said by its manager when it was refused).
  static int Carry(RecordInForm& form);
  // Removes the rows noted, each still noted by its station then, in one transaction (the caller's when
  // one is active): a row with the rows it owns, unless an owned row is named as its own by a record on
  // file meanwhile (then only its note goes). Said nothing: a failure is the status.
  static rt::Status RemoveAll(std::vector<rt::NotedFormRow> rows);
  // One of them; LevelNotify with the runtime's error posted when it could not be removed.
  static int RemoveNoted(const rt::FileDecl& file, rt::Position position, bool ownedRow);
};

}  // namespace abc
