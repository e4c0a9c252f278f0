// The class library's file manager and relation manager over the runtime's record-file statements, one
// of each per data file and thread (abc::access("CRHEADER"), abc::relate("CRHEADER")), and the relation
// rules they follow (set as data by the data library).
//
// Results are Levels: LevelBenign (0) on success, LevelNotify when a record is missing or an operation
// failed (the Try forms report nothing; the others raise the error class's message first).
// Rules kept here:
// - Operations open the file on first use (UseFile); Open/Close count, the last Close closes the file.
// - PrimeAutoInc reserves the next number of the auto-numbered field into the buffer; Insert primes one
//   itself when none was primed and the field is 0. CancelAutoInc forgets a primed number: no record was
//   written for it, and the number is not given again.
// - RelationManager::Delete asks the standard confirmation through the delete-confirmation hook (none set:
//   no), then deletes the record and the rows it owns (the references that go with their record), all in
//   one transaction (inside the caller's transaction when one is active).
// - Every write (Insert, Update, the deletes, and their Try forms) keeps the references between files
//   (references.h): what others name a record by is kept while they name it, a field naming another record
//   takes only one on file, a record others name is not deleted. A refusal is said, nothing is written,
//   and Refused() answers true. Inside a caller's transaction the refusal, and any other message of the
//   error class, is shown once that transaction has ended (the window layer's error class: windowerrors.h),
//   so that no other station's write waits on it. No form of a write goes past them; the structure utilities, which carry a
//   new number to every record naming it in one transaction, write through the runtime's statements.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/files/errorclass.h"
#include "platform/classlib/files/references.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/guarded_writes.h"
#include "platform/runtime/store/statements.h"

namespace abc {

namespace detail {
struct CheckOutcome;
struct WriteChecks;
}  // namespace detail
class RecordInForm;
class FormRowsKeeper;

class FileManager {
 public:
  explicit FileManager(const rt::FileDecl& file) : file_(file) {}
  const rt::FileDecl& File() const { return file_; }

  int Open();
  int Close();
  int UseFile();
  bool Opened() const { return opens_ > 0; }

  // The first record whose values of the key (one of this file's) equal the buffer's.
  int Fetch(const rt::Key& key);
  int TryFetch(const rt::Key& key);
  int Next();  // the next record of the current SET; LevelNotify at the end
  int PrimeAutoInc();
  int TryPrimeAutoInc();
  void CancelAutoInc();
  int Insert();
  int TryInsert();
  int Update();
  int TryUpdate();
  // Deletes the current record of this file alone (no confirmation, no rows it owns): refused while any
  // record names it, also a row it owns.
  int TryDelete();
  // Whether the last write or delete was refused by the references between files (and the refusal said).
  bool Refused() const { return refused_; }

  void SetErrors(ErrorClass* errors) { errors_ = errors; }
  ErrorClass* Errors() const { return errors_; }

 private:
  friend class RelationManager;
  // The save of a record a window showed (platform/classlib/window/record_edit.h), which shows the record on
  // file with the user's changes kept where another station changed it, is the only one that leaves that
  // to its caller: as Update, but LevelNotify with error 89 posted and nothing shown for such a record.
  friend class RecordEdit;
  int UpdateUnlessChanged();
  int fail(int messageId, std::string_view text = {});
  int updateFailed();  // the message of the failed PUT just made
  // Runs `write` (a statement on this file) once the references it must keep (`checks`) allow it; `asRead`
  // is the record as read (nullptr for one added).
  // `atOnce`: the form whose own record this write adds, before its user saves it (noted with it).
  int checkedWrite(const detail::WriteChecks& checks, const void* asRead, const std::function<void()>& write,
                   RecordInForm* atOnce = nullptr);
  // Refuses a record whose own number is one only a form's rows are kept under (records_in_forms.h); asked
  // only of a file whose records own rows (ownsRows_, known once referenced() was asked).
  bool refuseFormValue();
  // Says a refusal (an abc::MessageId, its text and the file it names), posts error 5, notes it. Raised
  // inside a caller's transaction, it is shown when that transaction ends (windowerrors.h).
  void sayRefusal(int messageId, const std::string& text, const std::string& file);
  // Ends a checked write or delete: its own transaction committed or rolled back (the failure's error kept),
  // a refusal said; the write's level. `deleted`: the record as read before a delete made first in the
  // transaction, current again when a refusal rolled the delete back.
  // `asRead`: the record as read, whose values go back into the fields a refusal names.
  int finishChecked(bool ownTransaction, const detail::CheckOutcome& out, const rt::RecordAsRead* deleted = nullptr,
                    const void* asRead = nullptr);
  // The file managers' own writes with the plain statements, which their checks keep (guarded_writes.h).
  static rt::RawWrites rawWrites() { return rt::RawWrites(); }
  // Whether a reference touches the file, worked out once for the references in force.
  bool referenced();
  const rt::FileDecl& file_;
  int opens_ = 0;
  bool primed_ = false;
  bool refused_ = false;
  unsigned long referencesSeen_ = 0;
  bool referenced_ = false;
  bool ownsRows_ = false;  // its records own rows of other files (worked out with referenced_)
  const rt::FieldInfo* autoNumbered_ = nullptr;  // the auto-numbered field, found once
  bool autoNumberSought_ = false;
  ErrorClass* errors_ = nullptr;
};

// The standard delete confirmation: asked with the error class's confirmation text, true = delete.
void setDeleteConfirmation(std::function<bool(const std::string& text)> ask);
// Asks it: for a deletion that is not one record's cascade. False without asking when none is set: a run
// that no window has set it for deletes nothing unasked.
bool ConfirmDelete();

class RelationManager {
 public:
  explicit RelationManager(FileManager& me) : me_(me) {}
  FileManager& Me() { return me_; }
  // Opens the file with the files of the rows its records own; Close closes them again.
  int Open();
  int Close();
  // Deletes the current record with the rows it owns; asks first when `query`. Refused (said) while any
  // other record names it or one of those rows.
  int Delete(bool query = true);
  // Deletes the rows the record in the buffer owns, leaving the record itself alone (the rows saved under a
  // number whose own record is never written), in one transaction.
  int DeleteDependents();
  // Delete without the confirmation and without a message but a refusal's: LevelNotify with the runtime's
  // error posted.
  int TryDelete();

 private:
  friend class FormRowsKeeper;
  // A form's unsaved row removed, with the rows it owns: as TryDelete, a refusal left unsaid.
  int deleteUnsaid();
  int deleteWithDependents(bool report, bool sayRefusal = true);
  // Runs `work` in a transaction of its own unless one is active; a refusal it leaves is said, and
  // `report` raises the error class's message of any other failure.
  int runInTransaction(bool report, detail::CheckOutcome& refusal, const std::function<int()>& work,
                       const rt::RecordAsRead* deleted = nullptr, bool sayRefusal = true);
  FileManager& me_;
};

// A write through a manager (its level) as the library's operations word a failure: success; a refusal the
// manager has said (rt::Status::alreadySaid: nothing more to show); else the runtime's error posted, with
// "<operation> <file>" (rt::fileFailure).
rt::Status WriteStatus(const FileManager& fm, int level, std::string_view operation);

// This thread's managers, by declaration or by label or prefix ("CRHEADER", "CRH"); an unknown label
// throws std::invalid_argument.
FileManager& access(const rt::FileDecl& file);
FileManager& access(std::string_view label);
RelationManager& relate(const rt::FileDecl& file);
RelationManager& relate(std::string_view label);
// Every file manager created on this thread (for SetErrors on all of them).
std::vector<FileManager*> threadFileManagers();

}  // namespace abc
