// The records the forms of this thread are adding or changing, and the rows they write before them
// (records_in_forms.h).
#include "platform/classlib/files/records_in_forms.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/form_rows.h"
#include "platform/classlib/files/reference_checks.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/stations.h"

namespace abc {

namespace detail {
constinit thread_local std::size_t formsOpenCount = 0;
}  // namespace detail

namespace {

// Innermost last: a form opened from another over the same file holds the record its user now edits.
// Made at a thread's first form; how many there are is kept beside them in a plain number, which every
// write asks first (most writes are made with no form open).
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

// The file's buffer, kept while the rows are read through it and put back after: a list of this thread may
// be showing the record it holds.
class HeldBuffer {
 public:
  explicit HeldBuffer(const rt::FileDecl& file)
      : file_(file), bytes_(static_cast<const unsigned char*>(file.buffer()),
                            static_cast<const unsigned char*>(file.buffer()) + file.layout.size()) {}
  ~HeldBuffer() { std::memcpy(file_.buffer(), bytes_.data(), bytes_.size()); }
  HeldBuffer(const HeldBuffer&) = delete;
  HeldBuffer& operator=(const HeldBuffer&) = delete;

 private:
  const rt::FileDecl& file_;
  std::vector<unsigned char> bytes_;
};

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

}  // namespace

RecordInForm::RecordInForm(const rt::FileDecl& file, std::function<const void*()> asRead, Written written)
    : file_(file), asRead_(std::move(asRead)), written_(written) {
  formsOpen().push_back(this);
  detail::formsOpenCount = formsOpen().size();
}

RecordInForm::~RecordInForm() {
  Discard();
  std::vector<RecordInForm*>& forms = formsOpen();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  detail::formsOpenCount = forms.size();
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

const std::vector<unsigned char>* RecordInForm::ownValues(const Reference& r, bool reserve) {
  if (!keepsOwnValues(r)) return nullptr;
  for (const OwnValues& own : ownValues_)
    if (sameReference(*own.by, r)) return &own.record;
  if (!reserve) return nullptr;
  const long long number = rt::nextSeriesNumber(kFormValueSeries);
  if (number == 0) return nullptr;
  OwnValues own{&r, std::vector<unsigned char>(file_.layout.size())};
  formField(file_, r.namedFields.front(), own.record.data()).setText(std::string(1, kFormValueMark) + base36(number));
  ownValues_.push_back(std::move(own));
  return &ownValues_.back().record;
}

bool RecordInForm::PutOwner(const rt::FileDecl& rows, void* row, bool reserve) {
  for (const Reference* r : detail::ownedRows(file_)) {
    if (r->naming != &rows) continue;
    if (!keepsOwnValues(*r)) {
      detail::setNamingValues(*r, file_.buffer(), row);
      return true;
    }
    const std::vector<unsigned char>* own = ownValues(*r, reserve);
    if (!own) return false;  // none taken yet (no row lies under them), or they could not be taken
    detail::setNamingValues(*r, own->data(), row);
    return true;
  }
  return false;
}

bool FormRows::Place(const rt::FileDecl& file, void* record) {
  if (detail::formsOpenCount == 0) return true;
  const std::vector<RecordInForm*>& forms = formsOpen();
  for (const Reference* r : detail::ownersOf(file)) {
    if (!namesByReference(*r, record)) continue;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      RecordInForm& form = **it;
      if (&form.File() != r->named) continue;
      // The row names the record as the form holds it now: it is the form's, under the form's own values.
      if (form.keepsOwnValues(*r) && detail::namesRecord(*r, record, r->named->buffer())) {
        const std::vector<unsigned char>* own = form.ownValues(*r, true);
        if (!own) return false;
        detail::setNamingValues(*r, own->data(), record);
      }
      break;
    }
  }
  return true;
}

bool FormRows::HoldsFormValue(const rt::FileDecl& file, const void* record) {
  for (const Reference* r : detail::ownedRows(file))
    for (int field : r->namedFields) {
      const rt::FieldRef f = formField(file, field, record);
      if (f.isText() && f.text().starts_with(kFormValueMark)) return true;
    }
  return false;
}

RecordInForm* FormRows::Holding(const Reference& r, const void* row) {
  if (detail::formsOpenCount == 0) return nullptr;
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

RecordInForm* FormRows::Saving(const rt::FileDecl& file) {
  if (detail::formsOpenCount == 0) return nullptr;
  const std::vector<RecordInForm*>& forms = formsOpen();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (&(*it)->File() == &file) return (*it)->saving_ && !(*it)->rows_.empty() ? *it : nullptr;
  return nullptr;
}

RecordInForm* FormRows::AddingAtOnce(const rt::FileDecl& file) {
  if (detail::formsOpenCount == 0) return nullptr;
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

bool FormRows::Note(RecordInForm& form, const Reference* by, const rt::FileDecl& file, rt::Position position) {
  rt::noteFormRow(file, position, by ? rt::FormRowKind::OwnedRow : rt::FormRowKind::FormRecord);
  if (rt::ErrorCode()) return false;
  // Kept whether or not the transaction is saved: only a row still noted is carried or removed.
  form.rows_.push_back({by, position});
  return true;
}

int FormRows::Carry(RecordInForm& form) {
  const void* owner = form.File().buffer();
  for (const RecordInForm::Row& row : form.rows_) {
    const rt::FileDecl& file = row.by ? *row.by->naming : form.File();
    const bool noted = rt::formRowNoted(file, row.position);
    if (rt::ErrorCode()) return LevelNotify;
    if (!noted) continue;  // carried or removed already
    if (row.by) {
      const Reference& r = *row.by;
      const HeldBuffer held(file);
      rt::GET(file, row.position);
      if (rt::ErrorCode() == 0 && !detail::namesRecord(r, file.buffer(), owner) && !namesRecordOnFile(r, file.buffer())) {
        detail::setNamingValues(r, owner, file.buffer());
        if (access(file).TryUpdate() != LevelBenign) return LevelNotify;
      } else if (rt::ErrorCode() != 0 && rt::ErrorCode() != rt::kRecordNotFound) {
        return LevelNotify;
      }
      // A row the form removed meanwhile is simply gone.
    }
    rt::forgetFormRow(file, row.position);
    if (rt::ErrorCode()) return LevelNotify;
  }
  rt::clearError();
  return LevelBenign;
}

int FormRows::RemoveNoted(const rt::FileDecl& file, rt::Position position, bool ownedRow) {
  const HeldBuffer held(file);
  FileManager& fm = access(file);
  if (fm.UseFile() != LevelBenign) return LevelNotify;
  rt::GET(file, position);
  if (rt::ErrorCode() == 0) {
    bool taken = false;  // named by a record on file: that record's own now
    if (ownedRow)
      for (const Reference* r : detail::ownersOf(file)) taken = taken || namesRecordOnFile(*r, file.buffer());
    if (!taken && relate(file).deleteUnsaid() != LevelBenign) return LevelNotify;
  } else if (rt::ErrorCode() != rt::kRecordNotFound) {
    return LevelNotify;
  }
  rt::forgetFormRow(file, position);
  return rt::ErrorCode() ? LevelNotify : LevelBenign;
}

void RecordInForm::Discard() {
  if (rows_.empty()) return;
  std::vector<rt::NotedFormRow> noted;
  for (const Row& row : rows_)
    noted.push_back({row.by ? row.by->naming : &file_, row.position,
                     row.by ? rt::FormRowKind::OwnedRow : rt::FormRowKind::FormRecord, rt::thisStationIfRegistered()});
  rows_.clear();
  // A removal that cannot be made keeps the notes: the rows go when this station has ended.
  FormRows::RemoveAll(std::move(noted));
  rt::clearError();
}

rt::Status FormRows::RemoveAll(std::vector<rt::NotedFormRow> rows) {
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
    if (!noted || RemoveNoted(*row.file, row.position, row.kind == rt::FormRowKind::OwnedRow) != LevelBenign) {
      const rt::Status failed = rt::fileFailure("Deleting", *row.file);
      if (own) rt::ROLLBACK();
      return failed;
    }
  }
  if (own) {
    rt::COMMIT();
    if (rt::ErrorCode()) return rt::fileFailure("Deleting", *rows.front().file);
  }
  return rt::Status::success();
}

rt::Status RemoveRowsOfEndedStations() {
  std::vector<rt::NotedFormRow> rows = rt::formRowsOfEndedStations();
  if (rt::ErrorCode()) return rt::fileFailure("Reading", "the forms' unsaved rows");
  return FormRows::RemoveAll(std::move(rows));
}

rt::Status RemoveRowsOfThisStation() {
  std::vector<rt::NotedFormRow> rows = rt::formRowsOfThisStation();
  if (rt::ErrorCode()) return rt::fileFailure("Reading", "the forms' unsaved rows");
  return FormRows::RemoveAll(std::move(rows));
}

}  // namespace abc
