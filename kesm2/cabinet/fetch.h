// Reading one record of the cabinet's files by a key, on this thread.
#pragma once
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

// GETs the record by `key` after `fill` put the key values into the cleared buffer; opens the file for
// the read when this thread has not. Answers whether the record was found.
template <class Fill>
bool fetch(const rt::FileDecl& file, const rt::Key& key, Fill fill) {
  const rt::OpenFiles open{&file};
  rt::CLEAR(file);
  fill();
  rt::GET(key);
  return rt::ErrorCode() == 0;
}

// The same, answering the record as read (not valid when it was not found), taken while the file is open.
template <class Fill>
rt::RecordAsRead fetchAsRead(const rt::FileDecl& file, const rt::Key& key, Fill fill) {
  const rt::OpenFiles open{&file};
  rt::CLEAR(file);
  fill();
  rt::GET(key);
  return rt::ErrorCode() == 0 ? rt::recordAsRead(file) : rt::RecordAsRead();
}

}  // namespace kesm2::cabinet
