// The references between data files, as the file and relation managers keep them at every write: which
// fields of a file's records name a record of another file by which of its fields. The data library sets
// them, as data, for all threads (platform/kesdata/references.h says which there are).
//
// Rules kept at the file manager's writes (filemanager.h), for every form and list row that writes through
// it:
// - A change of a record is refused while another record names it by a field the change alters (a state's
//   code while employees' state rows name the state): the refusal names what names it ("11 records name
//   this state: employees' state rows, prior-quarter state rows, a withholding table.") and nothing is
//   written. Carrying a new number to every record that names one is the structure utilities' work; they
//   write past the file managers.
// - A field that names a record takes only a record on file: a changed one (every one of a record added,
//   but for the rows a record owns, which its form writes before itself) that names none is refused as
//   "The value for <the field as the window shows it> must be found in the <file> file.", nothing written.
//   A blank (the reference's first field blank or zero) names nothing.
// - A delete takes with it the rows the record owns (OnDelete::Cascade, deepest first) and is refused while
//   any other record names it, or names a row it would take (OnDelete::Restrict), in the same words.
// - A refusal is said through the file manager's error class (the window layer's in force when it has none),
//   also by the Try forms: it is the user's to mend, not a failure of the data set. Made inside a caller's
//   transaction, it is shown once that transaction has been committed or rolled back. The runtime's error 5
//   ("Access Denied") stays posted, and FileManager::Refused() answers true until its next write.
// - The checks read the key each side declares (held_values.h: one statement per reference, a point read
//   of the named record or a question whether any record names it), inside the write's transaction.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"

namespace abc {

// What deleting a named record does to the records that name it.
enum class OnDelete { Cascade, Restrict };

// A test of a naming record: the field holds the text (or, `differs`, any other); only records that pass
// every test of a reference name a record by it.
struct ReferenceRow {
  int field = -1;
  std::string text;
  bool differs = false;
};

struct Reference {
  const rt::FileDecl* naming = nullptr;  // the file whose records name
  std::vector<int> namingFields;          // its fields (layout indexes) that hold the name, in pairs with
  const rt::FileDecl* named = nullptr;    // the named file's
  std::vector<int> namedFields;           //   fields that hold it
  std::vector<bool> noCase;               // per pair: compared without regard to case
  std::vector<ReferenceRow> rows;         // the naming records that name by it (none: every one)
  rt::Key namedKey;                       // the key a named record is read by
  rt::Key namingKey;                      // the key the naming records are found by (invalid: read through)
  int namingKeyHeld = 0;                  // its leading components the naming fields and the rows' texts hold
  OnDelete onDelete = OnDelete::Restrict;
  // How messages call the naming records, one and several ("a withholding table", "withholding tables"),
  // and the named record ("state"): texts that live as long as the references.
  std::string_view namingOne, namingMany, namedWords;
};

// The references in force for all threads, set by the data library when a data set opens, from tables
// that live as long as the program: `owned`, those by which rows are owned by their records
// (OnDelete::Cascade), at once, since a relation manager opens the owned rows' files with their owner's;
// every one from `every` the first time a write or a delete asks about them, so that a run that writes
// nothing through a file manager never works them out.
// `involved` gives every file a reference names or names by (more do no harm), in the order of their
// addresses, the first time a write asks: a write of any other file asks nothing, and works nothing out.
void setReferences(std::span<const Reference> owned, std::function<std::span<const rt::FileDecl* const>()> involved,
                   std::function<std::span<const Reference>()> every);

// Two hooks the window layer sets: the caption of a field as the windows open on this thread show it (blank
// when none does), and the error class a file manager without one of its own says a refusal through.
class ErrorClass;
void setFieldCaptions(std::function<std::string(const rt::FieldInfo& field, const void* record)> caption);
void setFallbackErrors(std::function<ErrorClass*()> errors);

// What a run over many records checks before it writes any (a file manager checks each write itself):
// whether the record (of r.naming) names a record by `r`, its first naming field holding a value and the
// reference's row tests passed; and how many records on file the naming record names by `r` (1 or 0; -1
// when the read failed). Inside a write transaction a record found is not read again while this thread takes
// none of its file's records away (rewrites, deletes, makes the file anew or removes it: rt::takenAwaySerial);
// the file managers' checks of a write ask the same.
bool namesByReference(const Reference& r, const void* record);
long long namedRecordsOnFile(const Reference& r, const void* naming);

// Fields a record's others make (a cost line's combined key and entry mask from its job, cost code, type
// and group): set as the data library declares them before a record is written through a file manager, so
// that they never disagree with what they are made of.
void setMadeFields(std::function<void(const rt::FileDecl& file, void* record)> make);

}  // namespace abc
