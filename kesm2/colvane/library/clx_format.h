// The Colvane view exchange file (.clx) as text: one view written as TAB-separated "CRH", "CRD" and
// "CRL" lines ending in CR LF, and such text read back into view records. No data file is touched here.
//
// Writing: text fields without trailing blanks (a TAB, CR or LF inside one is written as a blank, so
// the line keeps its field order); BYTE, USHORT, LONG, ULONG and DATE fields as decimal integers (a
// date as its day number); DECIMAL and REAL as plain decimal numbers, whole values without a point
// ("0", "17", "2025"), a REAL with the fewest digits that read back to the same value. Lines are
// written whole, however long the filter or formula.
// Reading: lines of any length (LF or CR LF, a UTF-8 byte-order mark skipped; a CR alone refuses the
// file); a line that is not UTF-8 is read as Windows-1252. A line's kind is its text, leading blanks
// ignored, up to the first TAB; lines of another kind are skipped. Missing fields read as blank or 0, extra fields are ignored; text longer than its field is
// cut to the field's width; a number field whose text is not a number (or does not fit) reads as 0.
// The row identities (ReportID, RecordID, LimitID) are neither written nor read.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/crdetail.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/crlimits.h"
#include "kesm2/colvane/library/clx_text.h"

namespace kesm2 {

// One view as the exchange file carries it: its header, its columns in key order, its filter elements.
struct ClxView {
  kesdata::CRHEADER_Record header{};
  std::vector<kesdata::CRDETAIL_Record> columns;
  std::vector<kesdata::CRLIMITS_Record> limits;
};

// One line, without its line end.
std::string clxLine(const kesdata::CRHEADER_Record& header);
std::string clxLine(const kesdata::CRDETAIL_Record& column);
std::string clxLine(const kesdata::CRLIMITS_Record& limit);

// The whole file of one view: the CRH line, one CRD line per column, one CRL line per element, each
// followed by CR LF.
std::string clxFileText(const ClxView& view);

enum class ClxLineKind { Header, Column, Limit, Other };
ClxLineKind clxLineKind(std::string_view line);
// The kind of a line given as its fields (ClxLineReader).
ClxLineKind clxLineKind(const std::vector<std::string>& fields);

// Reads a line's fields into a record (its identity fields are left as they are).
void readClxLine(std::string_view line, kesdata::CRHEADER_Record& header);
void readClxLine(std::string_view line, kesdata::CRDETAIL_Record& column);
void readClxLine(std::string_view line, kesdata::CRLIMITS_Record& limit);

// Reads a line's fields (the kind first) into a record; false when the line holds fewer fields than its
// kind has (the missing ones are read as blank or 0).
bool readClxFields(const std::vector<std::string>& fields, kesdata::CRHEADER_Record& header);
bool readClxFields(const std::vector<std::string>& fields, kesdata::CRDETAIL_Record& column);
bool readClxFields(const std::vector<std::string>& fields, kesdata::CRLIMITS_Record& limit);

// The views of a file: each CRH line starts one; the CRD and CRL lines after it belong to it.
struct ClxParseResult {
  std::vector<ClxView> views;
  std::string message;  // why the file was refused; empty when it was read
  int shortLines = 0;   // view lines with fewer fields than their kind holds
  bool ok() const { return message.empty(); }
};

// The message of a file whose first line is not a view header.
inline constexpr std::string_view kClxNotAViewFile =
    "The file is not a Colvane View export file: its first line is not a View header (CRH).";

// Reads the file's bytes. A file whose first line is not a CRH line (an empty file among them) is
// refused with kClxNotAViewFile, a file with lines ending in CR alone with kClxCarriageReturnLines; a
// refused file gives no views.
ClxParseResult parseClxFile(std::string_view bytes);

}  // namespace kesm2
