// File and relation managers, the per-thread access to them and the relation rules.
#include "platform/classlib/files/filemanager.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/core/record.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/store.h"

namespace abc {

namespace {

// A field of the file's buffer on this thread.
rt::FieldRef fileField(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  return f ? rt::FieldRef(*f, file.buffer()) : rt::FieldRef();
}

std::mutex rulesMutex;
std::vector<RelationRule> rules;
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

std::vector<RelationRule> rulesOf(const rt::FileDecl& parent) {
  std::vector<RelationRule> out;
  for (const RelationRule& r : relationRules())
    if (r.parentKey.file == &parent) out.push_back(r);
  return out;
}

// Deletes the child rows of the parent record in the parent's buffer, deepest first; LevelBenign or the
// failing level (the runtime error stays posted).
int deleteChildren(const rt::FileDecl& parent) {
  for (const RelationRule& rule : rulesOf(parent)) {
    const rt::FileDecl& child = *rule.childKey.file;
    FileManager& fm = access(child);
    if (fm.UseFile() != LevelBenign) return LevelNotify;
    const rt::Key key = rule.childKey;
    const auto& parentParts = rule.parentKey.decl().components;
    const auto& childParts = key.decl().components;
    std::vector<std::pair<rt::FieldRef, rt::FieldRef>> link;  // (parent, child)
    for (std::size_t i = 0; i < parentParts.size() && i < childParts.size(); ++i)
      link.emplace_back(parent.fieldRef(parentParts[i].field), child.fieldRef(childParts[i].field));
    rt::CLEAR(child);
    for (auto& [p, c] : link) c.copyFrom(p);
    rt::Scan rows(key, static_cast<int>(link.size()));
    while (rows.next()) {
      if (rule.onDelete == OnDelete::Restrict) {
        rt::postError(rt::kAccessDenied);
        return LevelNotify;
      }
      if (deleteChildren(child) != LevelBenign) return LevelNotify;
      rt::DELETE(child);
      if (rt::ErrorCode()) return LevelNotify;
    }
    if (rows.failed()) return LevelNotify;
  }
  return LevelBenign;
}

}  // namespace

}  // namespace abc

namespace abc {

int FileManager::fail(int messageId) {
  if (errors_) errors_->ThrowFile(messageId, rt::fileDisplayName(file_));
  return LevelNotify;
}

int FileManager::Open() {
  // A file closed underneath the manager (by the runtime's own CLOSE) is opened again, whatever the count.
  if (opens_ == 0 || !rt::isOpen(file_)) {
    rt::OPEN(file_);
    if (rt::ErrorCode() == rt::kFileNotFound && !rt::isLineFile(file_)) {
      rt::CREATE(file_);  // as a file declared with CREATE: made when missing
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
  if (UseFile() != LevelBenign) return LevelNotify;
  if (!primed_ && !file_.autoNumber.empty() && fileField(file_, file_.autoNumber).number().isZero()) {
    rt::AUTOINC(file_);
    if (rt::ErrorCode()) return LevelNotify;
  }
  rt::ADD(file_);
  if (rt::ErrorCode()) return LevelNotify;
  primed_ = false;
  return LevelBenign;
}

int FileManager::Insert() {
  if (TryInsert() == LevelBenign) return LevelBenign;
  return fail(rt::ErrorCode() == rt::kDuplicateKey ? MsgDuplicateKey : MsgAddFailed);
}

int FileManager::TryUpdate() {
  if (UseFile() != LevelBenign) return LevelNotify;
  rt::PUT(file_);
  return rt::ErrorCode() ? LevelNotify : LevelBenign;
}

int FileManager::Update() {
  if (TryUpdate() == LevelBenign) return LevelBenign;
  return updateFailed();
}

int FileManager::UpdateUnlessChanged() {
  if (TryUpdate() == LevelBenign) return LevelBenign;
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
  if (UseFile() != LevelBenign) return LevelNotify;
  rt::DELETE(file_);
  return rt::ErrorCode() ? LevelNotify : LevelBenign;
}

void setRelationRules(std::vector<RelationRule> newRules) {
  std::lock_guard lock(rulesMutex);
  rules = std::move(newRules);
}

std::vector<RelationRule> relationRules() {
  std::lock_guard lock(rulesMutex);
  return rules;
}

void setDeleteConfirmation(std::function<bool(const std::string& text)> ask) {
  std::lock_guard lock(rulesMutex);
  confirmDelete = std::move(ask);
}

int RelationManager::Open() {
  if (me_.Open() != LevelBenign) return LevelNotify;
  for (const RelationRule& r : rulesOf(me_.File()))
    if (access(*r.childKey.file).Open() != LevelBenign) return LevelNotify;
  return LevelBenign;
}

int RelationManager::Close() {
  for (const RelationRule& r : rulesOf(me_.File())) access(*r.childKey.file).Close();
  return me_.Close();
}

bool ConfirmDelete() {
  std::function<bool(const std::string&)> ask;
  {
    std::lock_guard lock(rulesMutex);
    ask = confirmDelete;
  }
  return !ask || ask(std::string(ErrorClass::TemplateText(MsgConfirmDelete)));
}

int RelationManager::Delete(bool query) {
  if (query && !ConfirmDelete()) return LevelCancel;
  return deleteWithDependents(true);
}

int RelationManager::TryDelete() { return deleteWithDependents(false); }

int RelationManager::deleteWithDependents(bool report) {
  const rt::FileDecl& file = me_.File();
  return runInTransaction(report, [&file] {
    // The children are read through their buffers; the parent's buffer keeps the record being deleted.
    int level = deleteChildren(file);
    if (level == LevelBenign) {
      rt::DELETE(file);
      if (rt::ErrorCode()) level = LevelNotify;
    }
    return level;
  });
}

int RelationManager::DeleteDependents() {
  const rt::FileDecl& file = me_.File();
  return runInTransaction(true, [&file] { return deleteChildren(file); });
}

int RelationManager::runInTransaction(bool report, const std::function<int()>& work) {
  const rt::FileDecl& file = me_.File();
  if (me_.UseFile() != LevelBenign) return LevelNotify;
  bool own = !rt::inTransaction();
  if (own) {
    rt::LOGOUT(5, {&file});
    if (rt::ErrorCode()) {
      if (report && me_.Errors()) me_.Errors()->ThrowFile(MsgLogoutFailed, rt::fileDisplayName(file));
      return LevelNotify;
    }
  }
  int level = work();
  const int code = rt::ErrorCode();
  const int systemCode = rt::FileErrorCode();
  const std::string systemText = rt::FileError();
  if (own) {
    if (level == LevelBenign) {
      rt::COMMIT();
      if (rt::ErrorCode()) level = LevelNotify;
    } else {
      rt::ROLLBACK();
      // The failure's own error stays posted, with its cause.
      if (code == rt::kFileSystemError) rt::postFileSystemError(systemCode, systemText);
      else rt::postError(code);
    }
  }
  if (report && level != LevelBenign && me_.Errors())
    me_.Errors()->ThrowFile(code == rt::kRecordNotFound  ? MsgRecordGone
                            : code == rt::kRecordChanged ? MsgRecordChanged
                                                         : MsgDeleteFailed,
                            rt::fileDisplayName(file));
  return level;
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
