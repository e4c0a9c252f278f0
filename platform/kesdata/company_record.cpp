// readCompanyRecord and the checked write of the company record (company_record.h).
#include "platform/kesdata/company_record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/setup_rights.h"
#include "platform/runtime/core/own_changes.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/store.h"

namespace kesdata {

namespace {

// The record the calling thread's SYS buffer was read from (or last written as).
using BufferBase = CompanyRecordBase;
thread_local BufferBase bufferBase;
// A write refused on this thread because the record on file was not the one the buffer was read from, and
// not followed by a read since.
thread_local bool staleRefused = false;
// How many times the buffer took the record on file after a refusal.
thread_local unsigned long long recordOnFileTakings = 0;

void noteBase(BufferBase::State state, const SYSTEMS_Record& record) {
  staleRefused = false;
  bufferBase.dataSet = rt::storeGeneration();
  bufferBase.state = state;
  bufferBase.record = record;
  bufferBase.opened = record;
}

// Field by field (a field with dimensions whole): every text is padded to its capacity with blanks, so
// equal values have equal bytes.
std::size_t fieldSize(const rt::FieldInfo& f) { return f.elemSize * static_cast<std::size_t>(std::max(f.dims, 1)); }
const unsigned char* bytesOf(const SYSTEMS_Record& r, const rt::FieldInfo& f) {
  return reinterpret_cast<const unsigned char*>(&r) + f.offset;
}
bool sameField(const rt::FieldInfo& f, const SYSTEMS_Record& a, const SYSTEMS_Record& b) {
  return std::memcmp(bytesOf(a, f), bytesOf(b, f), fieldSize(f)) == 0;
}
void copyField(const rt::FieldInfo& f, SYSTEMS_Record& to, const SYSTEMS_Record& from) {
  std::memcpy(reinterpret_cast<unsigned char*>(&to) + f.offset, bytesOf(from, f), fieldSize(f));
}

bool sameRecord(const SYSTEMS_Record& a, const SYSTEMS_Record& b) {
  for (const rt::FieldInfo& f : SYSTEMS_DECL.layout.fields())
    if (!sameField(f, a, b)) return false;
  return true;
}

// The bytes of the record whose bits are shown each by a check box of its own (the receivables options'
// address blocks): another station's tick of one box and the user's of another are both kept.
constexpr std::string_view kFlagBytes[] = {"InvoicePrintFlags", "StatementPrintFlags"};

// `buffer` put on `onFile`: a part the buffer changed since it was read from `read` (and that does not
// hold what the window filled in as it opened, `opened`) keeps the buffer's value, any other takes the
// file's. The parts changed both ways, to different values, are returned.
std::vector<rt::RecordPart> rebase(SYSTEMS_Record& buffer, const SYSTEMS_Record& read, const SYSTEMS_Record& opened,
                                   const SYSTEMS_Record& onFile) {
  return rt::keepOwnChanges(SYSTEMS_DECL.layout, kFlagBytes, &buffer, &read, &opened, &onFile);
}

CompanyRecord readFirst(std::string_view operation) {
  CompanyRecord r;
  rt::OpenFiles files{&SYSTEMS_DECL};
  rt::CLEAR(SYSTEMS_DECL);
  if (!files.ok()) {
    r.result = CompanyRecord::Result::Error;
    r.message = files.message();
    return r;
  }
  rt::Scan first(SYSTEMS_DECL);
  if (first.next()) {
    r.result = CompanyRecord::Result::Found;
    return r;
  }
  if (first.failed()) {
    r.result = CompanyRecord::Result::Error;
    r.message = first.message(operation);
  }
  rt::CLEAR(SYSTEMS_DECL);
  return r;
}

}  // namespace

CompanyRecord readCompanyRecord(std::string_view operation) {
  const CompanyRecord r = readFirst(operation);
  if (r.found()) noteBase(BufferBase::State::Found, SYS);
  else if (!r.failed()) noteBase(BufferBase::State::Empty, SYS);
  else bufferBase.state = BufferBase::State::Unknown;
  return r;
}

CompanyRecord readCompanyRecordInto(SYSTEMS_Record& stored, std::string_view operation) {
  const SYSTEMS_Record callers = SYS;
  const CompanyRecord company = readFirst(operation);
  stored = SYS;
  SYS = callers;
  return company;
}

namespace {

// Whether the buffer was read (or written) as the company record of the data set now open.
bool bufferRead() { return bufferBase.state != BufferBase::State::Unknown && bufferBase.dataSet == rt::storeGeneration(); }

// Whether the record on file is the one the buffer was read from; `stored` takes the record on file.
struct RecordOnFile {
  enum class Result { Unchanged, Changed, Error };
  Result result = Result::Unchanged;
  bool onFile = false;
  std::string message;
};

// Whether the record on file still holds, in every field a write takes, what the buffer was read from.
bool takenFieldsUnchanged(CompanyFields takes, const SYSTEMS_Record& stored) {
  for (std::string_view name : takes) {
    const rt::FieldInfo* f = SYSTEMS_DECL.layout.find(name);
    if (!f) throw std::logic_error("the company record has no field " + std::string(name));
    if (!sameField(*f, stored, bufferBase.record)) return false;
  }
  return true;
}

RecordOnFile refusedAsChanged() {
  RecordOnFile check;
  check.result = RecordOnFile::Result::Changed;
  check.message = std::string(kCompanyRecordChangedText);
  rt::postError(rt::kRecordChanged);
  return check;
}

// `takes`: the fields compared (none: every field).
RecordOnFile checkAgainstFile(SYSTEMS_Record& stored, CompanyFields takes = {}) {
  RecordOnFile check;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.failed()) {
    check.result = RecordOnFile::Result::Error;
    check.message = company.message;
    return check;
  }
  check.onFile = company.found();
  if (!bufferRead()) return check;
  const bool same = company.found() ? bufferBase.state == BufferBase::State::Found &&
                                          (takes.empty() ? sameRecord(stored, bufferBase.record) : takenFieldsUnchanged(takes, stored))
                                    : bufferBase.state == BufferBase::State::Empty;
  if (same) return check;
  RecordOnFile changed = refusedAsChanged();
  changed.onFile = check.onFile;
  return changed;
}

}  // namespace

