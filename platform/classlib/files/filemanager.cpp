// File and relation managers and the per-thread access to them; the writes keep the references between
// files (references.h).
#include "platform/classlib/files/filemanager.h"

#include <cassert>
#include <map>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/classlib/files/form_row_hooks.h"
#include "platform/classlib/files/form_values.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/classlib/files/removed_with_owner.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/held_values.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/store.h"

namespace abc {

namespace {

std::mutex confirmMutex;
std::function<bool(const std::string&)> confirmDelete;

struct ThreadManagers {
  std::map<const rt::FileDecl*, std::unique_ptr<FileManager>> files;
  std::map<const rt::FileDecl*, std::unique_ptr<RelationManager>> relations;
};
ThreadManagers& managers() {
  thread_local ThreadManagers m;
  return m;
}

const rt::FileDecl& declOf(std::string_view label) {
  const rt::FileDecl* f = rt::storeFile(label);
  if (!f) throw std::invalid_argument("no data file " + std::string(label) + " in the open data set");
  return *f;
}

// The record at the file's current position read again into `record`, when the store keeps none as read
// (after a roll-back); false when none is current.
bool recordReadAgain(const rt::FileDecl& file, std::vector<unsigned char>& record) {
  record.resize(file.layout.size());
  const rt::Position at = rt::POSITION(file);
  if (at != 0 && rt::readRecordAt(file, at, record.data())) return true;
  rt::clearError();
  return false;
}

// The positions of the rows naming the record `named` by `owned` (a reference by which rows are owned), in
// the key they are found by; false (the runtime's error posted) when a read failed.
bool rowsNaming(const Reference& owned, const void* named, std::vector<rt::Position>& rows) {
  const rt::FileDecl& child = *owned.naming;
  if (access(child).UseFile() != LevelBenign) return false;
  // The rows are those holding the record's values (and the rows' texts) in the leading fields of the key.
  rt::CLEAR(child);
  detail::setNamingValues(owned, named, child.buffer());
  rt::Scan scan(owned.namingKey, owned.namingKeyHeld);
  while (scan.next())
    if (detail::namesRecord(owned, child.buffer(), named)) rows.push_back(rt::POSITION(child));
  return !scan.failed();
}

// Deletes the rows the record in the parent's buffer owns, deepest first, each refused while another
// record names it; LevelBenign, LevelNotify with the runtime error posted, or the refusal to say. What a
// row keeps outside the data set follows it once the delete is committed (removed_with_owner.h).
int deleteOwnedRows(const rt::FileDecl& parent, detail::CheckOutcome& refusal) {
  for (const Reference* ownedBy : detail::ownedRows(parent)) {
    const rt::FileDecl& child = *ownedBy->naming;
    std::vector<rt::Position> rows;
    if (!rowsNaming(*ownedBy, parent.buffer(), rows)) return LevelNotify;
    for (rt::Position at : rows) {
      rt::GET(child, at);
      if (rt::ErrorCode()) return LevelNotify;
      refusal = detail::deleteRefusal(child, child.buffer(), false);
      if (!refusal.allowed()) return LevelNotify;
      if (deleteOwnedRows(child, refusal) != LevelBenign) return LevelNotify;
      rt::DELETE(child);
      if (rt::ErrorCode()) return LevelNotify;
      detail::removedWithOwner(child, child.buffer());
    }
  }
  return LevelBenign;
}

// The rows the record owns go with it to the values written (the record in the owner's buffer): those that
// named it as read (`asRead`, by the references `carried`), and those its form wrote before saving it. Each
// is written through its file manager, which keeps what names the row. A failure (its error posted), a
// refusal said by a row's manager, or the form's own refusal (Status::kRefused, said as `refusal` says).
rt::Status carryOwnedRows(const rt::FileDecl& owner, const detail::WriteChecks& checks, const void* asRead,
                          FormSaveRefusal& refusal) {
  for (const Reference* r : checks.carried) {
    std::vector<rt::Position> naming;
    if (!rowsNaming(*r, asRead, naming)) return rt::fileFailure("Reading", *r->naming);
    const rt::FileDecl& child = *r->naming;
    for (rt::Position at : naming) {
      rt::GET(child, at);
      if (rt::ErrorCode()) return rt::fileFailure("Reading", child);
      detail::setNamingValues(*r, owner.buffer(), child.buffer());
      FileManager& rows = access(child);
      if (const rt::Status carried = WriteStatus(rows, rows.TryUpdate(), "Saving"); !carried.ok()) return carried;
    }
  }
  if (checks.form) {
    FormRowHooks* hooks = formRowHooks();
    assert(hooks && "a form saving its record has the hooks of its thread");
    return hooks->Saved(*checks.form, refusal);
  }
  return rt::Status::success();
}

// Tells the forms of this thread that the record at `at` was deleted by their user's hand.
void removedByUser(const rt::FileDecl& file, rt::Position at) {
  if (FormRowHooks* hooks = formRowHooks(); hooks && at != 0) hooks->Removed(file, at);
}

// Ends a transaction of the caller's own (`own`) after work that came to `level`: committed when it
// succeeded, else rolled back with the failure's own error kept posted, with its cause. The level, or
// LevelNotify when the commit failed.
int endTransaction(bool own, int level) {
  if (!own) return level;
  const int code = rt::ErrorCode();
  const int systemCode = rt::FileErrorCode();
  const std::string systemText = rt::FileError();
  if (level == LevelBenign) {
    rt::COMMIT();
    return rt::ErrorCode() ? LevelNotify : LevelBenign;
  }
  rt::ROLLBACK();
  if (code == rt::kFileSystemError) rt::postFileSystemError(systemCode, systemText);
  else rt::postError(code);
  return level;
}

}  // namespace

}  // namespace abc

