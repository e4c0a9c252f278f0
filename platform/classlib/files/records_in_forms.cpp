// The records the forms of this thread are adding or changing, and the rows they write before them
// (records_in_forms.h): the hooks the file managers call (form_row_hooks.h), kept here.
#include "platform/classlib/files/records_in_forms.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <set>
#include <string>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/form_row_hooks.h"
#include "platform/classlib/files/form_values.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/kept_buffer.h"
#include "platform/runtime/store/stations.h"

namespace abc {

namespace detail {
constinit thread_local FormRowHooks* formRowHooksOnThread = nullptr;
}  // namespace detail

namespace {

// Innermost last: a form opened from another over the same file holds the record its user now edits.
std::vector<RecordInForm*>& formsOpen() {
  thread_local std::vector<RecordInForm*> forms;
  return forms;
}

// The series of the data set the forms' own values are numbered in, and the narrowest field that holds one
// (the mark and the number).
constexpr std::string_view kFormValueSeries = "_formvalues";
constexpr std::size_t kOwnValueWidth = 8;

rt::FieldRef formField(const rt::FileDecl& file, int field, const void* record) {
  return rt::FieldRef(file.field(field), const_cast<void*>(record));
}

// A number in the digits and small letters, as short as it goes.
std::string base36(long long n) {
  std::string out;
  do {
    out.insert(out.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    n /= 36;
  } while (n > 0);
  return out;
}

// Whether two references are the same (the owned references are given twice: at once when a data set
// opens, and with all the others when they are first asked about).
bool sameReference(const Reference& a, const Reference& b) {
  return &a == &b || (a.naming == b.naming && a.named == b.named && a.namingFields == b.namingFields &&
                      a.namedFields == b.namedFields && a.rows.size() == b.rows.size());
}

// Whether the owned row names a record on file by the reference that owns it: then it is that record's.
bool namesRecordOnFile(const Reference& by, const void* row) {
  return namesByReference(by, row) && namedRecordsOnFile(by, row) > 0;
}

// How a refusal names a row a record owns, as the user knows it: the values of its unique keys but its own
// number and the fields naming its owner ("90210"); "" when it has none other.
std::string rowName(const Reference& by, const void* row) {
  const rt::FileDecl& file = *by.naming;
  for (const rt::KeyDecl& key : file.keys) {
    if (!key.unique()) continue;
    std::string name;
    for (const rt::KeyComponent& c : key.components) {
      const rt::FieldInfo& f = file.field(c.field);
      if (f.name == file.autoNumber ||
          std::find(by.namingFields.begin(), by.namingFields.end(), c.field) != by.namingFields.end())
        continue;
      const std::string value = rt::clip(formField(file, c.field, row).text());
      if (!value.empty()) name += (name.empty() ? "" : " ") + value;
    }
    if (!name.empty()) return name;
  }
  return {};
}

// "a postal code" without its article.
std::string_view withoutArticle(std::string_view words) {
  for (std::string_view article : {"a ", "an "})
    if (words.starts_with(article)) return words.substr(article.size());
  return words;
}

// The second line of a save refused for rows that went by another hand: "Postal codes 90210, 90211 of this
// tax code." or "2 submittal items of this submittal package."
std::string goneText(const Reference& by, const std::vector<std::string>& names) {
  std::string named;
  for (const std::string& n : names)
    if (!n.empty()) named += (named.empty() ? " " : ", ") + n;
  std::string words = names.size() == 1 ? std::string(withoutArticle(by.namingOne)) : std::string(by.namingMany);
  if (named.empty() && names.size() > 1) words = std::to_string(names.size()) + " " + words;
  else if (named.empty()) words = std::string(by.namingOne);
  if (!words.empty()) words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  return words + named + " of this " + std::string(by.namedWords) + ".";
}

}  // namespace

// The hooks the file managers call, for the forms open on this thread.
class FormRowsKeeper final : public FormRowHooks {
 public:
  static FormRowsKeeper& instance() {
    static FormRowsKeeper keeper;
    return keeper;
  }

