// The company record: the first row of SYSTEMS, read one way wherever it is needed, and written one way
// by every window and utility that writes it from the calling thread's SYS buffer.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"

namespace kesdata {

struct CompanyRecord {
  enum class Result { Found, Empty, Error };
  Result result = Result::Empty;
  std::string message;  // Error: in the file's own words, "<error> Reading Systems" (or "... Opening ...")

  bool found() const { return result == Result::Found; }
  bool failed() const { return result == Result::Error; }
};

// Reads the company record into SYS, opening SYSTEMS for the call when it is not open. Found: SYS holds
// it. Empty (no row) and Error: SYS is cleared and no error stays posted. An error's message is given, not
// shown, with `operation` as its verb: each caller says what a missing record means for it.
// The record read (or that the file held none) is noted as the one the thread's buffer was read from.
CompanyRecord readCompanyRecord(std::string_view operation = "Reading");

// The same read into `stored`, the calling thread's SYS buffer left as it was: the record as it stands in
// the file beside a buffer that holds unsaved edits. Nothing is noted.
CompanyRecord readCompanyRecordInto(SYSTEMS_Record& stored, std::string_view operation = "Reading");

// A window edits the record in the thread's buffer and writes it later; another window, on another thread
// or at another station, may have written the record in between. Written as it stands, the buffer would
// put back what that window changed (the digits of the account segments under lengthened accounts); its
// values copied into other records would force what the company no longer holds (a payables account
// that is no longer in the chart into every vendor) and say it went well. So every write that takes its
// values from the buffer (the record itself, or other records from the record's values) begins here,
// never with a bare LOGOUT: the transaction over the data set, and inside it the check that the record on
// file is still the one the buffer was read from (the file still empty when it was read empty). A buffer
// that was not read through readCompanyRecord on this thread (in the data set now open) holds no company's
// values: written as the record itself it has nothing to compare with and passes, but its values are never
// copied into other records (a window opened by its export with a blank buffer would force zeros and blanks
// into every customer).
enum class CompanyWriteOf {
  Record,        // the company record itself (and the rows that go with its save)
  OtherRecords,  // other records, from the values of the buffer (forced defaults, lengthenings ...)
};
struct CompanyWrite {
  enum class Result { Begun, Locked, Changed, NotRead, Failed };
  Result result = Result::Begun;
  bool onFile = false;        // Begun and Changed: a company record is on file
  SYSTEMS_Record stored{};    // Begun and Changed: the record on file, read inside the transaction
  std::string message;        // Locked: the runtime's error text; Changed: kCompanyRecordChangedText;
                              // NotRead: kCompanyRecordNotReadText; Failed: why
  bool begun() const { return result == Result::Begun; }
  bool changed() const { return result == Result::Changed; }
};

// Begun: the transaction is the caller's to COMMIT or ROLLBACK; SYS is left as it was, and the thread's
// current SYSTEMS record is the one on file, so that a PUT rewrites it with the fields the buffer changed.
// Locked: the transaction could not begin within `seconds` (LOGOUT's error stays posted); nothing began.
// Changed (error 89 posted) and Failed (the read's error posted): the transaction has been rolled back.
// NotRead (OtherRecords from a buffer never read): nothing began.
CompanyWrite beginCompanyWrite(int seconds, std::initializer_list<const rt::FileDecl*> files, CompanyWriteOf what);

// The buffer has been written as the company record (by every writer of it): later writes compare the
// file with the record as it now stands. Called inside the writer's transaction, before it commits: read
// after it, the record could already be another station's. A writer whose single PUT is its own
// transaction calls it at once after the PUT (another station's write can then come in between).
void companyRecordWritten();

// What the buffer was read from, taken by a writer before its transaction and put back when the
// transaction is rolled back after the record was written in it.
struct CompanyRecordBase {
  enum class State { Unknown, Empty, Found };
  unsigned long long dataSet = 0;  // rt::storeGeneration() of the read
  State state = State::Unknown;
  SYSTEMS_Record record{};
};
CompanyRecordBase companyRecordBase();
void restoreCompanyRecordBase(const CompanyRecordBase& base);
// Whether two reads were of the same record of the same data set (both known).
bool sameCompanyRecordBase(const CompanyRecordBase& a, const CompanyRecordBase& b);
// Whether a write from the buffer was refused (Changed) since the buffer was last read or written, and
// forgets it: a window whose copy a window it opened had refused (a lengthening, the forced defaults, the
// dictionary) reads the record on file, as a refusal of its own save does.
bool takeStaleRefusal();

// Whether the buffer, read (or written) as the company record of the data set now open, holds values
// that the record it was read from does not: edits a window made and nothing has saved yet.
bool companyBufferEdited();

// Writes SYS as the company record inside the caller's transaction (begun by beginCompanyWrite): the first
// record of SYSTEMS keeps its identity and takes the fields the buffer changed, or the buffer is added to an
// empty file. Refused, with nothing written and the buffer as it was, when the record on file is not the one
// the buffer was read from; else the write's failure.
rt::Status writeCompanyRecord();

// The message of a write refused because the record changed since the buffer was read, and the words a
// refusal of a whole run ends with.
inline constexpr std::string_view kCompanyRecordChangedText =
    "The company options were changed by another window or station after this window read them.";
inline constexpr std::string_view kNothingChanged = "||Nothing has been changed.";
// The refusal of values taken from a buffer that no company record was read into.
inline constexpr std::string_view kCompanyRecordNotReadText =
    "The company options this window would apply were never read from the company's record.";

}  // namespace kesdata
