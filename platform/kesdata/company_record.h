// The company record: the first row of SYSTEMS, read one way wherever it is needed, and written one way
// by every window and utility that writes it from the calling thread's SYS buffer.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/own_changes.h"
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
// file is still the one the buffer was read from (the file still empty when it was read empty). A save of
// the record itself compares every field; a write of other records compares only the fields it takes its
// values from, which it names (a change of the job-cost captions refuses no forced payables terms). A
// buffer that was not read through readCompanyRecord on this thread (in the data set now open) holds no
// company's values: written as the record itself it has nothing to compare with and passes, but its
// values are never copied into other records (a window opened by its export with a blank buffer would
// force zeros and blanks into every customer).
enum class CompanyWriteOf {
  Record,        // the company record itself (and the rows that go with its save)
  OtherRecords,  // other records, from the values of the buffer (forced defaults, lengthenings ...)
};

// The fields of the company record a write of other records takes its values from, by their declared
// names (a field with dimensions counts whole). Each writer names its own, as data beside it.
using CompanyFields = std::span<const std::string_view>;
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
// The transaction is a step's (rt::beginStepTransaction: it waits the suite's logout time, write_wait.h).
// Locked: the transaction could not begin in that time (LOGOUT's error stays posted); nothing began.
// Changed (error 89 posted) and Failed (the read's error posted): the transaction has been rolled back.
// NotRead (OtherRecords from a buffer never read): nothing began.
// OtherRecords must name the fields it takes (none named is a fault of the caller: std::logic_error).
CompanyWrite beginCompanyWrite(std::initializer_list<const rt::FileDecl*> files, CompanyWriteOf what,
                               CompanyFields takes = {});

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
  // The record as the window showing the buffer filled it in when it opened (a default for a blank field):
  // `record` but for the window's own values (companyBufferOpened).
  SYSTEMS_Record opened{};
};
CompanyRecordBase companyRecordBase();
void restoreCompanyRecordBase(const CompanyRecordBase& base);
// Whether two reads were of the same record of the same data set (both known).
bool sameCompanyRecordBase(const CompanyRecordBase& a, const CompanyRecordBase& b);
// Whether a write from the buffer was refused (Changed) since the buffer was last read or written, and
// forgets it: a window whose copy a window it opened had refused (a lengthening, the forced defaults, the
// dictionary) reads the record on file, as a refusal of its own save does.
bool takeStaleRefusal();

// Whether the record on file is no longer the one the buffer was read from (another window or station
// has written it since), read without a transaction: the first step of an OK, so that a stale OK is
// refused before it asks anything. A write that goes through still checks inside its transaction. True
// notes the refusal (takeStaleRefusal); a record that cannot be read answers false (the save says why).
bool companyRecordChangedOnFile();

// A window that shows the buffer has filled in values of its own as it opened (a default for a blank field,
// a setting that follows another): the fields in which the buffer now differs from `beforeOpening` (the
// buffer as it was before the window's opening steps) hold the window's values, not the user's changes,
// for takeRecordOnFile.
void companyBufferOpened(const SYSTEMS_Record& beforeOpening);

// After a refused write, as the refusal says: the record on file (`onFile`, read just now) taken into the
// buffer with the user's own changes put back on it, part by part as the windows show the record (a field,
// or a bit of a byte whose bits are check boxes each: companyFlagFields). Every part in which the buffer
// differs from the record it was read from, and from the value the window filled in as it opened, keeps
// the buffer's value (what the user changed, saved or not), every other part takes the file's; the record
// on file is noted as the one the buffer was read from, so that the next save writes both. Returns the
// parts both changed (the file's value and the user's differ from the record read and from each other):
// the buffer keeps the user's value there. A buffer not read from a record on file (read empty, or never)
// takes the file's record as it is.
std::vector<rt::RecordPart> takeRecordOnFile(const SYSTEMS_Record& onFile);
// The fields of the record whose bits are shown each by a check box of its own.
rt::FlagFields companyFlagFields();

// How many times this thread's buffer has taken the record on file so: a window that shows the buffer
// shows it again when the count moved during a step of another window (the forced defaults' refusal).
unsigned long long recordOnFileTaken();


// "Keep SYS and its record base, put both back on failure": a writer that changes the buffer (the
// lengthened accounts, the dictionary's digits) or reads the record into it (a window that works on the
// record on file over its caller's copy) keeps both as they were and has them back however it ends, unless
// it keeps what it did.
class KeptCompanyBuffer {
 public:
  KeptCompanyBuffer();
  ~KeptCompanyBuffer();
  KeptCompanyBuffer(const KeptCompanyBuffer&) = delete;
  KeptCompanyBuffer& operator=(const KeptCompanyBuffer&) = delete;

  // What the writer did stands: nothing is put back.
  void keep() { kept_ = true; }
  // Both back now (and not again).
  void putBack();
  const SYSTEMS_Record& record() const { return record_; }
  const CompanyRecordBase& base() const { return base_; }

 private:
  SYSTEMS_Record record_;
  CompanyRecordBase base_;
  bool kept_ = false;
};

// Whether the buffer, read (or written) as the company record of the data set now open, holds values
// that the record it was read from does not: edits a window made and nothing has saved yet.
bool companyBufferEdited();

// Writes SYS as the company record inside the caller's transaction (begun by beginCompanyWrite for the
// fields the caller takes): the first record of SYSTEMS keeps its identity and takes the fields the buffer
// changed since it was read (the user's unsaved edits and the caller's own), its other fields staying as
// the file holds them (another station's change of a field the caller does not take is kept); the
// buffer then holds the record as written. An empty file gets the buffer. Refused, with nothing written
// and the buffer as it was, when a field changed both in the buffer and on file (to different values), or
// the file holds a record where it was read empty (or none where it held one), or when no setup right
// lets the thread write the record (setup_rights.h, mayWriteCompanyRecord); else the write's failure.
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