namespace abc {

int FileManager::fail(int messageId, std::string_view text) {
  if (errors_) {
    errors_->SetFile(rt::fileDisplayName(file_));
    errors_->ThrowMessage(messageId, text);
  }
  return LevelNotify;
}

int FileManager::Open() {
  // A file closed underneath the manager (by the runtime's own CLOSE) is opened again, whatever the count.
  if (opens_ == 0 || !rt::isOpen(file_)) {
    rt::OPEN(file_);
    if (rt::ErrorCode() == rt::kFileNotFound && !rt::isLineFile(file_)) {
      // As a file declared with CREATE: made when missing, empty, so that nothing names or is named yet.
      const rt::RawWrites raw = rawWrites();
      rt::CREATE(file_);
      if (rt::ErrorCode() == 0) rt::OPEN(file_);
    }
    if (rt::ErrorCode() && rt::ErrorCode() != rt::kFileAlreadyOpen) return fail(MsgOpenFailed);
  }
  ++opens_;
  rt::clearError();
  return LevelBenign;
}

int FileManager::Close() {
  if (opens_ > 0 && --opens_ == 0) rt::CLOSE(file_);
  return LevelBenign;
}

int FileManager::UseFile() { return opens_ > 0 && rt::isOpen(file_) ? LevelBenign : (opens_ = 0, Open()); }

int FileManager::TryFetch(const rt::Key& key) {
  if (key.file != &file_) throw std::invalid_argument("a key of another file fetched through " + std::string(file_.label));
  if (UseFile() != LevelBenign) return LevelNotify;
  rt::GET(key);
  return rt::ErrorCode() ? LevelNotify : LevelBenign;
}

int FileManager::Fetch(const rt::Key& key) {
  int level = TryFetch(key);
  if (level != LevelBenign && rt::ErrorCode() != rt::kRecordNotFound) return fail(MsgFetchFailed);
  return level;
}

int FileManager::Next() {
  if (UseFile() != LevelBenign) return LevelNotify;
  rt::NEXT(file_);
  if (rt::ErrorCode() == 0) return LevelBenign;
  if (rt::ErrorCode() != rt::kRecordNotAvailable) fail(MsgFetchFailed);
  return LevelNotify;
}

int FileManager::TryPrimeAutoInc() {
  if (UseFile() != LevelBenign) return LevelNotify;
  rt::AUTOINC(file_);
  if (rt::ErrorCode()) return LevelNotify;
  primed_ = true;
  return LevelBenign;
}

int FileManager::PrimeAutoInc() { return TryPrimeAutoInc() == LevelBenign ? LevelBenign : fail(MsgAutoIncFailed); }

void FileManager::CancelAutoInc() { primed_ = false; }

int FileManager::TryInsert() {
  refused_ = false;
  if (UseFile() != LevelBenign) return LevelNotify;
  const rt::RawWrites raw = rawWrites();
  if (!autoNumberSought_) {
    autoNumbered_ = file_.autoNumber.empty() ? nullptr : file_.layout.find(file_.autoNumber);
    autoNumberSought_ = true;
  }
  if (!primed_ && autoNumbered_ && rt::FieldRef(*autoNumbered_, file_.buffer()).number().isZero()) {
    rt::AUTOINC(file_);
    if (rt::ErrorCode()) return LevelNotify;
  }
  void* record = file_.buffer();
  detail::makeFields(file_, record);
  detail::WriteChecks checks;
  RecordInForm* atOnce = nullptr;
  if (referenced()) {
    // A row of a record a form holds and has not saved goes under the form's values for such rows.
    FormRowHooks* hooks = formRowHooks();
    if (hooks && !hooks->BeforeAdd(file_, record).ok()) return LevelNotify;
    if (ownsRows_ && refuseFormValue()) return LevelNotify;
    checks = detail::writeChecks(file_, record, nullptr);
    if (hooks) atOnce = hooks->AddingAtOnce(file_);
  }
  if (checkedWrite(checks, nullptr, [this] { rt::ADD(file_); }, atOnce) != LevelBenign) return LevelNotify;
  primed_ = false;
  return LevelBenign;
}

int FileManager::Insert() {
  if (TryInsert() == LevelBenign) return LevelBenign;
  if (refused_) return LevelNotify;
  if (rt::ErrorCode() != rt::kDuplicateKey) return fail(MsgAddFailed);
  // A clash with a row another station's form holds says so: no list of this station shows that row.
  const std::string held = HeldDuplicateLine(file_, file_.buffer());
  rt::postError(rt::kDuplicateKey);
  return held.empty() ? fail(MsgDuplicateKey) : fail(MsgDuplicateHeld, held);
}

int FileManager::TryUpdate() {
  refused_ = false;
  if (UseFile() != LevelBenign) return LevelNotify;
  const rt::RawWrites raw = rawWrites();
  detail::makeFields(file_, file_.buffer());
  // What changed is measured against the record as read: where the store keeps it, else read again; with
  // none current the store refuses the PUT.
  const unsigned char* asRead = nullptr;
  std::vector<unsigned char> kept;
  if (referenced()) {
    const std::span<const unsigned char> inStore = rt::bytesAsRead(file_);
    if (!inStore.empty()) asRead = inStore.data();
    else if (recordReadAgain(file_, kept)) asRead = kept.data();
  }
  if (asRead && ownsRows_ && refuseFormValue()) return LevelNotify;
  const detail::WriteChecks checks = asRead ? detail::writeChecks(file_, file_.buffer(), asRead) : detail::WriteChecks{};
  // The store's bytes change with the write. A checked write that reads the record as read after writing
  // (first in a transaction of its own; carrying the rows the record owns) takes a copy of them; inside the
  // caller's transaction the checks, and a refusal's putting back, come before the write.
  if (asRead && kept.empty() && !checks.none() && (!rt::inTransaction() || !checks.carried.empty() || checks.form)) {
    kept.assign(asRead, asRead + file_.layout.size());
    asRead = kept.data();
  }
  return checkedWrite(checks, asRead, [this] { rt::PUT(file_); });
}

int FileManager::Update() {
  if (TryUpdate() == LevelBenign) return LevelBenign;
  if (refused_) return LevelNotify;
  return updateFailed();
}

int FileManager::UpdateUnlessChanged() {
  if (TryUpdate() == LevelBenign) return LevelBenign;
  if (refused_) return LevelNotify;
  return rt::ErrorCode() == rt::kRecordChanged ? LevelNotify : updateFailed();
}

int FileManager::updateFailed() {
  int code = rt::ErrorCode();
  return fail(code == rt::kDuplicateKey    ? MsgDuplicateKey
              : code == rt::kRecordChanged ? MsgRecordChanged
              : code == rt::kRecordNotFound ? MsgRecordGone
                                             : MsgPutFailed);
}

int FileManager::TryDelete() {
  refused_ = false;
  if (UseFile() != LevelBenign) return LevelNotify;
  const rt::RawWrites raw = rawWrites();
  const rt::Position at = rt::POSITION(file_);
  if (!detail::deleteChecked(file_)) {
    rt::DELETE(file_);
    if (rt::ErrorCode()) return LevelNotify;
    removedByUser(file_, at);
    return LevelBenign;
  }
  const bool own = !rt::inTransaction();
  if (own) {
    rt::beginWriteTransaction({&file_});
    if (rt::ErrorCode()) return LevelNotify;
  }
  // As a checked write: the delete first in a transaction of its own, the checks first in the caller's.
  detail::CheckOutcome out;
  rt::RecordAsRead read;
  if (own) {
    read = rt::recordAsRead(file_);
    rt::DELETE(file_);
    if (rt::ErrorCode() == 0) out = detail::deleteRefusal(file_, file_.buffer(), true);
  } else {
    out = detail::deleteRefusal(file_, file_.buffer(), true);
    if (out.allowed()) rt::DELETE(file_);
  }
  const int level = finishChecked(own, out, &read);
  if (level == LevelBenign) removedByUser(file_, at);
  return level;
}

bool FileManager::referenced() {
  if (referencesSeen_ != detail::referencesGeneration()) {
    referenced_ = detail::referencesFile(file_);
    ownsRows_ = referenced_ && !detail::ownedRows(file_).empty();
    referencesSeen_ = detail::referencesGeneration();
  }
  return referenced_;
}

bool FileManager::refuseFormValue() {
  if (!HoldsFormValue(file_, file_.buffer())) return false;
  sayRefusal(MsgDuplicateKey, "", rt::fileDisplayName(file_));
  return true;
}

int FileManager::checkedWrite(const detail::WriteChecks& checks, const void* asRead, const std::function<void()>& write,
                              RecordInForm* atOnce) {
  refused_ = false;
  // A file no reference touches, or a write that changes nothing they name by: the write alone.
  if (checks.none() && !atOnce) {
    write();
    return rt::ErrorCode() ? LevelNotify : LevelBenign;
  }
  // The write and the checks in one transaction, so that no other station names or removes meanwhile what
  // the checks found. In a transaction of its own the write comes first, so that a record another station
  // changed or deleted is said so, and a refusal rolls it back; inside the caller's the checks come first.
  // The rows the record owns follow it last; a row of a form's record, or the form's own record written
  // at once, is noted with it.
  const bool own = !rt::inTransaction();
  detail::CheckOutcome out;
  if (own) {
    rt::beginWriteTransaction({&file_});
    if (rt::ErrorCode()) return LevelNotify;
    write();
    if (rt::ErrorCode() == 0) out = detail::runWriteChecks(checks, file_, file_.buffer(), asRead);
  } else {
    out = detail::runWriteChecks(checks, file_, file_.buffer(), asRead);
    if (out.allowed()) write();
  }
  if (out.allowed() && rt::ErrorCode() == 0) {
    if (!checks.carried.empty() || checks.form) {
      FormSaveRefusal refusal;
      if (const rt::Status carried = carryOwnedRows(file_, checks, asRead, refusal); refusal.message != 0) {
        // The form's rows cannot go with the record as it is saved (gone by another hand, or no longer its
        // rows under the values saved): the save is refused, saying why.
        out.refusal = refusal.message;
        out.text = refusal.text;
        out.file = refusal.file;
      } else if (!carried.ok()) {
        // A row that could not follow: said by its own manager when it was refused.
        out.failed = true;
        refused_ = carried.said();
      }
    } else if (out.form || atOnce) {
      FormRowHooks* hooks = formRowHooks();
      assert(hooks && "a row noted for a form has the hooks of its thread");
      const rt::Position written = rt::POSITION(file_);
      if (!hooks->Written(out.form ? *out.form : *atOnce, out.form ? out.formBy : nullptr, file_, written).ok())
        out.failed = true;
    }
  }
  return finishChecked(own, out, nullptr, asRead);
}

int FileManager::finishChecked(bool ownTransaction, const detail::CheckOutcome& out, const rt::RecordAsRead* deleted,
                               const void* asRead) {
  const int level = endTransaction(ownTransaction, out.allowed() && rt::ErrorCode() == 0 ? LevelBenign : LevelNotify);
  if (out.refusal) {
    // The delete was rolled back with the refusal: the record is on file again and stays the current one.
    if (deleted && deleted->valid()) rt::makeCurrent(file_, *deleted);
    // What others name the record by goes back to its values as read.
    if (asRead)
      for (int field : out.restore) file_.fieldRef(field).copyFrom(rt::FieldRef(file_.field(field), const_cast<void*>(asRead)));
    sayRefusal(out.refusal, out.text, out.file);
  }
  return level;
}

void FileManager::sayRefusal(int messageId, const std::string& text, const std::string& file) {
  if (ErrorClass* errors = errors_ ? errors_ : detail::fallbackErrors()) {
    errors->SetFile(file);
    errors->ThrowMessage(messageId, text);
  }
  rt::postError(rt::kAccessDenied);
  refused_ = true;
}

void setDeleteConfirmation(std::function<bool(const std::string& text)> ask) {
  std::lock_guard lock(confirmMutex);
  confirmDelete = std::move(ask);
}

int RelationManager::Open() {
  if (me_.Open() != LevelBenign) return LevelNotify;
  for (const Reference* r : detail::ownedRows(me_.File()))
    if (access(*r->naming).Open() != LevelBenign) return LevelNotify;
  return LevelBenign;
}

int RelationManager::Close() {
  for (const Reference* r : detail::ownedRows(me_.File())) access(*r->naming).Close();
  return me_.Close();
}

bool ConfirmDelete() {
  std::function<bool(const std::string&)> ask;
  {
    std::lock_guard lock(confirmMutex);
    ask = confirmDelete;
  }
  // Nothing to ask with (no window has routed the question): nothing is deleted unasked.
  return ask && ask(std::string(ErrorClass::TemplateText(MsgConfirmDelete)));
}

int RelationManager::Delete(bool query) {
  if (query && !ConfirmDelete()) return LevelCancel;
  return deleteWithDependents(true);
}

int RelationManager::TryDelete() { return deleteWithDependents(false); }

int RelationManager::deleteUnsaid() { return deleteWithDependents(false, false); }

int RelationManager::deleteWithDependents(bool report, bool sayRefusal) {
  const rt::FileDecl& file = me_.File();
  const rt::RawWrites raw = FileManager::rawWrites();
  detail::CheckOutcome refusal;
  const bool own = !rt::inTransaction();
  const rt::RecordAsRead read = own ? rt::recordAsRead(file) : rt::RecordAsRead();
  const rt::Position at = rt::POSITION(file);
  const int level = runInTransaction(report, refusal, [&file, &refusal, own] {
    // As a checked write: in a transaction of its own the record first (one another station deleted is said
    // so), in the caller's what names it first. The owned rows are read through their buffers; the record's
    // buffer keeps the record being deleted.
    if (own) {
      rt::DELETE(file);
      if (rt::ErrorCode()) return LevelNotify;
    }
    refusal = detail::deleteRefusal(file, file.buffer(), false);
    if (!refusal.allowed()) return LevelNotify;
    if (deleteOwnedRows(file, refusal) != LevelBenign) return LevelNotify;
    if (!own) rt::DELETE(file);
    return rt::ErrorCode() ? LevelNotify : LevelBenign;
  }, &read, sayRefusal);
  if (level == LevelBenign) removedByUser(file, at);
  return level;
}

int RelationManager::DeleteDependents() {
  const rt::FileDecl& file = me_.File();
  const rt::RawWrites raw = FileManager::rawWrites();
  detail::CheckOutcome refusal;
  return runInTransaction(true, refusal, [&file, &refusal] { return deleteOwnedRows(file, refusal); });
}

int RelationManager::runInTransaction(bool report, detail::CheckOutcome& refusal, const std::function<int()>& work,
                                      const rt::RecordAsRead* deleted, bool sayRefusal) {
  const rt::FileDecl& file = me_.File();
  me_.refused_ = false;
  if (me_.UseFile() != LevelBenign) return LevelNotify;
  bool own = !rt::inTransaction();
  if (own) {
    rt::beginWriteTransaction({&file});
    if (rt::ErrorCode()) {
      if (report && me_.Errors()) me_.Errors()->ThrowFile(MsgLogoutFailed, rt::fileDisplayName(file));
      return LevelNotify;
    }
  }
  const int level = endTransaction(own, work());
  const int code = rt::ErrorCode();
  // A refusal is said in its own words, by every form of the delete; a delete it rolled back leaves the
  // record current again.
  if (refusal.refusal) {
    if (deleted && deleted->valid()) rt::makeCurrent(file, *deleted);
    if (sayRefusal) me_.sayRefusal(refusal.refusal, refusal.text, refusal.file);
    else rt::postError(rt::kAccessDenied);
    return LevelNotify;
  }
  if (report && level != LevelBenign && me_.Errors())
    me_.Errors()->ThrowFile(code == rt::kRecordNotFound  ? MsgRecordGone
                            : code == rt::kRecordChanged ? MsgRecordChanged
                                                         : MsgDeleteFailed,
                            rt::fileDisplayName(file));
  return level;
}

rt::Status WriteStatus(const FileManager& fm, int level, std::string_view operation) {
  if (level == LevelBenign) return rt::Status::success();
  if (fm.Refused()) return rt::Status::alreadySaid();
  return rt::fileFailure(operation, fm.File());
}

FileManager& access(const rt::FileDecl& file) {
  auto& slot = managers().files[&file];
  if (!slot) slot = std::make_unique<FileManager>(file);
  return *slot;
}

FileManager& access(std::string_view label) { return access(declOf(label)); }

RelationManager& relate(const rt::FileDecl& file) {
  auto& slot = managers().relations[&file];
  if (!slot) slot = std::make_unique<RelationManager>(access(file));
  return *slot;
}

RelationManager& relate(std::string_view label) { return relate(declOf(label)); }

std::vector<FileManager*> threadFileManagers() {
  std::vector<FileManager*> out;
  for (auto& [decl, fm] : managers().files) out.push_back(fm.get());
  return out;
}

}  // namespace abc
