// A record a window shows to be changed and saves later: a form's record, a row edited in its list, an
// attachment's row. What the window read is kept (the record as read, rt::RecordAsRead) and what it
// showed as it opened, so that its save writes the buffer only over the record it read, whatever else its
// thread reads meanwhile, and never over what another station saved in between:
// - a save of a record nobody changed writes nothing (its revision stays);
// - a save over a record another station changed since writes nothing: the record on file is taken into
//   the buffer with the user's own changes kept on it (own_changes.h), the window is asked to work out
//   again what it shows from the record and to show it, and the refusal is said in the standard warning's
//   words, naming the parts both changed (record_refusal.h); the record on file is the one read from then
//   on, so the next save writes both;
// - a save or a delete of a record another station deleted says so ("This record was deleted by another
//   station.", caption "Record Was Not Updated") and writes nothing;
// - a delete of a record another station changed since deletes nothing: the record on file is taken and
//   shown, and the refusal says the changes will be displayed.
// Every window that saves a record it showed passes here; the store's PUT and DELETE, made current on the
// record as read, are what refuse.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/own_changes.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

// How a window names a part of its record that no control of it is bound to ("" leaves it unnamed).
using PartNamer = std::function<std::string(const rt::RecordPart&)>;

class RecordEdit {
 public:
  enum class Outcome {
    Saved,      // written (or deleted)
    Unchanged,  // nothing to write
    Refused,    // changed by another station meanwhile: nothing written, the record on file shown
    Gone,       // deleted by another station meanwhile: nothing written, said
    Cancelled,  // a delete the user did not confirm
    Failed,     // the file manager has said why
  };

  // `flags`: fields whose bits are parts each (a byte of flags shown by a check box a bit).
  explicit RecordEdit(const rt::FileDecl& file, rt::FlagFields flags = {}) : file_(file), flags_(flags) {}

  // The window works out again from the buffer what it shows beside the record (names and rates looked
  // up, totals, lists read beside it) and shows it: called once the record on file is in the buffer.
  void OnRecordOnFile(std::function<void()> show) { show_ = std::move(show); }
  // Names the parts that no control of the open windows is bound to (an in-place row's columns).
  void SetPartNamer(PartNamer name) { name_ = std::move(name); }

  // The buffer holds the record to be edited: the file's current record as read when the buffer holds it
  // (its primary key's values are the buffer's), so that a change another station made since the caller
  // read it is refused and merged as any other; else the record read again by the buffer's primary key
  // (the caller read it and let the file go), the buffer kept as the caller left it. False (the runtime's
  // error posted) when it is not on file.
  bool Read();
  // The buffer as the window now shows it is the record as it opened: values the window filled in are not
  // the user's.
  void Opened();
  void Forget() { read_ = {}; }
  bool Reading() const { return read_.valid(); }
  const rt::RecordAsRead& AsRead() const { return read_; }
  // Whether the buffer differs from the record as read.
  bool Changed() const;
  // The record as read put back into the buffer (a row edited through variables of its own).
  void PutBackRead() const;

  // Writes the buffer over the record as read (see above).
  Outcome Save();
  // Deletes the record as read with its dependent rows (RelationManager::Delete), asking first when `ask`.
  Outcome Delete(bool ask);

 private:
  // After a refused save: the record on file into the buffer with the user's own changes kept; the parts
  // changed both ways. Gone or Failed when the record on file cannot be read.
  Outcome takeRecordOnFile(bool keepOwn);
  unsigned char* buffer() const { return static_cast<unsigned char*>(file_.buffer()); }

  const rt::FileDecl& file_;
  rt::FlagFields flags_;
  rt::RecordAsRead read_;
  std::vector<unsigned char> opened_;
  std::function<void()> show_;
  PartNamer name_;
};

}  // namespace abc