  rt::Status BeforeAdd(const rt::FileDecl& file, void* record) override {
    const std::vector<RecordInForm*>& forms = formsOpen();
    for (const Reference* r : detail::ownersOf(file)) {
      if (!namesByReference(*r, record)) continue;
      for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        RecordInForm& form = **it;
        if (&form.File() != r->named) continue;
        // The row names the record as the form holds it now: it is the form's, under the form's own values.
        if (form.keepsOwnValues(*r) && detail::namesRecord(*r, record, r->named->buffer())) {
          const std::vector<unsigned char>* own = form.ownValues(*r, true);
          if (!own) return rt::fileFailure("Numbering", "the form's own values");
          detail::setNamingValues(*r, own->data(), record);
        }
        break;
      }
    }
    return rt::Status::success();
  }

  RecordInForm* AddingAtOnce(const rt::FileDecl& file) override {
    const std::vector<RecordInForm*>& forms = formsOpen();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      RecordInForm& form = **it;
      if (&form.File() != &file) continue;
      if (form.written_ != RecordInForm::Written::AtOnce) return nullptr;
      for (const RecordInForm::Row& row : form.rows_)
        if (!row.by) return nullptr;  // added already
      return &form;
    }
    return nullptr;
  }

  RecordInForm* Holding(const Reference& r, const void* row) override {
    const std::vector<RecordInForm*>& forms = formsOpen();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      RecordInForm& form = **it;
      if (&form.File() != r.named) continue;
      // A record written at once is on file from the start: the rows naming it are its, as any record's.
      if (form.written_ == RecordInForm::Written::AtOnce) return nullptr;
      for (const RecordInForm::OwnValues& own : form.ownValues_)
        if (sameReference(*own.by, r) && detail::namesRecord(r, row, own.record.data())) return &form;
      if (form.keepsOwnValues(r)) return nullptr;  // its rows lie under its own values: this one does not
      if (!detail::namesRecord(r, row, r.named->buffer())) return nullptr;
      // The record as the form read it is on file under those values, or was: deleted by another station.
      const void* asRead = form.AsRead();
      return asRead && detail::namesRecord(r, row, asRead) ? nullptr : &form;
    }
    return nullptr;
  }

  RecordInForm* Saving(const rt::FileDecl& file) override {
    const std::vector<RecordInForm*>& forms = formsOpen();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
      if (&(*it)->File() == &file) return (*it)->saving_ && !(*it)->rows_.empty() ? *it : nullptr;
    return nullptr;
  }

  rt::Status Written(RecordInForm& form, const Reference* by, const rt::FileDecl& file, rt::Position at) override {
    rt::noteFormRow(file, at, by ? rt::FormRowKind::OwnedRow : rt::FormRowKind::FormRecord);
    if (rt::ErrorCode()) return rt::fileFailure("Noting", file);
    // Kept whether or not the transaction is saved: only a row still noted is carried or removed.
    form.rows_.push_back({by, at, by ? rowName(*by, file.buffer()) : std::string()});
    return rt::Status::success();
  }

  rt::Status Saved(RecordInForm& form, FormSaveRefusal& refusal) override {
    assert(rt::inTransaction() && "a form's rows are carried in the transaction that saves its record");
    const void* owner = form.File().buffer();
    const Reference* goneBy = nullptr;
    std::vector<std::string> gone;
    const Reference* stuckBy = nullptr;  // rows that would not be the record's under the values saved
    long long stuck = 0;
    for (RecordInForm::Row& row : form.rows_) {
      const rt::FileDecl& file = row.by ? *row.by->naming : form.File();
      const bool noted = rt::formRowNoted(file, row.position);
      if (rt::ErrorCode()) return rt::fileFailure("Reading", "the forms' unsaved rows");
      if (row.by) {
        const Reference& r = *row.by;
        const rt::KeptBuffer kept(file);
        rt::GET(file, row.position);
        bool went = false;
        if (rt::ErrorCode() == 0) {
          if (detail::namesRecord(r, file.buffer(), owner)) {
            // Under the values saved already (the number the form primed for its record).
          } else if (namesRecordOnFile(r, file.buffer()) || (form.keepsOwnValues(r) && !form.underOwnValues(r, file.buffer()))) {
            went = true;  // taken by a record on file, or moved off the form's values by another hand
          } else if (!detail::rowsFollow(r, owner)) {
            stuckBy = &r;
            ++stuck;
            continue;
          } else {
            detail::setNamingValues(r, owner, file.buffer());
            const int level = access(file).TryUpdate();
            if (level != LevelBenign) return WriteStatus(access(file), level, "Saving");
          }
        } else if (rt::ErrorCode() == rt::kRecordNotFound) {
          went = !row.removedByUser;
        } else {
          return rt::fileFailure("Reading", file);
        }
        if (went && !row.goneSaid) {
          // The user is told what went, and the form shows its rows as they are now: the next save carries
          // those.
          row.goneSaid = true;
          goneBy = &r;
          gone.push_back(row.name);
          continue;
        }
      }
      if (noted) {
        rt::forgetFormRow(file, row.position);
        if (rt::ErrorCode()) return rt::fileFailure("Saving", "the forms' unsaved rows");
      }
    }
    rt::clearError();
    if (stuckBy) {
      refusal = {MsgReferencedChange, detail::namingText(*stuckBy, stuck), rt::fileDisplayName(*stuckBy->naming)};
      return rt::Status::refused(refusal.text);
    }
    if (goneBy) {
      refusal = {MsgRowsGone, goneText(*goneBy, gone), rt::fileDisplayName(form.File())};
      return rt::Status::refused(refusal.text);
    }
    return rt::Status::success();
  }

  void Removed(const rt::FileDecl& file, rt::Position at) override {
    for (RecordInForm* form : formsOpen())
      for (RecordInForm::Row& row : form->rows_)
        if (row.position == at && &(row.by ? *row.by->naming : form->File()) == &file) row.removedByUser = true;
  }

  // Removes one noted row (with the rows it owns) unless another station's saved record took it meanwhile;
  // its note goes either way.
  static rt::Status RemoveNoted(const rt::NotedFormRow& noted) {
    const rt::FileDecl& file = *noted.file;
    const rt::KeptBuffer kept(file);
    FileManager& fm = access(file);
    if (fm.UseFile() != LevelBenign) return rt::fileFailure("Opening", file);
    rt::GET(file, noted.position);
    if (rt::ErrorCode() == 0) {
      // Named by a record on file: that record's own now. A record added at once no longer held: saved.
      bool taken = false;
      if (noted.kind == rt::FormRowKind::OwnedRow)
        for (const Reference* r : detail::ownersOf(file)) taken = taken || namesRecordOnFile(*r, file.buffer());
      else
        taken = !HeldByForm(file, file.buffer());
      if (!taken && relate(file).deleteUnsaid() != LevelBenign) return rt::fileFailure("Deleting", file);
    } else if (rt::ErrorCode() != rt::kRecordNotFound) {
      return rt::fileFailure("Reading", file);
    }
    rt::forgetFormRow(file, noted.position);
    return rt::ErrorCode() ? rt::fileFailure("Deleting", "the forms' unsaved rows") : rt::Status::success();
  }

  // Removes the rows noted, each still noted by its station then, in one transaction (the caller's when one
  // is active).
  static rt::Status RemoveAll(std::vector<rt::NotedFormRow> rows) {
    // Those no longer noted (saved with their record, or removed by another station) need no transaction;
    // the others are asked again inside it. One that cannot be read stays, to be asked there.
    std::erase_if(rows, [](const rt::NotedFormRow& r) {
      return !rt::formRowNoted(*r.file, r.position, r.station) && rt::ErrorCode() == 0;
    });
    if (rows.empty()) return rt::Status::success();
    // Owned rows before the records that own them: a record's delete takes its own rows with it.
    std::stable_partition(rows.begin(), rows.end(), [](const rt::NotedFormRow& r) { return r.kind == rt::FormRowKind::OwnedRow; });
    std::set<const rt::FileDecl*> files;
    struct Closing {
      std::set<const rt::FileDecl*>& files;
      ~Closing() {
        for (const rt::FileDecl* f : files) relate(*f).Close();
      }
    } closing{files};
    for (const rt::NotedFormRow& row : rows)
      if (!files.contains(row.file)) {
        if (relate(*row.file).Open() != LevelBenign) return rt::fileFailure("Opening", *row.file);
        files.insert(row.file);
      }
    const bool own = !rt::inTransaction();
    if (own) {
      rt::beginWriteTransaction({rows.front().file});
      if (rt::ErrorCode()) return rt::fileFailure("Deleting", *rows.front().file);
    }
    for (const rt::NotedFormRow& row : rows) {
      // Another station may have removed it first, or the form saved it meanwhile.
      const bool noted = rt::formRowNoted(*row.file, row.position, row.station);
      if (!noted && rt::ErrorCode() == 0) continue;
      rt::Status removed = noted ? RemoveNoted(row) : rt::fileFailure("Reading", "the forms' unsaved rows");
      if (!removed.ok()) {
        if (own) rt::ROLLBACK();
        return removed;
      }
    }
    if (own) {
      rt::COMMIT();
      if (rt::ErrorCode()) return rt::fileFailure("Deleting", *rows.front().file);
    }
    return rt::Status::success();
  }
};

