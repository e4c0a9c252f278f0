// A row of a list edited in place (row_edit.h).
#include "platform/classlib/window/row_edit.h"

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace abc {

namespace {

rt::FieldRef fieldOf(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  if (!f) throw std::invalid_argument("an editor of " + std::string(file.label) + " names no field " + std::string(name));
  return rt::FieldRef(*f, file.buffer());
}

}  // namespace

RowEdit::RowEdit(const rt::FileDecl& file, std::vector<Editor> editors)
    : file_(file), editors_(std::move(editors)), edit_(file) {
  for (const Editor& e : editors_) fieldOf(file_, e.field);  // every editor takes a field of the record
  // The row on file, with the user's typing kept, back into the editors; the columns named by their headers.
  edit_.OnRecordOnFile([this] { RecordToEditors(); });
  edit_.SetPartNamer([this](const rt::RecordPart& part) {
    for (const Editor& e : editors_)
      if (e.field == part.field->name) return e.header;
    return std::string();
  });
}

void RowEdit::EditorsToRecord() const {
  for (const Editor& e : editors_) fieldOf(file_, e.field).copyFrom(e.variable);
}

void RowEdit::RecordToEditors() const {
  for (const Editor& e : editors_) rt::FieldRef(e.variable).copyFrom(fieldOf(file_, e.field));
}

void RowEdit::BeginInsert(std::function<void()> prime) {
  editing_ = inserting_ = true;
  prime_ = std::move(prime);
  edit_.Forget();
  rt::CLEAR(file_);
  RecordToEditors();
}

bool RowEdit::BeginChange() {
  if (!edit_.Read()) {
    ErrorsInForce().ThrowFile(rt::ErrorCode() == rt::kRecordNotFound ? MsgRecordGone : MsgFetchFailed,
                              rt::fileDisplayName(file_));
    return false;
  }
  editing_ = true;
  inserting_ = false;
  RecordToEditors();
  return true;
}

RowEdit::Saved RowEdit::Save() {
  if (!editing_) return Saved::Unchanged;
  if (inserting_) {
    rt::CLEAR(file_);
    if (prime_) prime_();
    EditorsToRecord();
    if (access(file_).Insert() != LevelBenign) return Saved::Refused;  // the file manager has said why
    edit_.Read();
    inserting_ = false;
    return Saved::Written;
  }
  // The row as read with the editors' values on it: the list may have read other rows into the buffer.
  edit_.PutBackRead();
  EditorsToRecord();
  switch (edit_.Save()) {
    case RecordEdit::Outcome::Saved:
      return Saved::Written;
    case RecordEdit::Outcome::Unchanged:
      return Saved::Unchanged;
    case RecordEdit::Outcome::Gone:
      editing_ = false;
      return Saved::Ended;
    default:
      // A refusal for what names the row put its linking fields back: the editors show them.
      if (access(file_).Refused()) RecordToEditors();
      return Saved::Refused;
  }
}

}  // namespace abc