CompanyWrite beginCompanyWrite(std::initializer_list<const rt::FileDecl*> files, CompanyWriteOf what,
                               CompanyFields takes) {
  CompanyWrite write;
  if (what == CompanyWriteOf::OtherRecords && takes.empty())
    throw std::logic_error("a write of other records from the company record names the fields it takes");
  if (what == CompanyWriteOf::OtherRecords && !bufferRead()) {
    write.result = CompanyWrite::Result::NotRead;
    write.message = std::string(kCompanyRecordNotReadText);
    return write;
  }
  rt::beginStepTransaction(files);
  if (rt::ErrorCode() != 0) {
    write.result = CompanyWrite::Result::Locked;
    write.message = rt::Error();
    return write;
  }
  // Inside the transaction: no other station can write the record until it ends, so the answer holds.
  const RecordOnFile check = checkAgainstFile(write.stored, what == CompanyWriteOf::OtherRecords ? takes : CompanyFields{});
  write.onFile = check.onFile;
  if (check.result == RecordOnFile::Result::Unchanged) return write;
  write.result = check.result == RecordOnFile::Result::Changed ? CompanyWrite::Result::Changed : CompanyWrite::Result::Failed;
  staleRefused = staleRefused || write.changed();
  write.message = check.message;
  const int code = rt::ErrorCode();
  const int systemCode = rt::FileErrorCode();
  const std::string systemText = rt::FileError();
  rt::ROLLBACK();
  // The refusal's own error stays posted, with its cause.
  if (code == rt::kFileSystemError) rt::postFileSystemError(systemCode, systemText);
  else rt::postError(code);
  return write;
}

