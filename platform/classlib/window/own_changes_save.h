// A record written back where nobody can be shown the record on file and asked again: the settings row a
// window keeps as it closes, a value a run worked out put into the row it read, a user's settings row. It
// is RecordEdit's save (record_edit.h) for the moments that have no next OK, and the one save-again loop of
// them all:
// - the writer puts its own changes on the record as read, in the buffer; a buffer that then holds that
//   record writes nothing (its revision stays);
// - else the buffer is written over the record as read;
// - when another station changed that record since, the writer puts its own changes on the record as it
//   now stands on file, and that is written (a few rounds, another station saving again meanwhile);
// - a record another station deleted since writes nothing; any other failure is left to the caller to say
//   in its own words, the runtime's error posted.
#pragma once
#include <functional>

#include "platform/classlib/window/record_edit.h"
#include "platform/runtime/core/own_changes.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

// The loop above. `putOwnChanges(onFile)` puts the writer's own changes on the record `onFile` (first the
// record as read, then as another station left it), in the file's buffer. `read` becomes the record as
// written (or as on file when nothing was written). Saved, Unchanged, Gone (nothing said) or Failed.
RecordEdit::Outcome SaveOntoRecordOnFile(const rt::FileDecl& file, rt::RecordAsRead& read,
                                         const std::function<void(const rt::RecordAsRead& onFile)>& putOwnChanges);

// The buffer's own changes of the record as read, field by field, saved through that loop: where another
// station changed the record, its changes of every other part stay, and a part both changed takes the
// buffer's value (the later save of the same choice). A record deleted meanwhile is said ("This record was
// deleted by another station.", caption "Record Was Not Updated").
RecordEdit::Outcome SaveOwnChanges(const rt::FileDecl& file, rt::RecordAsRead& read, rt::FlagFields flags = {});

}  // namespace abc
