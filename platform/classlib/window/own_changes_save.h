// A record written back where nobody can be shown the record on file and asked again: the settings row a
// window keeps as it closes, a value a run worked out put into the row it read. It is RecordEdit's save
// (record_edit.h) for the moments that have no next OK:
// - a buffer that holds the record as read writes nothing (its revision stays);
// - the buffer's changes of the record as read are written over the record as read;
// - when another station changed that record since, the same changes are put on the record as it now
//   stands on file (own_changes.h) and written there: the other station's changes of every other part
//   stay, and a part both changed takes the buffer's value (the later save of the same choice);
// - a record another station deleted since is said ("This record was deleted by another station.", caption
//   "Record Was Not Updated") and nothing is written; any other failure is left to the caller to say in
//   its own words, the runtime's error posted.
#pragma once
#include "platform/classlib/window/record_edit.h"
#include "platform/runtime/core/own_changes.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

// Writes the file's buffer over `read` as above; `read` becomes the record as written (or as on file when
// nothing was written). Saved, Unchanged, Gone or Failed.
RecordEdit::Outcome SaveOwnChanges(const rt::FileDecl& file, rt::RecordAsRead& read, rt::FlagFields flags = {});

}  // namespace abc
