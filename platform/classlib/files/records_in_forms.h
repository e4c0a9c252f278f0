// The records the forms of this thread are adding or changing, as the file managers see them.
//
// A form writes the rows its record owns (a tax code's postal codes, a submittal package's items) as each
// is edited, before the record itself is saved. Such a row names its record by the values the form's record
// holds at the time, which no record on file may hold yet: a record being added, or one whose number the
// user retyped. So, at the file managers' writes:
// - a row added that names no record on file is the form's when it names the form's record as the form now
//   holds it, and that is not the record as the form read it (which another station may have deleted
//   meanwhile); any other such row is refused as one whose record another station deleted;
// - the form's save of its record carries the rows it wrote under other values to the values it saves;
// - when the form ends, the rows it wrote that name no record on file (its record was never saved) go.
#pragma once
#include <functional>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace abc {

struct Reference;

class RecordInForm {
 public:
  // The form's record lies in the file's buffer of this thread; `asRead` gives the record as the form read
  // it, current after a merge (nullptr for a record being added).
  RecordInForm(const rt::FileDecl& file, std::function<const void*()> asRead);
  ~RecordInForm();
  RecordInForm(const RecordInForm&) = delete;
  RecordInForm& operator=(const RecordInForm&) = delete;

  const rt::FileDecl& File() const { return file_; }
  const void* AsRead() const { return asRead_ ? asRead_() : nullptr; }

  // Held around the form's own save of its record: the rows it wrote go with the record saved.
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

  // A row the form wrote under values its record holds on file in none yet, by the reference it names it.
  struct Row {
    const Reference* by;
    rt::Position position;
  };
  void Note(const Reference& by, rt::Position position) { rows_.push_back({&by, position}); }
  const std::vector<Row>& Rows() const { return rows_; }
  bool IsSaving() const { return saving_; }

  // Deletes the rows noted that name no record on file (the form ended without saving its record under
  // their values); done by the destructor too.
  void RemoveUnsavedRows();

 private:
  const rt::FileDecl& file_;
  std::function<const void*()> asRead_;
  std::vector<Row> rows_;
  bool saving_ = false;
};

namespace detail {

// The form of this thread whose record the row names by `r` as the form holds it now, where that is not its
// record as read: the row is that form's (nullptr: none).
RecordInForm* formHolding(const Reference& r, const void* row);
// The form of this thread saving its record of the file now (nullptr: none).
RecordInForm* formSaving(const rt::FileDecl& file);

}  // namespace detail

}  // namespace abc
