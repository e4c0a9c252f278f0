// ImageListQueue: the documents and notes of the record selected in the cabinet tree, as the attachment
// list shows them, with the operations on the list that need no window: filling a row from the index, the
// "Attached to:" text, the type icons, the sort by a column header and the tags.
//
// A row is filled only from the IMAGES or NOTES row it names: when that row has gone since the index was
// built, the row is left out (never filled from what the record buffer held).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/cabinet/attachment_index.h"
#include "kesm2/cabinet/owners.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

struct AttachmentRow {
  rt::Byte tag = 0;
  long tagIcon = 1;            // 1 untagged, 2 tagged
  std::string imageType;       // IQImageType: "PDF" ... "Note"
  long typeIcon = 0;
  std::string shortFileName;   // "Filename"
  std::string type;            // "Attached to:"
  std::string caption;         // "Caption"
  rt::Date date = 0;           // "Date"
  std::string fileName;        // "Path and Filename"
  rt::ULong imageId = 0;
  rt::ULong noteId = 0;
  rt::RecordAsRead shown;      // its IMAGES or NOTES record as the list read it: what its delete acts on
};

// CabinetUserQueue: every user of USERFILE with the name a note shows.
struct CabinetUser {
  std::string id;
  std::string name;
};
std::vector<CabinetUser> cabinetUsers();

// Whether an index row belongs to the owner (the personal folder's rows by the current user).
bool ownerHasRow(const Owner& owner, const IndexRow& row, std::string_view userId);

// The "Attached to:" text of an index row of the owner: the transaction it came from ("Invoice 1042",
// "Receipt 77", "Payroll 03/13/20") or the kind's caption ("Vendor Record").
std::string attachedTo(const Owner& owner, const IndexRow& row);

// FillAttachmentRow: false when the row's IMAGES or NOTES row cannot be read.
bool fillAttachmentRow(const IndexRow& row, const std::vector<CabinetUser>& users, AttachmentRow& out);

// The IMAGES or NOTES record a list row shows, as this thread last read or wrote it (a form's save), read
// again when the file's current record is another one; not valid when it cannot be read.
rt::RecordAsRead shownRecord(const AttachmentRow& row);

// The list icon of a document type (AddAttachmentRow).
long typeIcon(std::string_view imageType);

// The text after the last "\" (or "/") of a stored path; the whole path when it has none.
std::string shortName(std::string_view path);

// The list of the owner's documents and notes, in index order.
std::vector<AttachmentRow> listAttachments(const Owner& owner, const AttachmentIndex& index,
                                           const std::vector<CabinetUser>& users, std::string_view userId);

// The sortable columns (3 to 7) and their plain header texts.
inline constexpr int kFirstSortColumn = 3, kLastSortColumn = 7;
std::string_view plainHeader(int column);

// SortAttachmentList on the list and its headers (headers[c - 3] for column c): ascending unless the
// header shows "[+]"; the other sortable headers go back to their plain texts; answers the row (1-based, 0
// none) holding the selected row's document afterwards (for a note, the first note row).
int sortAttachments(std::vector<AttachmentRow>& rows, std::vector<std::string>& headers, int column, int selected);

// Tags: one row, every row, or none.
void toggleTag(AttachmentRow& row);
void setAllTags(std::vector<AttachmentRow>& rows, bool tagged);
bool anyTagged(const std::vector<AttachmentRow>& rows);

}  // namespace kesm2::cabinet
