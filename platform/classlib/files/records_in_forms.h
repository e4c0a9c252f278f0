// The records the forms of this thread are adding or changing, as the file managers see them, and the
// rows a form writes before its record is saved.
//
// A form writes some rows before its record is saved: the rows the record owns (a tax code's postal codes,
// a submittal package's items), each as it is edited, and, for a window that adds its record as it opens (a
// new view's header), the record itself. Such rows are the form's alone until its record is saved:
// - A row owned by the form's record is kept under values no other record holds: the number the form's
//   record is added under when no other record can take it (an auto-number it primed), else, while the
//   record is not on file as the form holds it (being added, or its number retyped), values of the form's
//   own that no record can hold (a text beginning with kFormValueMark). A row added naming the form's
//   record as the form holds it goes under those values (a code typed that is on file already is not the
//   form's record: the rows never go into that one). So another station's add or delete of a record that
//   happens to hold the same number neither takes the rows nor deletes them.
// - Each such row, and a record written at once, is noted in the data set under the station in the
//   transaction that writes it (platform/runtime/store/stations.h), and forgotten in the transaction that
//   saves the form's record: the save carries the rows to the values it saves (a row the form removed
//   meanwhile is simply gone), each written through its file manager, which checks it as any write.
// - A form that ends without saving its record removes what it noted (Discard, at its end); a station that
//   ends without closing its forms (killed, its terminal closed, the power cut) leaves its notes, and the
//   rows are removed when the station is known to have ended: at the latest at the next open of the data
//   set (RemoveRowsOfEndedStations), or by the station itself when it is stopped by a signal it can still
//   take (RemoveRowsOfThisStation). A live station's rows are never touched.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

struct Reference;

// The first character of the values a form keeps its rows under: no record's own number may begin with it.
inline constexpr char kFormValueMark = '\x01';

class RecordInForm {
 public:
  // Whether the form writes its record when it is saved (an update form), or adds it as it opens, before
  // its user saves it (a new view's header).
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

  // Puts into `row`, a record of `rows`, the values under which the rows of that file that the form's
  // record owns are kept now (see above), so that the form lists and adds them. False when the form's
  // record owns no rows of that file; with `reserve` false, also when the form has no values of its own
  // yet (it wrote no row: there is none to list).
  bool PutOwner(const rt::FileDecl& rows, void* row, bool reserve = true);

  // Removes what the form noted and did not save: each row still noted, with the rows it owns, in one
  // transaction. The destructor does it; a failure leaves the notes, for the removal of an ended station.
  void Discard();

 private:
  friend struct FormRows;
  struct Row {
    const Reference* by;  // nullptr: the form's own record, written at once
    rt::Position position;
  };
  // The form's own values for the rows by `r` (a record of r.named holding them in its named fields), taken
  // the first time they are asked with `reserve`; nullptr when the rows by `r` go under the record's values.
  const std::vector<unsigned char>* ownValues(const Reference& r, bool reserve);
  // Whether the rows by `r` go under values of the form's own, not the record's.
  bool keepsOwnValues(const Reference& r) const;
  bool onFileAsHeld(const Reference& r) const;

  const rt::FileDecl& file_;
  std::function<const void*()> asRead_;
  Written written_;
  std::vector<Row> rows_;
  bool saving_ = false;
  struct OwnValues {
    const Reference* by;
    std::vector<unsigned char> record;
  };
  std::vector<OwnValues> ownValues_;
};

// The rows noted by stations that ended, removed: each still noted (another station may have removed it
// first), with the rows it owns, unless a record on file names it as its own meanwhile (then only its note
// goes). Called when a data set opens; a removal that cannot be made keeps its note for the next time.
rt::Status RemoveRowsOfEndedStations();
// The same for this station's rows: all its forms' unsaved rows, when the process is stopped by a signal
// and its forms cannot be closed.
rt::Status RemoveRowsOfThisStation();

}  // namespace abc
