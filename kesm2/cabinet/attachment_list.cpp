// The attachment list's rows: filled from the index, their "Attached to:" texts, icons, sort and tags.
#include "kesm2/cabinet/attachment_list.h"

#include <algorithm>
#include <array>

#include "kesm2/cabinet/fetch.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"

namespace kesm2::cabinet {

namespace {

using namespace kesdata;

// Each owner kind: the index field that names its records and the caption of a row of the record itself.
struct OwnerMatch {
  std::string_view kind;
  std::string_view recordCaption;
  // A captureless lambda converts to this plain pointer, which lets the table be constexpr. userId
  // is read by the User entry alone; the other kinds compare the row with the owner.
  bool (*matches)(const Owner& owner, const IndexRow& row, std::string_view userId);
};
// Text keys are clipped on both sides and an empty key in the row is refused, because an index row
// leaves unused text fields empty and two blanks would compare equal. The numeric kinds have no
// such test, so the owner must carry a non-zero numericId: 0 would match each row whose field was
// left at its default.
constexpr OwnerMatch kMatches[] = {
    {"APVendor", "Vendor Record", [](const Owner& o, const IndexRow& r, std::string_view) { return r.vendorId == o.numericId; }},
    {"ARCust", "Customer Record", [](const Owner& o, const IndexRow& r, std::string_view) { return r.customerId == o.numericId; }},
    {"PREmp", "Employee Record", [](const Owner& o, const IndexRow& r, std::string_view) { return r.employeeId == o.numericId; }},
    {"CMMaster", "Contact Record", [](const Owner& o, const IndexRow& r, std::string_view) { return r.contactId == o.numericId; }},
    {"JCHeader", "Job Record", [](const Owner& o, const IndexRow& r, std::string_view) { return rt::clip(r.jobId) == rt::clip(o.textId) && !r.jobId.empty(); }},
    {"EQHeader", "Equipment Record", [](const Owner& o, const IndexRow& r, std::string_view) { return rt::clip(r.equipmentId) == rt::clip(o.textId) && !r.equipmentId.empty(); }},
    {"INMaster", "Item Record", [](const Owner& o, const IndexRow& r, std::string_view) { return rt::clip(r.itemId) == rt::clip(o.textId) && !r.itemId.empty(); }},
    {"GLMaster", "GL Account Record", [](const Owner& o, const IndexRow& r, std::string_view) { return rt::clip(r.account) == rt::clip(o.textId) && !r.account.empty(); }},
    {"User", "User Record", [](const Owner&, const IndexRow& r, std::string_view user) { return !r.userId.empty() && rt::clip(r.userId) == rt::clip(user); }},
};

// The pointer leads into the static table, so it stays valid for the whole run. An unknown kind
// gives nullptr, which ownerHasRow turns into false and attachedTo into an empty text.
const OwnerMatch* matchOf(std::string_view kind) {
  for (const OwnerMatch& m : kMatches)
    if (m.kind == rt::clip(kind)) return &m;
  return nullptr;
}

std::string payrollDate(rt::Date date) { return "Payroll " + rt::format(static_cast<long long>(date), "@d01"); }

constexpr std::array<std::string_view, 5> kHeaders = {"Filename", "Attached to:", "Caption", "Date",
                                                      "Path and Filename"};

}  // namespace

std::vector<CabinetUser> cabinetUsers() {
  std::vector<CabinetUser> users;
  const rt::OpenFiles opened{&USERFILE_DECL};
  // Each step of the scan replaces the USR buffer, so the loop copies the fields out before going
  // on. The ids are kept clipped, the form fillAttachmentRow compares with.
  rt::Scan scan(USERFILE_DECL);
  while (scan.next()) users.push_back({USR.UserID.clip(), USR.FirstName.clip() + " " + USR.LastName.clip()});
  return users;
}

bool ownerHasRow(const Owner& owner, const IndexRow& row, std::string_view userId) {
  const OwnerMatch* m = matchOf(owner.kind);
  return m && m->matches(owner, row, userId);
}

// A transaction test needs both the owner's kind and a non-zero id, and the first that holds wins:
// a vendor row with apInvB = 0 and apInv = 12 passes the first test by and shows the number read
// through API, while a row with neither gets "Vendor Record". The reads overwrite the record
// buffers of the transaction files.
std::string attachedTo(const Owner& owner, const IndexRow& r) {
  const OwnerMatch* m = matchOf(owner.kind);
  if (!m) return {};
  const std::string_view kind = m->kind;
  // A transaction that cannot be read any more gives its prefix and a blank number, as the read leaves the
  // cleared buffer.
  if (kind == "APVendor" && r.apInvB)
    return (fetch(APINVB_DECL, APIB_Key::KeyInvoiceID, [&] { APIB.InvoiceID = r.apInvB; }), "Invoice " + APIB.InvoiceNo.clip());
  if (kind == "APVendor" && r.apInv)
    return (fetch(APINV_DECL, API_Key::KeyInvoiceID, [&] { API.InvoiceID = r.apInv; }), "Invoice " + API.InvoiceNo.clip());
  if (kind == "ARCust" && r.arInvB)
    return (fetch(ARINVB_DECL, ARIB_Key::KeyInvoiceID, [&] { ARIB.InvoiceID = r.arInvB; }), "Invoice " + ARIB.InvoiceNo.clip());
  if (kind == "ARCust" && r.arInv)
    return (fetch(ARINV_DECL, ARI_Key::KeyInvoiceID, [&] { ARI.InvoiceID = r.arInv; }), "Invoice " + ARI.InvoiceNo.clip());
  if (kind == "ARCust" && r.arRcptB) {
    fetch(ARRCPTB_DECL, ARRB_Key::KeyReceiptNumber, [&] { ARRB.ReceiptNumber = r.arRcptB; });
    return "Receipt " + std::to_string(ARRB.ReceiptNumber);
  }
  if (kind == "ARCust" && r.arRcpt) {
    fetch(ARRCPT_DECL, ARR_Key::KeyReceiptNumber, [&] { ARR.ReceiptNumber = r.arRcpt; });
    return "Receipt " + std::to_string(ARR.ReceiptNumber);
  }
  if (kind == "PREmp" && r.prTimHd) {
    fetch(PRTIMHD_DECL, PRTH_Key::KeyTimesheetID, [&] { PRTH.TimesheetID = r.prTimHd; });
    return payrollDate(PRTH.WeekEnding);
  }
  if (kind == "PREmp" && r.prTrans) {
    fetch(PRTRANS_DECL, PRTR_Key::KeyTransID, [&] { PRTR.TransID = static_cast<rt::Long>(r.prTrans); });
    return payrollDate(PRTR.PeriodEndDate);
  }
  return std::string(m->recordCaption);
}

std::string shortName(std::string_view path) {
  const std::string clipped = rt::clip(path);
  // Both separators are searched and the last of either counts: "C:\Docs\inv.pdf" gives "inv.pdf",
  // and a path that ends in a separator gives an empty name.
  const std::size_t slash = clipped.find_last_of("\\/");
  return slash == std::string::npos ? clipped : clipped.substr(slash + 1);
}

// An image id takes precedence over a note id, and a row with neither gives false. Pass a fresh
// AttachmentRow: the id of the other kind is not reset here, and a failed read has already
// overwritten out.shown, so drop the row on false as listAttachments does.
bool fillAttachmentRow(const IndexRow& row, const std::vector<CabinetUser>& users, AttachmentRow& out) {
  if (row.imageId != 0) {
    out.shown = fetchAsRead(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(row.imageId); });
    if (!out.shown.valid()) return false;
    out.caption = IMG.Caption.clip();
    out.imageType = IMG.DocType.clip();
    out.date = IMG.FileDate;
    out.imageId = static_cast<rt::ULong>(IMG.RecordID);
    out.fileName = rt::clip(rt::sub(IMG.FileName.view(), 1, 240));
    // The name comes from the full stored path, while fileName keeps its first 240 characters at
    // most, so a longer path still shows its real file name.
    out.shortFileName = shortName(IMG.FileName.view());
    // This has to follow the line that sets shortFileName. A caption that merely repeats the file
    // name, in whatever case, is blanked.
    if (rt::equalNoCase(out.caption, out.shortFileName)) out.caption.clear();
    return true;
  }
  if (row.noteId == 0) return false;
  out.shown = fetchAsRead(NOTES_DECL, NOTE_Key::KeyRecordID, [&] { NOTE.RecordID = row.noteId; });
  if (!out.shown.valid()) return false;
  out.caption = NOTE.Heading.clip();
  out.imageType = "Note";
  out.date = NOTE.Date;
  out.noteId = NOTE.RecordID;
  // For a note this column carries the start of its text, cut at 240 characters.
  out.fileName = rt::clip(rt::sub(NOTE.Note.view(), 1, 240));
  const std::string user = NOTE.UserID.clip();
  if (user.empty()) {
    out.shortFileName = "Note";
  } else {
    auto u = std::find_if(users.begin(), users.end(), [&](const CabinetUser& c) { return c.id == user; });
    // cabinetUsers joins first and last name with a space, so a blank last name leaves one at the
    // end, which the clip drops. An id not found in the list is shown itself.
    out.shortFileName = u != users.end() ? "Note entered by " + rt::clip(u->name) : "Note entered by User: " + user;
  }
  return true;
}

