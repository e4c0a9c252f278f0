// What follows a row that goes with the record owning it (the relation managers' delete of a record with
// the rows it owns, references.h: a view's logo with the view, whoever deletes it: its library, the copy or
// import that replaces it, the removal of a form's unsaved record). A row may keep something outside the
// data set (an IMAGES row's document lies in the document archive): the layer that knows where registers,
// for the row's file, what becomes of it. The file managers call nothing of that layer; they say which row
// went, and what was registered is done once the transaction that deleted it has been committed
// (platform/runtime/store/after_commit.h), with the row as it was deleted; never when it is rolled back.
#pragma once
#include <functional>

#include "platform/runtime/store/filedecl.h"

namespace abc {

// What becomes of a row of `file` removed with its owner, given the row as it was deleted: for all threads,
// registered before any data set opens. A later registration for the file replaces the earlier one, which
// it answers (empty: none), so that it may pass the row on to it; an empty one takes it away.
std::function<void(const void* row)> whenRemovedWithOwner(const rt::FileDecl& file,
                                                          std::function<void(const void* row)> follow);
// Whether something is registered for the file.
bool followsRemovalWithOwner(const rt::FileDecl& file);

namespace detail {
// Called by the relation managers inside the deleting transaction, once `row` (a record of `file`, the
// file's buffer as it was deleted) has been deleted with its owner.
void removedWithOwner(const rt::FileDecl& file, const void* row);
}  // namespace detail

}  // namespace abc
