// The delete of a row a list shows (row_delete.h).
#include "platform/classlib/window/row_delete.h"

#include <cassert>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace abc {

RowDelete DeleteRowAsShown(const rt::FileDecl& file, const rt::RecordAsRead& shown, const std::function<bool()>& ask) {
  assert(shown.valid() && "a list row keeps the record it shows");
  if (!shown.valid()) return RowDelete::Cancelled;
  FileManager& fm = access(file);
  const std::string name = rt::fileDisplayName(file);
  if (fm.UseFile() != LevelBenign) {
    rt::message(rt::fileErrorMessage("Deleting", file));
    return RowDelete::Refused;
  }
  // Gone since the list read it: said before any question. (The read leaves the buffer as the record is
  // now; the delete below acts on the record as read.)
  rt::GET(file, shown.position());
  if (const int code = rt::ErrorCode()) {
    ErrorsInForce().ThrowFile(code == rt::kRecordNotFound ? MsgRecordGone : MsgFetchFailed, name);
    return RowDelete::Refused;
  }
  if (ask && !ask()) return RowDelete::Cancelled;
  rt::makeCurrent(file, shown);
  if (relate(file).TryDelete() == LevelBenign) return RowDelete::Deleted;
  const int code = rt::ErrorCode();
  if (code == rt::kRecordChanged || code == rt::kRecordNotFound)
    ErrorsInForce().ThrowFile(code == rt::kRecordChanged ? MsgRecordChanged : MsgRecordGone, name);
  else if (!fm.Refused())
    rt::message(rt::fileErrorMessage("Deleting", file));
  return RowDelete::Refused;
}

}  // namespace abc
