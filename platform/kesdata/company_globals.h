// The data library's globals that mirror the company record (SYSTEMS) while the suite runs: which global
// takes which field, as one table. The main program sets them all from the record when it opens a
// company; a window that writes the record keeps in step the ones whose field it changed; the option
// windows that copy options into globals on OK name the globals, and the table says where each comes from.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"

namespace kesdata {

// Every mirrored global from the calling thread's SYSTEMS buffer.
void mirrorCompanyRecord();

// What the main program does when it opens a company: reads the company record as stored (SYSTEMS
// opened for the call when it is not open) and, when there is one, sets every mirrored global from it.
// The calling thread's SYSTEMS buffer is left as it was; no record, or one that cannot be read (its
// message given), leaves the globals as they were.
CompanyRecord mirrorStoredCompanyRecord();

// The named globals only (names as findGlobal takes them: "JOBIDLEN", "ACCNUMLEN[1]", "GLO:CURRENCY").
// A name the table does not hold is a fault of the caller: std::logic_error.
void mirrorCompanyRecord(std::span<const std::string_view> globals);
// The same from a record other than the buffer (the record as it stands in the file).
void mirrorCompanyRecord(const SYSTEMS_Record& record, std::span<const std::string_view> globals);

// The globals whose field differs between `before` (the record as it was stored before a write) and the
// calling thread's buffer (the record as written): the others keep their values, so a value a script set
// for a run stands until the record's own field changes.
void mirrorChangedFields(const SYSTEMS_Record& before);

// After a write from the buffer was refused because the record on file changed: the record on file read
// into the buffer with the user's own changes put back on it (takeRecordOnFile, which names the fields
// both changed), and the globals that mirror a field on which the buffer and the file differ follow the
// file. A read that fails leaves the buffer as it was; its message is given, not shown.
struct RecordOnFileRead {
  CompanyRecord read;
  std::vector<rt::RecordPart> changedBothWays;  // the parts the user and the file both changed
};
RecordOnFileRead rereadCompanyRecord();

}  // namespace kesdata
