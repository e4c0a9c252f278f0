// The save of a record a window showed (record_edit.h).
#include "platform/classlib/window/record_edit.h"

#include <cstring>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_refusal.h"
#include "platform/classlib/window/globals.h"
#include "platform/runtime/store/errors.h"

namespace abc {

namespace {

// The file's manager, saying what befalls the file through its error object, else the one in force.
FileManager& managerOf(const rt::FileDecl& file) {
  FileManager& fm = access(file);
  if (!fm.Errors()) fm.SetErrors(&ErrorsInForce());
  return fm;
}

// Whether the record's bytes hold the same values of the key as the buffer.
bool sameKeyValues(const rt::Key& key, const std::vector<unsigned char>& record, const void* buffer) {
  for (const rt::KeyComponent& k : key.decl().components) {
    const rt::FieldInfo& f = key.file->field(k.field);
    const std::size_t size = f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1);
    if (std::memcmp(record.data() + f.offset, static_cast<const unsigned char*>(buffer) + f.offset, size) != 0) return false;
  }
  return true;
}

}  // namespace

bool RecordEdit::Read() {
  const std::size_t size = file_.layout.size();
  opened_.assign(buffer(), buffer() + size);
  if (access(file_).UseFile() != LevelBenign) return false;
  read_ = rt::recordAsRead(file_);
  const rt::Key primary = file_.primaryKey();
  const bool heldInBuffer = read_.valid() && (!primary.valid() || sameKeyValues(primary, read_.bytes(), buffer()));
  if (heldInBuffer) {
    rt::clearError();
    return true;
  }
  read_ = {};
  if (!primary.valid()) {
    rt::postError(rt::kRecordNotAvailable);
    return false;
  }
  // Read into the buffer and kept as read; the buffer then goes back to what the caller left in it.
  rt::GET(primary);
  if (rt::ErrorCode() == 0) read_ = rt::recordAsRead(file_);
  const int code = rt::ErrorCode();
  std::memcpy(buffer(), opened_.data(), size);
  if (code) rt::postError(code);
  return read_.valid();
}

void RecordEdit::Opened() { opened_.assign(buffer(), buffer() + file_.layout.size()); }

bool RecordEdit::Changed() const {
  return !read_.valid() || std::memcmp(buffer(), read_.bytes().data(), file_.layout.size()) != 0;
}

void RecordEdit::PutBackRead() const {
  if (read_.valid()) std::memcpy(buffer(), read_.bytes().data(), file_.layout.size());
}

RecordEdit::Outcome RecordEdit::Save() {
  FileManager& fm = managerOf(file_);
  if (read_.valid() && !Changed()) return Outcome::Unchanged;
  if (fm.UseFile() != LevelBenign) return Outcome::Failed;
  // Written over the record as the window read it: the store refuses it when another station changed
  // or deleted that record since.
  if (read_.valid()) rt::makeCurrent(file_, read_);
  if (fm.UpdateUnlessChanged() == LevelBenign) {
    read_ = rt::recordAsRead(file_);
    Opened();
    return Outcome::Saved;
  }
  switch (rt::ErrorCode()) {
    case rt::kRecordChanged:
      return takeRecordOnFile(true);
    case rt::kRecordNotFound:
      return Outcome::Gone;  // the file manager has said so
    default:
      return Outcome::Failed;
  }
}

RecordEdit::Outcome RecordEdit::Delete(bool ask) {
  FileManager& fm = managerOf(file_);
  if (fm.UseFile() != LevelBenign) return Outcome::Failed;
  if (read_.valid()) rt::makeCurrent(file_, read_);
  const int level = relate(file_).Delete(ask);
  if (level == LevelCancel) return Outcome::Cancelled;
  if (level == LevelBenign) {
    read_ = {};
    return Outcome::Saved;
  }
  switch (rt::ErrorCode()) {
    case rt::kRecordChanged:
      // The relation manager has said that the changes will be displayed.
      return takeRecordOnFile(false);
    case rt::kRecordNotFound:
      return Outcome::Gone;
    default:
      return Outcome::Failed;
  }
}

RecordEdit::Outcome RecordEdit::takeRecordOnFile(bool keepOwn) {
  const std::size_t size = file_.layout.size();
  std::vector<unsigned char> edited(buffer(), buffer() + size);
  rt::GET(file_, read_.position());
  if (const int code = rt::ErrorCode()) {
    std::memcpy(buffer(), edited.data(), size);
    managerOf(file_).Errors()->ThrowFile(code == rt::kRecordNotFound ? MsgRecordGone : MsgFetchFailed, rt::fileDisplayName(file_));
    return code == rt::kRecordNotFound ? Outcome::Gone : Outcome::Failed;
  }
  const rt::RecordAsRead onFile = rt::recordAsRead(file_);
  std::vector<rt::RecordPart> both;
  if (keepOwn) {
    both = rt::keepOwnChanges(file_.layout, flags_, edited.data(), read_.bytes().data(), opened_.data(), onFile.bytes().data());
    std::memcpy(buffer(), edited.data(), size);
  }
  read_ = onFile;
  opened_ = onFile.bytes();
  if (show_) show_();
  if (keepOwn) sayRecordChangedAndShown(partCaptions(both, buffer(), name_));
  return Outcome::Refused;
}

}  // namespace abc