RecordInForm::RecordInForm(const rt::FileDecl& file, std::function<const void*()> asRead, Written written)
    : file_(file), asRead_(std::move(asRead)), written_(written) {
  formsOpen().push_back(this);
  detail::formRowHooksOnThread = &FormRowsKeeper::instance();
}

RecordInForm::~RecordInForm() {
  Discard();
  std::vector<RecordInForm*>& forms = formsOpen();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (forms.empty()) detail::formRowHooksOnThread = nullptr;
}

int RecordInForm::AddAtOnce() {
  assert(written_ == Written::AtOnce && HeldRecordField(file_) >= 0 && "a record added at once is held by a field");
  // On file held; in the buffer as the form shows it.
  const rt::KeptBuffer shown(file_);
  MarkHeldRecord(file_, file_.buffer());
  return access(file_).TryInsert();
}

bool RecordInForm::onFileAsHeld(const Reference& r) const {
  const void* asRead = AsRead();
  if (!asRead) return false;
  for (int field : r.namedFields)
    if (std::memcmp(static_cast<const unsigned char*>(asRead) + file_.field(field).offset,
                    static_cast<const unsigned char*>(file_.buffer()) + file_.field(field).offset,
                    file_.field(field).elemSize * static_cast<std::size_t>(std::max(1, file_.field(field).dims))) != 0)
      return false;
  return true;
}

