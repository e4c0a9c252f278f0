// The update-form part of the window manager: priming the record by the request, OK and Cancel.
#include <cstring>
#include <vector>

#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"

namespace abc {

namespace {

unsigned char* bufferOf(const FileManager& fm) { return static_cast<unsigned char*>(fm.File().buffer()); }

struct InsertPriming {
  const rt::FileDecl* file = nullptr;
  std::vector<std::pair<std::string, std::string>> values;
};
thread_local InsertPriming insertPriming;

void applyInsertPriming(const rt::FileDecl& file) {
  if (insertPriming.file != &file) return;
  for (const auto& [name, value] : insertPriming.values)
    if (const rt::FieldInfo* f = file.layout.find(name)) rt::FieldRef(*f, file.buffer()).setText(value);
}

}  // namespace

void SetInsertPriming(const rt::FileDecl& file, std::vector<std::pair<std::string, std::string>> values) {
  insertPriming.file = values.empty() ? nullptr : &file;
  insertPriming.values = std::move(values);
}

int WindowManager::primeUpdate() {
  FileManager& fm = *Primary;
  std::size_t size = fm.File().layout.size();
  if (freshlyOpened_ && (Request == ChangeRecord || Request == DeleteRecord)) {
    // The caller read the record and closed the file again: read it once more by its primary key so that
    // the change or the delete acts on it, keeping the buffer as the caller left it.
    rt::Key key = fm.File().primaryKey();
    if (key.valid()) {
      std::vector<unsigned char> callers(bufferOf(fm), bufferOf(fm) + size);
      if (fm.TryFetch(key) != LevelBenign) {
        Errors().ThrowFile(MsgFetchFailed, rt::fileDisplayName(fm.File()));
        return LevelNotify;
      }
      std::memcpy(bufferOf(fm), callers.data(), size);
    }
  }
  switch (Request) {
    case InsertRecord:
      rt::CLEAR(fm.File());
      if (!fm.File().autoNumber.empty()) {
        if (fm.PrimeAutoInc() != LevelBenign) return LevelNotify;
        primedInsert_ = true;
      }
      applyInsertPriming(fm.File());
      PrimeFields();
      return LevelBenign;
    case ChangeRecord:
      saved_.assign(bufferOf(fm), bufferOf(fm) + size);
      return LevelBenign;
    case DeleteRecord:
      if (DeleteAct == DeleteAction::Form) return LevelBenign;
      if (relate(fm.File()).Delete(true) == LevelBenign) Response = RequestCompleted;
      Dead = true;  // nothing to show: the answer is the delete's
      return LevelBenign;
    default:
      return LevelBenign;
  }
}

void WindowManager::restoreRecord() {
  if (!Primary) return;
  if (primedInsert_) {
    Primary->CancelAutoInc();
    primedInsert_ = false;
  }
  if (Request == ChangeRecord && saved_.size() == Primary->File().layout.size())
    std::memcpy(bufferOf(*Primary), saved_.data(), saved_.size());
  saved_.clear();
}

int WindowManager::TakeCompleted() {
  Update();
  if (Primary) {
    int level = LevelBenign;
    switch (Request) {
      case InsertRecord:
        level = Primary->Insert();
        if (level == LevelBenign) primedInsert_ = false;
        break;
      case ChangeRecord:
        level = Primary->Update();
        if (level == LevelBenign) saved_.clear();
        break;
      case DeleteRecord:
        level = relate(Primary->File()).Delete(true);
        if (level == LevelCancel) {
          Response = RequestCancelled;
          window_.post(rt::ev::CloseWindow);
          return LevelBenign;
        }
        break;
      case ViewRecord:
        Response = RequestCancelled;
        window_.post(rt::ev::CloseWindow);
        return LevelBenign;
      default:
        break;
    }
    if (level != LevelBenign) return LevelNotify;  // the form stays open; the file manager said why
  }
  Response = RequestCompleted;
  window_.post(rt::ev::CloseWindow);
  return LevelBenign;
}

int WindowManager::TakeCancelled() {
  Response = RequestCancelled;
  window_.post(rt::ev::CloseWindow);
  return LevelBenign;
}

}  // namespace abc
