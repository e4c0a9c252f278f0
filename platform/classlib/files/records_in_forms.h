// The records the forms of this thread are adding or changing, and the rows a form writes before its record
// is saved. The file managers ask about them through their hooks (form_row_hooks.h), which this layer
// installs; it calls the managers, never the other way round.
//
// A form writes some rows before its record is saved: the rows the record owns (a tax code's postal codes,
// a submittal package's items), each as it is edited, and, for a window that adds its record as it opens (a
// new view's header), the record itself. Such rows are the form's alone until its record is saved:
// - A row owned by the form's record is kept under values no other record holds: the number the form's
//   record is added under when no other record can take it (an auto-number it primed), else, while the
//   record is not on file as the form holds it (being added, or its number retyped), values of the form's
//   own that no record can hold (form_values.h). A row added naming the form's record as the form holds it
//   goes under those values (a code typed that is on file already is not the form's record: the rows never
//   go into that one). So another station's add or delete of a record that happens to hold the same number
//   neither takes the rows nor deletes them, and no list of the record's rows shows them.
// - A record added at once is put on file with its held field (form_values.h) marked: no list or lookup of
//   another station takes it for a saved record until its save writes the field's own value.
// - Each such row is noted in the data set under the station (platform/runtime/store/stations.h) in the
//   transaction that writes it, and forgotten in the transaction that saves the form's record: the save
//   carries the rows to the values it saves, each written through its file manager, which checks it as any
//   write. The form knows which of its rows its user removed; one that went by another hand (a station of an
//   earlier version, a removal by another station) refuses the save in the class library's words for a
//   record deleted by another station, naming what went, and nothing is written; the form then shows its
//   rows as they are, and its next save carries those.
// - A form that ends without saving its record removes what it noted (Discard, at its end); a station that
//   ends without closing its forms leaves its notes, and the rows are removed when the station is known to
//   have ended: at the latest at the next open of the data set (RemoveRowsOfEndedStations), or by the
//   station itself when it is stopped by a signal it can still take (RemoveRowsOfThisStation). A live
//   station's rows are never touched, and nothing removed was saved by another station meanwhile.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

struct Reference;
class FormRowsKeeper;

class RecordInForm {
 public:
  // Whether the form writes its record when it is saved (an update form), or adds it as it opens, before
  // its user saves it (a new view's header: AddAtOnce).
  enum class Written { AtSave, AtOnce };

  // The form's record lies in the file's buffer of this thread; `asRead` gives the record as the form read
  // it, current after a merge (nullptr for a record being added).
  RecordInForm(const rt::FileDecl& file, std::function<const void*()> asRead, Written written = Written::AtSave);
  // Discards what the form wrote for a record it never saved.
  ~RecordInForm();
  RecordInForm(const RecordInForm&) = delete;
  RecordInForm& operator=(const RecordInForm&) = delete;

  const rt::FileDecl& File() const { return file_; }
  const void* AsRead() const { return asRead_ ? asRead_() : nullptr; }

  // Held around the form's own save of its record: the rows it wrote go with the record saved, and the
  // record written at once is the user's from then on.
  class Saving {
   public:
    explicit Saving(RecordInForm* form) : form_(form) {
      if (form_) form_->saving_ = true;
    }
    ~Saving() {
      if (form_) form_->saving_ = false;
    }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

   private:
    RecordInForm* form_;
  };

  // A form written at once: adds the record in the file's buffer through its file manager, held (its held
  // field marked on file, the buffer left as it was), and notes it as the form's own. A failure as
  // WriteStatus words it ("Inserting").
  rt::Status AddAtOnce();

  // Puts into `row`, a record of `rows`, the values under which the rows of that file that the form's record
  // owns are kept now, for a row its user adds: the form's own values are taken the first time they are
  // needed. False when the record owns no rows of that file, or the values could not be taken (the runtime's
  // error posted).
  bool PutOwnerOfNewRow(const rt::FileDecl& rows, void* row);
  // The same, for listing the rows the form holds: false also while it holds none under values of its own.
  bool PutOwnerOfRowsHeld(const rt::FileDecl& rows, void* row);

  // Removes what the form noted and did not save: each row still noted, with the rows it owns, in one
  // transaction. The destructor does it; a failure leaves the notes, for the removal of an ended station.
  void Discard();

 private:
  friend class FormRowsKeeper;
  friend bool HeldByFormOfThisThread(const rt::FileDecl& file, rt::Position at);
  struct Row {
    const Reference* by;  // nullptr: the form's own record, written at once
    rt::Position position;
    std::string name;  // how a refusal names it ("90210"), as written
    bool removedByUser = false;  // deleted through a file manager of this thread
    bool goneSaid = false;       // went by another hand, and a refused save said so
  };
  struct OwnValues {
    const Reference* by;
    std::vector<unsigned char> record;
  };
  // The form's own values for the rows by `r` (a record of r.named holding them in its named fields), taken
  // the first time they are asked for a new row; nullptr when the rows by `r` go under the record's values,
  // or none are taken yet and `take` is false.
  const std::vector<unsigned char>* ownValues(const Reference& r, bool take);
  bool putOwner(const rt::FileDecl& rows, void* row, bool take);
  // Whether the rows by `r` go under values of the form's own, not the record's.
  bool keepsOwnValues(const Reference& r) const;
  bool onFileAsHeld(const Reference& r) const;
  // Whether a row of `r` lies under the values the form keeps such rows under now.
  bool underOwnValues(const Reference& r, const void* row) const;

  const rt::FileDecl& file_;
  std::function<const void*()> asRead_;
  Written written_;
  std::vector<Row> rows_;
  bool saving_ = false;
  std::vector<OwnValues> ownValues_;
};

// Whether rows of the file may be held by a form: its records are owned by others', or forms add them at once.
// The lists of such a file ask HeldByAnotherForm of every row they read.
bool RowsMayBeHeld(const rt::FileDecl& file);
// Whether the record read (at `at`) is held by a form of another thread or station: a row under a form's own
// values, or a record added at once and not saved yet. No list shows it.
bool HeldByAnotherForm(const rt::FileDecl& file, const void* record, rt::Position at);

// Whether the record at `at` is the unsaved record a form of this thread added at once (a lookup of it by
// this thread shows it as the form holds it: UnmarkHeldRecord).
bool HeldByFormOfThisThread(const rt::FileDecl& file, rt::Position at);

// The rows noted by stations that ended, removed: each still noted (another station may have removed it
// first), with the rows it owns, unless a record on file names it as its own meanwhile, or (a record added
// at once) it was saved meanwhile: then only its note goes. Called when a data set opens; a removal that
// cannot be made keeps its note for the next time.
rt::Status RemoveRowsOfEndedStations();
// The same for this station's rows: all its forms' unsaved rows, when the process is stopped by a signal
// and its forms cannot be closed.
rt::Status RemoveRowsOfThisStation();

}  // namespace abc