bool RecordInForm::keepsOwnValues(const Reference& r) const {
  // On file as the form holds it: its rows are its own already.
  if (onFileAsHeld(r) || r.namedFields.size() != 1) return false;
  // A number the form primed for a record it adds is one no other record takes.
  const rt::FieldInfo& named = file_.field(r.namedFields.front());
  if (!AsRead() && !file_.autoNumber.empty() && named.name == file_.autoNumber) return false;
  // A text of the form's own in a field that can hold one; a field too narrow keeps the rows under the
  // record's own values.
  const rt::FieldInfo& naming = r.naming->field(r.namingFields.front());
  return formField(file_, r.namedFields.front(), file_.buffer()).isText() &&
         formField(*r.naming, r.namingFields.front(), r.naming->buffer()).isText() &&
         std::min(named.elemSize, naming.elemSize) >= kOwnValueWidth;
}

bool RecordInForm::underOwnValues(const Reference& r, const void* row) const {
  for (const OwnValues& own : ownValues_)
    if (sameReference(*own.by, r)) return detail::namesRecord(r, row, own.record.data());
  return false;
}

const std::vector<unsigned char>* RecordInForm::ownValues(const Reference& r, bool take) {
  if (!keepsOwnValues(r)) return nullptr;
  for (const OwnValues& own : ownValues_)
    if (sameReference(*own.by, r)) return &own.record;
  if (!take) return nullptr;
  const long long number = rt::nextSeriesNumber(kFormValueSeries);
  if (number == 0) return nullptr;
  OwnValues own{&r, std::vector<unsigned char>(file_.layout.size())};
  formField(file_, r.namedFields.front(), own.record.data()).setText(std::string(1, kFormValueMark) + base36(number));
  ownValues_.push_back(std::move(own));
  return &ownValues_.back().record;
}

