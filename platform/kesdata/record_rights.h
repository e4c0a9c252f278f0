// The rights to the records of every file a stand-in form or list of the module libraries opens over,
// and the one check each of them passes, whoever opens it (a drill-down, the file cabinet, a setup
// window, a script) and to whatever end (to view, change or add).
//
// Every such file is classified in one table (record_rights.cpp), as one of:
// - a kind of record: one byte of the user's USERFILE row per kind (the bytes the file cabinet tests
//   before it opens a record's own form: 168 vendors, 212 customers, 261 employees, 472 contacts, 308
//   jobs, 349 equipment, 381 and 382 items, 114 ledger accounts). A record of a master file is of its own
//   kind; an invoice, an order, a check, a ledger line, a bank row, a note or an attachment goes by its
//   owner (an AR invoice is a customer's, a payroll check an employee's; a note or an attachment whose
//   owner is of no kind, the personal folder's, by none). A user without the kind's right (or without a
//   USERFILE row) is told in the cabinet's
//   words ("User " + USERID + " is not allowed to view Vendor Records.", titled "Insufficient Access
//   Level"). An employee's record (and one that belongs to an executive) keeps the payroll rights too
//   (payroll_rights.h): an executive's to a user without the executive right is refused in its own words.
// - a table of the payroll setup (what the payroll setup hub's windows edit: deductions, other pay types,
//   federal, state and local taxes, the fringe dictionary, unions and their pay tables): the payroll setup
//   right (setup_rights.h, byte 475), refused in the setup windows' words. A record of one opened to view
//   from a view's drill-down opens for a user who may run the view, without it: the view lists the same
//   rows (OpenedFromView). Changed or added, it keeps the payroll setup right, whatever opens the form.
// - open to every user, declared so one file at a time, with whether a stand-in may write it.
// A file classified nowhere opens for nobody: "No user is allowed to view APInvPmt Records: no right is
// declared for them." So a stand-in added over a file nobody has classified is refused, not let through.
//
// A stand-in opened from inside a window a setup right let in (setup_rights.h) is not asked the right of
// its file again only when that window declares the file among the forms it opens: the direct-deposit
// settings open a checking account's bank form and an employee's direct deposit for a user the payroll
// setup right let in. Any other stand-in opened there is asked its own right. The executive rule is kept
// there too.
//
// A posted record (an invoice, a check, a ledger line, a receipt, the post log), and a record of an open
// file no stand-in may write (a dictionary or a lookup table), is shown, never rewritten: whatever its
// caller asks, its form opens it to view.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/kesdata/files/userfile.h"
#include "platform/runtime/store/filedecl.h"

namespace kesdata {

// A kind of record: its right bytes (a second one when the kind needs both; 0 when not) and the end of the
// refusal's words.
struct RecordKind {
  std::string_view master;  // the master file's label ("APVENDOR")
  int right;
  int secondRight;
  std::string_view refusal;  // " is not allowed to view Vendor Records."
};

// The kind of the record in this thread's buffer of `file` (its owner's, for a document or a note);
// nullptr when it is of no kind (a file of no kind; a note or an attachment of no owner of a kind).
const RecordKind* recordKindOf(const rt::FileDecl& file);
// The kind of a master file by its label.
const RecordKind* masterKind(std::string_view masterLabel);

// Whether a user's row holds the kind's right(s).
bool holdsRecordRight(const RecordKind& kind, const USERFILE_Record& row);

// What a form is asked to do with a record: show it, change it (or delete it), or add a new one.
enum class RecordUse : unsigned char { View, Change, Add };
// The use of a form's request (GLOBALREQUEST): 1 adds, 6 views, any other changes.
RecordUse recordUseOf(int request);

// The one check before a form opens the record in this thread's buffer of `file` (or a new one whose
// owner its caller has set), for the user this thread runs for (USERID): the file's right, then, for an
// existing record, the payroll rights' executive rule. Refused: said, and true. A form let in only by
// the view it was opened from (OpenedFromView) is let in to view: the caller opens it read-only.
bool refusesRecord(const rt::FileDecl& file, RecordUse use);

// A view's drill-down opening the record of `file` its row was built from: while this lives, the form the
// drill-down opens over `file` (by its export, before any window of its own) may show a payroll setup
// table's record without the payroll setup right. Only a drill-down from a view the user may run (the
// right of its report type) makes one.
class OpenedFromView {
 public:
  explicit OpenedFromView(const rt::FileDecl& file);
  ~OpenedFromView();
  OpenedFromView(const OpenedFromView&) = delete;
  OpenedFromView& operator=(const OpenedFromView&) = delete;

 private:
  const rt::FileDecl* outerFile_;
  std::size_t outerWindows_;
};

// The check before a list of the records of `file` (a selection browse, the pick list of the filters,
// the option windows and the project documents) opens: a payroll setup table's right; a file no right is
// declared for, or whose records go each by its own owner (notes, attachments: a list would show every
// owner's), lists for nobody. A list of the records of a kind opens for every user (the payroll rights
// keep an executive's out of it): it names them to pick one, and the kind's right is asked when one is
// opened. Refused: said, and true.
bool refusesList(const rt::FileDecl& file);

// Whether a stand-in shows the records of a file and never rewrites them: posted records, and those of
// an open file declared so.
bool viewOnlyRecords(const rt::FileDecl& file);

// The refusal of a file classified nowhere ("No user is allowed to view APInvPmt Records: no right is
// declared for them."), the file named as its windows name it.
std::string unclassifiedRefusal(const rt::FileDecl& file);

inline constexpr std::string_view kRecordRightCaption = "Insufficient Access Level";

}  // namespace kesdata
