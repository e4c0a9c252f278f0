// readCompanyRecord and the checked write of the company record (company_record.h).
#include "platform/kesdata/company_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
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

void noteBase(BufferBase::State state, const SYSTEMS_Record& record) {
  staleRefused = false;
  bufferBase.dataSet = rt::storeGeneration();
  bufferBase.state = state;
  bufferBase.record = record;
}

// Field by field: every text is padded to its capacity with blanks, so equal values have equal bytes.
bool sameRecord(const SYSTEMS_Record& a, const SYSTEMS_Record& b) {
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  for (const rt::FieldInfo& f : SYSTEMS_DECL.layout.fields()) {
    const std::size_t size = f.elemSize * static_cast<std::size_t>(std::max(f.dims, 1));
    if (std::memcmp(x + f.offset, y + f.offset, size) != 0) return false;
  }
  return true;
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

RecordOnFile checkAgainstFile(SYSTEMS_Record& stored) {
  RecordOnFile check;
  const CompanyRecord company = readCompanyRecordInto(stored);
  if (company.failed()) {
    check.result = RecordOnFile::Result::Error;
    check.message = company.message;
    return check;
  }
  check.onFile = company.found();
  const bool same = !bufferRead() || (company.found() ? bufferBase.state == BufferBase::State::Found && sameRecord(stored, bufferBase.record)
                                               : bufferBase.state == BufferBase::State::Empty);
  if (!same) {
    check.result = RecordOnFile::Result::Changed;
    check.message = std::string(kCompanyRecordChangedText);
    rt::postError(rt::kRecordChanged);
  }
  return check;
}

}  // namespace

CompanyWrite beginCompanyWrite(int seconds, std::initializer_list<const rt::FileDecl*> files, CompanyWriteOf what) {
  CompanyWrite write;
  if (what == CompanyWriteOf::OtherRecords && !bufferRead()) {
    write.result = CompanyWrite::Result::NotRead;
    write.message = std::string(kCompanyRecordNotReadText);
    return write;
  }
  rt::LOGOUT(seconds, files);
  if (rt::ErrorCode() != 0) {
    write.result = CompanyWrite::Result::Locked;
    write.message = rt::Error();
    return write;
  }
  // Inside the transaction: no other station can write the record until it ends, so the answer holds.
  const RecordOnFile check = checkAgainstFile(write.stored);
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

bool companyBufferEdited() { return bufferRead() && !sameRecord(SYS, bufferBase.record); }

rt::Status writeCompanyRecord() {
  SYSTEMS_Record stored;
  const RecordOnFile check = checkAgainstFile(stored);
  if (check.result != RecordOnFile::Result::Unchanged) return rt::Status::refused(check.message);
  const SYSTEMS_Record wanted = SYS;
  if (check.onFile) {
    // The record keeps its own identity: the buffer may come from a window that primed it.
    SYS.RecordNo = stored.RecordNo;
    rt::PUT(SYSTEMS_DECL);
  } else {
    rt::ADD(SYSTEMS_DECL);
  }
  if (rt::ErrorCode()) {
    rt::Status failure = rt::fileFailure(check.onFile ? "Saving" : "Inserting", SYSTEMS_DECL);
    SYS = wanted;
    return failure;
  }
  companyRecordWritten();
  return rt::Status::success();
}

}  // namespace kesdata