rt::RecordAsRead shownRecord(const AttachmentRow& row) {
  const bool document = row.imageId != 0;
  const rt::FileDecl& file = document ? IMAGES_DECL : NOTES_DECL;
  const rt::ULong id = document ? row.imageId : row.noteId;
  const rt::RecordAsRead last = rt::recordAsRead(file);
  rt::clearError();
  const rt::FieldInfo& recordId = *file.layout.find("RecordID");
  // The bytes are looked at only once valid() holds. The cast just satisfies FieldRef's parameter
  // type: the field is read here, not written.
  if (last.valid() &&
      rt::FieldRef(recordId, const_cast<unsigned char*>(last.bytes().data())).number() == rt::Decimal(static_cast<long long>(id)))
    return last;
  return document ? fetchAsRead(IMAGES_DECL, IMG_Key::KeyRecordID, [&] { IMG.RecordID = static_cast<rt::Long>(id); })
                  : fetchAsRead(NOTES_DECL, NOTE_Key::KeyRecordID, [&] { NOTE.RecordID = id; });
}

long typeIcon(std::string_view type) {
  struct Icon {
    std::string_view type;
    long icon;
  };
  static constexpr Icon kIcons[] = {{"PDF", 3},     {"DOC", 4},  {"XL", 5},     {"PPT", 6},    {"TXT", 7},
                                    {"WebPage", 8}, {"Note", 9}, {"Image", 10}, {"Bitmap", 10}};
  // The comparison is exact and minds case, so "pdf" gets 11 like an unlisted type.
  for (const Icon& i : kIcons)
    if (i.type == rt::clip(type)) return i.icon;
  return 11;
}