void companyRecordWritten() {
  // As the file holds it: the buffer may hold a value in a form the file gives back otherwise.
  SYSTEMS_Record stored;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.found()) noteBase(BufferBase::State::Found, stored);
  else bufferBase.state = BufferBase::State::Unknown;
}

CompanyRecordBase companyRecordBase() { return bufferBase; }

void restoreCompanyRecordBase(const CompanyRecordBase& base) { bufferBase = base; }

bool sameCompanyRecordBase(const CompanyRecordBase& a, const CompanyRecordBase& b) {
  if (a.state == BufferBase::State::Unknown || a.state != b.state || a.dataSet != b.dataSet) return false;
  return a.state == BufferBase::State::Empty || sameRecord(a.record, b.record);
}

bool takeStaleRefusal() { return std::exchange(staleRefused, false); }

bool companyRecordChangedOnFile() {
  SYSTEMS_Record stored;
  const RecordOnFile check = checkAgainstFile(stored);
  rt::clearError();
  if (check.result != RecordOnFile::Result::Changed) return false;
  staleRefused = true;
  return true;
}

rt::FlagFields companyFlagFields() { return kFlagBytes; }

std::vector<rt::RecordPart> takeRecordOnFile(const SYSTEMS_Record& onFile) {
  std::vector<rt::RecordPart> both;
  if (bufferRead() && bufferBase.state == BufferBase::State::Found) both = rebase(SYS, bufferBase.record, bufferBase.opened, onFile);
  else SYS = onFile;
  noteBase(BufferBase::State::Found, onFile);
  ++recordOnFileTakings;
  return both;
}

unsigned long long recordOnFileTaken() { return recordOnFileTakings; }

void companyBufferOpened(const SYSTEMS_Record& beforeOpening) {
  for (const rt::FieldInfo& f : SYSTEMS_DECL.layout.fields())
    if (!sameField(f, SYS, beforeOpening)) copyField(f, bufferBase.opened, SYS);
}


KeptCompanyBuffer::KeptCompanyBuffer() : record_(SYS), base_(bufferBase) {}

KeptCompanyBuffer::~KeptCompanyBuffer() {
  if (!kept_) putBack();
}

void KeptCompanyBuffer::putBack() {
  SYS = record_;
  bufferBase = base_;
  kept_ = true;
}

bool companyBufferEdited() { return bufferRead() && !sameRecord(SYS, bufferBase.record); }

rt::Status writeCompanyRecord() {
  // The record is written only behind the setup rights, as it is saved (company_save.h).
  if (!mayWriteCompanyRecord()) return rt::Status::refused(std::string(kSetupAccessText) + std::string(kNothingChanged));
  SYSTEMS_Record stored;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.failed()) return rt::Status::refused(company.message);
  // The caller compared the fields it takes as its transaction began; the buffer's own changes go on the
  // record as the file now holds it. A field changed both ways, or a record read that is gone (or one
  // where none was read), is the other station's to keep: refused.
  SYSTEMS_Record rebased = SYS;
  if (bufferRead()) {
    const bool readFound = bufferBase.state == BufferBase::State::Found;
    if (company.found() != readFound || (readFound && !rebase(rebased, bufferBase.record, bufferBase.opened, stored).empty())) {
      staleRefused = true;
      return rt::Status::refused(refusedAsChanged().message);
    }
  }
  const SYSTEMS_Record wanted = SYS;
  SYS = rebased;
  if (company.found()) {
    // The record keeps its own identity: the buffer may come from a window that primed it.
    SYS.RecordNo = stored.RecordNo;
    rt::PUT(SYSTEMS_DECL);
  } else {
    rt::ADD(SYSTEMS_DECL);
  }
  if (rt::ErrorCode()) {
    rt::Status failure = rt::fileFailure(company.found() ? "Saving" : "Inserting", SYSTEMS_DECL);
    SYS = wanted;
    return failure;
  }
  companyRecordWritten();
  return rt::Status::success();
}

}  // namespace kesdata
