// The delete of a row a list shows, measured against the row's record as the list read it: the lists that
// delete without a form of their own (in place, or after a question of their own) go through it, as a
// browse's form goes through RecordEdit (record_edit.h).
// - A record another station deleted since the list read it is said to be gone ("This record was deleted
//   by another station.", under "Record Was Not Updated") before anything is asked; nothing is deleted.
// - Then the list's question, when it has one: No deletes nothing and says nothing.
// - The record as the list read it is deleted, with the rows it owns (the relation manager). One another
//   station changed since the list read it, also while the question was open, is not deleted: "This
//   record was changed by another station. Those changes will now be displayed." (the list, read again,
//   shows them); one deleted meanwhile is said to be gone. A refusal of the references between files is
//   said by the file manager; any other failure as the library words it: the runtime's error text,
//   " Deleting " and the file's name ("... Deleting Notes").
// The list is read again by its caller after anything but a question answered No.
#pragma once
#include <functional>

#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

enum class RowDelete {
  Deleted,
  Cancelled,  // the question answered No (or no record shown): nothing said
  Refused,    // nothing deleted, and why was said
};

// `shown`: the row's record as the list read it (rt::recordAsRead of the row's key position, or of the file
// when the row was filled); `ask`: the list's question, true to delete (none: deleted in place).
RowDelete DeleteRowAsShown(const rt::FileDecl& file, const rt::RecordAsRead& shown,
                           const std::function<bool()>& ask = {});

}  // namespace abc