std::vector<AttachmentRow> listAttachments(const Owner& owner, const AttachmentIndex& index,
                                           const std::vector<CabinetUser>& users, std::string_view userId) {
  std::vector<AttachmentRow> rows;
  for (const IndexRow& r : index.rows) {
    if (!ownerHasRow(owner, r, userId)) continue;
    AttachmentRow row;
    // Ownership is tested first, so no record is read for rows of other owners. If the read of the
    // document itself then fails, the row is discarded with this text.
    row.type = attachedTo(owner, r);
    if (!fillAttachmentRow(r, users, row)) continue;
    row.typeIcon = typeIcon(row.imageType);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string_view plainHeader(int column) {
  if (column < kFirstSortColumn || column > kLastSortColumn) return {};
  return kHeaders[static_cast<std::size_t>(column - kFirstSortColumn)];
}

int sortAttachments(std::vector<AttachmentRow>& rows, std::vector<std::string>& headers, int column, int selected) {
  if (column < kFirstSortColumn || column > kLastSortColumn) return selected;
  // A header added here is empty, which does not equal the "[+]" form, so its first sort is
  // ascending.
  headers.resize(kHeaders.size());
  const std::size_t at = static_cast<std::size_t>(column - kFirstSortColumn);
  const std::string plain(kHeaders[at]);
  // The header text is the only memory of the direction, so it is read before the headers are
  // reset below. Repeated sorts of one column go "Date", "Date[+]", "Date[-]", "Date[+]".
  const bool descending = headers[at] == plain + "[+]";
  rt::ULong imageId = 0;
  bool note = false;
  // Sorting moves the rows, so the selection is remembered by document id. With image ids 9 and 4
  // and selected = 2, id 4 is kept; if the sort puts it first, the answer is 1.
  if (selected > 0 && selected <= static_cast<int>(rows.size())) {
    imageId = rows[static_cast<std::size_t>(selected - 1)].imageId;
    note = imageId == 0;
  }
  auto key = [column](const AttachmentRow& r) -> std::string {
    switch (column) {
      case 3: return rt::upper(r.shortFileName);
      case 4: return rt::upper(r.type);
      case 5: return rt::upper(r.caption);
      case 7: return rt::upper(r.fileName);
      default: return {};
    }
  };
  // Descending swaps the comparison instead of reversing the result, so rows with equal keys keep
  // their present order in both directions. Both forms must stay strict, as std::stable_sort
  // requires. Dates compare as values, the other columns as upper-case texts.
  std::stable_sort(rows.begin(), rows.end(), [&](const AttachmentRow& a, const AttachmentRow& b) {
    if (column == 6) return descending ? a.date > b.date : a.date < b.date;
    return descending ? key(a) > key(b) : key(a) < key(b);
  });
  for (std::size_t i = 0; i < kHeaders.size(); ++i) headers[i] = std::string(kHeaders[i]);
  headers[at] = plain + (descending ? "[-]" : "[+]");
  if (selected == 0) return 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (note ? rows[i].imageId == 0 : rows[i].imageId == imageId) return static_cast<int>(i + 1);
  return 0;
}

// tag and tagIcon have to change together, here and in setAllTags: anyTagged reads the first, and
// the second is the matching icon.
void toggleTag(AttachmentRow& row) {
  row.tag = row.tag ? 0 : 1;
  row.tagIcon = row.tag ? 2 : 1;
}

void setAllTags(std::vector<AttachmentRow>& rows, bool tagged) {
  for (AttachmentRow& r : rows) {
    r.tag = tagged ? 1 : 0;
    r.tagIcon = tagged ? 2 : 1;
  }
}

bool anyTagged(const std::vector<AttachmentRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const AttachmentRow& r) { return r.tag != 0; });
}

}  // namespace kesm2::cabinet
