// The update-form part of the window manager: priming the record by the request, OK and Cancel, and the
// field history.
#include <cassert>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/classlib/window/record_edit.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/entry_rule.h"

namespace abc {

namespace {

unsigned char* bufferOf(const FileManager& fm) { return static_cast<unsigned char*>(fm.File().buffer()); }

struct InsertPriming {
  const rt::FileDecl* file = nullptr;
  std::vector<std::pair<std::string, std::string>> values;
};
thread_local InsertPriming insertPriming;

// The record each window procedure saved last on this thread, for its field history.
thread_local std::map<std::string, std::vector<unsigned char>, std::less<>> historyRecords;

void applyInsertPriming(const rt::FileDecl& file) {
  if (insertPriming.file != &file) return;
  for (const auto& [name, value] : insertPriming.values)
    if (const rt::FieldInfo* f = file.layout.find(name)) rt::FieldRef(*f, file.buffer()).setText(value);
}

// A kept field's value as a user would type it into its control: a text without its padding, a date or
// time of none blank, a date as its picture lays it out, a number in plain digits.
std::string typedValue(const rt::FieldRef& kept, const rt::Control& c) {
  if (kept.isText()) return rt::clip(kept.text());
  const char kind = rt::pictureKind(c.picture);
  if ((kind == 'D' || kind == 'T') && kept.number().isZero()) return {};
  return rt::typedText(c, kept.number());
}

}  // namespace

void SetInsertPriming(const rt::FileDecl& file, std::vector<std::pair<std::string, std::string>> values) {
  insertPriming.file = values.empty() ? nullptr : &file;
  insertPriming.values = std::move(values);
}

int WindowManager::primeUpdate() {
  FileManager& fm = *Primary;
  const std::size_t size = fm.File().layout.size();
  if (Request == ChangeRecord || Request == DeleteRecord) {
    // The record edited is the one the caller read into the buffer; when the caller let the file go (or
    // the buffer holds another record than the one last read), it is read again by its primary key, the
    // buffer kept as the caller left it, so that the change or the delete acts on it.
    if (!edit_->Read()) {
      Errors().ThrowFile(rt::ErrorCode() == rt::kRecordNotFound ? MsgRecordGone : MsgFetchFailed,
                         rt::fileDisplayName(fm.File()));
      return LevelNotify;
    }
  }
  if (Request == InsertRecord || Request == ChangeRecord) {
    RecordEdit* edit = edit_.get();
    const bool adding = Request == InsertRecord;
    inForm_ = std::make_unique<RecordInForm>(fm.File(), [edit, adding]() -> const void* {
      return adding || !edit->AsRead().valid() ? nullptr : edit->AsRead().bytes().data();
    });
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
      if (edit_->Delete(true) == RecordEdit::Outcome::Saved) Response = RequestCompleted;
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

void WindowManager::AddHistoryField(std::string equate, std::string field) {
  history_.push_back({std::move(equate), std::move(field)});
}

void WindowManager::keepHistory() {
  if (history_.empty()) return;
  const std::size_t size = Primary->File().layout.size();
  historyRecords[procedure_].assign(bufferOf(*Primary), bufferOf(*Primary) + size);
}

bool WindowManager::takeHistoryKey(int control) {
  rt::Control& c = window_.control(control);
  for (const HistoryField& h : history_) {
    if (!rt::equalNoCase(h.equate, c.equate())) continue;
    // A form opened to view, or a field it shows read-only, changes nothing.
    if (Request == ViewRecord || c.readOnly) return true;
    auto kept = historyRecords.find(procedure_);
    if (!Primary || kept == historyRecords.end() || kept->second.size() != Primary->File().layout.size()) return true;
    const rt::FieldInfo* f = Primary->File().layout.find(h.field);
    assert(f && "a history field names a field of the update file");
    if (!f) return true;
    // The kept value is the user's as if typed or chosen: the control takes it past the entry rule and
    // gives its Accepted, so that the window does what accepting the control does (a field's picture
    // copied, the controls that fit it shown) and a value the control now cannot hold is refused.
    window_.enter(c, typedValue(rt::FieldRef(*f, kept->second.data()), c));
    return true;
  }
  return false;
}

int WindowManager::TakeCompleted() {
  // An entry that still shows a text it refused is mended before anything is saved.
  if (Request != DeleteRecord && Request != ViewRecord && window_.refuseStandingText()) return LevelNotify;
  Update();
  if (Primary) {
    int level = LevelBenign;
    switch (Request) {
      case InsertRecord: {
        // The rows the form wrote go with the record as it is saved.
        const RecordInForm::Saving saving(inForm_.get());
        level = Primary->Insert();
        if (level == LevelBenign) {
          primedInsert_ = false;
          keepHistory();
        } else if (Primary->Refused()) {
          // The fields a refusal put back, and what the window works out from the record (a list of its
          // rows as they are now).
          ResetFromRecord();
          Reset(true);
        }
        break;
      }
      case ChangeRecord: {
        // A record nothing changed is not written: its revision stays, so that another station's change
        // of it is not refused as a change over this one. One changed meanwhile is shown as it is on file,
        // with the user's own changes kept on it; the next OK saves both.
        const RecordInForm::Saving saving(inForm_.get());
        switch (edit_->Save()) {
          case RecordEdit::Outcome::Saved:
            keepHistory();
            [[fallthrough]];
          case RecordEdit::Outcome::Unchanged:
            saved_.clear();
            break;
          default:
            if (Primary->Refused()) {
              ResetFromRecord();  // the fields a refusal put back, and what the window works out from them
              Reset(true);
            }
            return LevelNotify;  // the form stays open; the refusal or the file manager has said why
        }
        break;
      }
      case DeleteRecord:
        switch (edit_->Delete(true)) {
          case RecordEdit::Outcome::Saved:
            break;
          case RecordEdit::Outcome::Cancelled:
            Response = RequestCancelled;
            window_.post(rt::ev::CloseWindow);
            return LevelBenign;
          default:
            return LevelNotify;  // changed meanwhile (the record on file is shown), gone or failed: said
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