bool RecordInForm::putOwner(const rt::FileDecl& rows, void* row, bool take) {
  for (const Reference* r : detail::ownedRows(file_)) {
    if (r->naming != &rows) continue;
    if (!keepsOwnValues(*r)) {
      detail::setNamingValues(*r, file_.buffer(), row);
      return true;
    }
    const std::vector<unsigned char>* own = ownValues(*r, take);
    if (!own) return false;  // none taken yet (no row lies under them), or they could not be taken
    detail::setNamingValues(*r, own->data(), row);
    return true;
  }
  return false;
}

bool RecordInForm::PutOwnerOfNewRow(const rt::FileDecl& rows, void* row) { return putOwner(rows, row, true); }

bool RecordInForm::PutOwnerOfRowsHeld(const rt::FileDecl& rows, void* row) { return putOwner(rows, row, false); }

void RecordInForm::Discard() {
  if (rows_.empty()) return;
  std::vector<rt::NotedFormRow> noted;
  for (const Row& row : rows_)
    noted.push_back({row.by ? row.by->naming : &file_, row.position,
                     row.by ? rt::FormRowKind::OwnedRow : rt::FormRowKind::FormRecord, rt::thisStationIfRegistered()});
  rows_.clear();
  // A removal that cannot be made keeps the notes: the rows go when this station has ended.
  FormRowsKeeper::RemoveAll(std::move(noted));
  rt::clearError();
}

bool HeldByFormOfThisThread(const rt::FileDecl& file, rt::Position at) {
  for (const RecordInForm* form : formsOpen())
    for (const RecordInForm::Row& row : form->rows_)
      if (!row.by && row.position == at && &form->File() == &file) return true;
  return false;
}

bool RowsMayBeHeld(const rt::FileDecl& file) { return !detail::ownersOf(file).empty() || HeldRecordField(file) >= 0; }

bool HeldByAnotherForm(const rt::FileDecl& file, const void* record, rt::Position at) {
  if (HeldByForm(file, record)) return !HeldByFormOfThisThread(file, at);
  for (const Reference* r : detail::ownersOf(file)) {
    const rt::FieldRef owner = formField(file, r->namingFields.front(), record);
    if (owner.isText() && owner.clipped().starts_with(kFormValueMark))
      return !FormRowsKeeper::instance().Holding(*r, record);
  }
  return false;
}

rt::Status RemoveRowsOfEndedStations() {
  std::vector<rt::NotedFormRow> rows = rt::formRowsOfEndedStations();
  if (rt::ErrorCode()) return rt::fileFailure("Reading", "the forms' unsaved rows");
  return FormRowsKeeper::RemoveAll(std::move(rows));
}

rt::Status RemoveRowsOfThisStation() {
  std::vector<rt::NotedFormRow> rows = rt::formRowsOfThisStation();
  if (rt::ErrorCode()) return rt::fileFailure("Reading", "the forms' unsaved rows");
  return FormRowsKeeper::RemoveAll(std::move(rows));
}

}  // namespace abc
