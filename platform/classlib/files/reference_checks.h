// Internal to the file and relation managers: the checks of references.h made at a write, and the words
// of their refusals.
#pragma once
#include <string>
#include <vector>

#include "platform/classlib/files/references.h"

namespace abc {
class RecordInForm;
}  // namespace abc

namespace abc::detail {

// What a check came to: nothing in the way, a refusal to say (its message number and %Message text, the
// file it names), or a read that failed (the runtime's error posted).
struct CheckOutcome {
  int refusal = 0;  // a MessageId; 0 none
  std::string text;
  std::string file;
  bool failed = false;
  // A change refused for what names the record: the fields others name it by, put back to their values
  // as read.
  std::vector<int> restore;
  // A row added that names the record a form on this thread holds and has not saved under those values
  // yet: the form's, carried with its record when the form saves it.
  RecordInForm* form = nullptr;
  const Reference* formBy = nullptr;
  bool allowed() const { return refusal == 0 && !failed; }
};

// A few references, held in place (a write checks a handful; a file of many names spills to the heap).
class ReferenceList {
 public:
  void push_back(const Reference* r) {
    if (size_ < kInPlace) inPlace_[size_] = r;
    else spilled_.push_back(r);
    ++size_;
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const Reference* operator[](std::size_t i) const { return i < kInPlace ? inPlace_[i] : spilled_[i - kInPlace]; }
  class const_iterator {
   public:
    const_iterator(const ReferenceList& list, std::size_t at) : list_(&list), at_(at) {}
    const Reference* operator*() const { return (*list_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

   private:
    const ReferenceList* list_;
    std::size_t at_;
  };
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, size_}; }

 private:
  static constexpr std::size_t kInPlace = 8;
  const Reference* inPlace_[kInPlace];  // the first size_ hold one
  std::vector<const Reference*> spilled_;
  std::size_t size_ = 0;
};

// The references a write of the record in `record` must check: those it changed (from `asRead`, the record
// as read; nullptr for a record added, whose fields that name others are all checked, and whose own fields
// no record can name yet).
struct WriteChecks {
  ReferenceList naming;   // this record names another by a field that changed
  ReferenceList owners;   // a row added names the record that owns it
  ReferenceList named;    // others name this record by a field that changed, and keep it
  ReferenceList carried;  // its own rows name it by a field that changed: they go with it
  RecordInForm* form = nullptr;          // the form saving this record, with rows of its own to carry
  bool none() const { return naming.empty() && owners.empty() && named.empty() && carried.empty() && !form; }
};
WriteChecks writeChecks(const rt::FileDecl& file, const void* record, const void* asRead);
// Runs them: the first field naming no record on file, else every reference that still names the record.
CheckOutcome runWriteChecks(const WriteChecks& checks, const rt::FileDecl& file, const void* record, const void* asRead);

// Whether any reference names records of the file, or names by its records' fields.
bool referencesFile(const rt::FileDecl& file);
// A number that changes whenever the references in force may have changed: what a file manager worked out
// of them for its file holds while it stays the same.
unsigned long referencesGeneration();
// Whether a delete of the record must read anything (a reference names its file).
bool deleteChecked(const rt::FileDecl& file);
// The records that keep the record from being deleted: those naming it by a restricting reference, and
// when `alone` (a delete that takes no owned rows with it) the owned rows too.
CheckOutcome deleteRefusal(const rt::FileDecl& file, const void* record, bool alone);

// The references by which rows are owned by records of `file`: they go with their owner.
std::vector<const Reference*> ownedRows(const rt::FileDecl& file);
// The references by which records of `rows` are owned by records of another file.
std::vector<const Reference*> ownersOf(const rt::FileDecl& rows);
// Whether the naming record names the named one by `r` (a value in its first field, its row tests passed,
// the values of every pair alike).
bool namesRecord(const Reference& r, const void* naming, const void* named);
// Puts into a naming record the values by which it names the named one by `r`, and the texts of the rows'
// tests it must hold.
void setNamingValues(const Reference& r, const void* named, void* naming);

// Whether the rows a record owns by `r` are still its rows under the values `record` holds: a row test on a
// field they are named by may fail for a new value (a state's withholding tables are its rows but for the
// federal ones, "US").
bool rowsFollow(const Reference& r, const void* record);
// "2 records name this state: withholding tables.": what a refusal says of `count` records naming by `r`.
std::string namingText(const Reference& r, long long count);

// Whether the naming record passes the reference's row tests (a state's withholding tables are its rows
// but the federal ones): a row that does not is no row of the record it shares the value with.
bool passesRows(const Reference& r, const void* record);

// The record's fields others make, as the data library declares them (setMadeFields).
void makeFields(const rt::FileDecl& file, void* record);

// The error class a file manager without its own says a refusal through (nullptr: none is in force).
class ErrorClass* fallbackErrors();

}  // namespace abc::detail
