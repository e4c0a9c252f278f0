// The rights to kinds of records: one byte of the user's USERFILE row per kind (the bytes the file
// cabinet tests before it opens a record's own form: 168 vendors, 212 customers, 261 employees, 472
// contacts, 308 jobs, 349 equipment, 381 and 382 items, 114 ledger accounts), and the one check every form
// that opens a record passes, the module stand-ins' forms among them, whoever opens them (a drill-down,
// the file cabinet, a script) and to whatever end (to view, change or add).
//
// - A record of a master file is of its own kind; an invoice, an order, a check, a ledger line, a note or
//   an attachment goes by its owner (an AR invoice is a customer's, a payroll check an employee's). Which files are of
//   which kind is data, one table (record_rights.cpp).
// - A user without the kind's right (or without a USERFILE row) is told in the cabinet's words ("User " +
//   USERID + " is not allowed to view Vendor Records.", titled "Insufficient Access Level"), and the form
//   does not open. An employee's record (and one that belongs to an executive) keeps the payroll rights too
//   (payroll_rights.h): an executive's to a user without the executive right is refused in its own words.
// - A posted record (an invoice, a check, a ledger line, a receipt, the post log) is shown, never
//   rewritten: whatever its caller asks, its form opens it to view.
#pragma once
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
// nullptr when no kind right guards the file's records (the setup records of a module: cost codes, states).
const RecordKind* recordKindOf(const rt::FileDecl& file);
// The kind of a master file by its label.
const RecordKind* masterKind(std::string_view masterLabel);

// Whether a user's row holds the kind's right(s).
bool holdsRecordRight(const RecordKind& kind, const USERFILE_Record& row);

// The one check before a form opens the record in this thread's buffer of `file` (or a new one whose
// owner its caller has set): the kind's right of the user this thread runs for (USERID), then, for an
// existing record, the payroll rights' executive rule. Refused: said, and true.
bool refusesRecord(const rt::FileDecl& file, bool newRecord);

// Whether the records of a file are posted: shown, not rewritten.
bool postedRecords(const rt::FileDecl& file);

inline constexpr std::string_view kRecordRightCaption = "Insufficient Access Level";

}  // namespace kesdata
