// Building the attachment index from IMAGES and NOTES.
#include "kesm2/cabinet/attachment_index.h"

#include <cstdlib>

#include "kesm2/cabinet/fetch.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

using namespace kesdata;

// A transaction owner type and how its document reaches the master record.
struct Trace {
  // Compared with the Type of an IMAGES row or the FileName of a NOTES row.
  std::string_view type;
  // Reads the document's own record by its number and copies the master's id and the document's
  // number into the row. False, with the row untouched, when the fetch fails; the image or note
  // then adds nothing to the index.
  bool (*apply)(rt::ULong id, IndexRow& row);
};
// The entries read through the shared record buffers of these files (APIB, API, ARIB, ...), so a
// build changes the current record of each file it traces through.
constexpr Trace kTraces[] = {
    {"APInvB", [](rt::ULong id, IndexRow& r) {
       if (!fetch(APINVB_DECL, APIB_Key::KeyInvoiceID, [&] { APIB.InvoiceID = id; })) return false;
       r.vendorId = APIB.VendorID;
       r.apInvB = APIB.InvoiceID;
       return true;
     }},
    {"APInv", [](rt::ULong id, IndexRow& r) {
       if (!fetch(APINV_DECL, API_Key::KeyInvoiceID, [&] { API.InvoiceID = id; })) return false;
       r.vendorId = API.VendorID;
       r.apInv = API.InvoiceID;
       return true;
     }},
    {"ARInvB", [](rt::ULong id, IndexRow& r) {
       if (!fetch(ARINVB_DECL, ARIB_Key::KeyInvoiceID, [&] { ARIB.InvoiceID = id; })) return false;
       r.customerId = ARIB.CustomerID;
       r.arInvB = ARIB.InvoiceID;
       return true;
     }},
    {"ARInv", [](rt::ULong id, IndexRow& r) {
       if (!fetch(ARINV_DECL, ARI_Key::KeyInvoiceID, [&] { ARI.InvoiceID = id; })) return false;
       r.customerId = ARI.CustomerID;
       r.arInv = ARI.InvoiceID;
       return true;
     }},
    {"ARRcptB", [](rt::ULong id, IndexRow& r) {
       if (!fetch(ARRCPTB_DECL, ARRB_Key::KeyReceiptNumber, [&] { ARRB.ReceiptNumber = id; })) return false;
       r.customerId = ARRB.CustomerID;
       r.arRcptB = ARRB.ReceiptNumber;
       return true;
     }},
    {"ARRcpt", [](rt::ULong id, IndexRow& r) {
       if (!fetch(ARRCPT_DECL, ARR_Key::KeyReceiptNumber, [&] { ARR.ReceiptNumber = id; })) return false;
       r.customerId = ARR.CustomerID;
       r.arRcpt = ARR.ReceiptNumber;
       return true;
     }},
    {"PRTimHd", [](rt::ULong id, IndexRow& r) {
       if (!fetch(PRTIMHD_DECL, PRTH_Key::KeyTimesheetID, [&] { PRTH.TimesheetID = id; })) return false;
       r.employeeId = PRTH.EmployeeID;
       r.prTimHd = PRTH.TimesheetID;
       return true;
     }},
    {"PRTrans", [](rt::ULong id, IndexRow& r) {
       // TransID is a signed field, unlike the index's numbers, hence the casts in both
       // directions.
       if (!fetch(PRTRANS_DECL, PRTR_Key::KeyTransID, [&] { PRTR.TransID = static_cast<rt::Long>(id); })) return false;
       r.employeeId = PRTR.EmployeeID;
       r.prTrans = static_cast<rt::ULong>(PRTR.TransID);
       return true;
     }},
};

// Matches the whole name, case included. A null result means the type is not a traced document,
// and both callers then add no row.
const Trace* traceOf(std::string_view type) {
  for (const Trace& t : kTraces)
    if (t.type == type) return &t;
  return nullptr;
}

// The clipped text after the first open character up to the next close one. Without an open
// character the result is empty; without a close one it runs to the end of the text.
std::string between(std::string_view text, char open, char close) {
  auto from = text.find(open);
  if (from == std::string_view::npos) return {};
  auto to = text.find(close, from + 1);
  return rt::clip(text.substr(from + 1, to == std::string_view::npos ? std::string_view::npos : to - from - 1));
}

// Reads leading digits only: "77 x" gives 77, and text without a number gives 0, which add() takes
// as no id.
rt::ULong numberOf(std::string_view text) {
  return static_cast<rt::ULong>(std::strtoul(rt::clip(text).c_str(), nullptr, 10));
}

// The index row of an IMAGES row; false when it adds none.
bool imageRow(const IndexChoices& c, IndexRow& r) {
  // Works on the IMAGES record the scan has just read. The type decides whether the owner's key
  // lies in NumericID or in StringID.
  const std::string type = IMG.Type.clip();
  const std::string text = IMG.StringID.clip();
  const rt::ULong number = IMG.NumericID;
  // With showPhotos off, the photo types Employee, Equipment and Item match no branch of this
  // chain and no trace either, so they end at the final refusal.
  if (type == "APVendor") r.vendorId = number;
  else if (type == "ARCust") r.customerId = number;
  else if (type == "PREmp" || (type == "Employee" && c.showPhotos)) r.employeeId = number;
  else if (type == "CMMaster") r.contactId = number;
  else if (type == "JCHeader") r.jobId = text;
  else if (type == "EQHeader" || (type == "Equipment" && c.showPhotos)) r.equipmentId = text;
  else if (type == "INMaster" || (type == "Item" && c.showPhotos)) r.itemId = text;
  else if (type == "GLMaster") r.account = rt::sub(text, 1, 12);
  else if (type == "User") {
    // Only the images of the user named in the choices are indexed, not those of other users.
    if (text != rt::clip(c.userId)) return false;
    r.userId = text;
  } else if (type == "GLTrans") {
    // For GLTrans the owner is taken from the caption's wording. "Check #1042, Employee (77)"
    // would give employee 77 and check number 1042; without the word Employee, 77 would be a
    // vendor.
    const std::string caption = IMG.Caption.clip();
    const std::string head = caption.substr(0, 5);
    if (head != "Check" && head != "Vouch") return false;
    const rt::ULong owner = numberOf(captionNumber(caption));
    if (caption.find("Employee") != std::string::npos) {
      // Without the payroll right an employee's check stays out of the index altogether, rather
      // than being listed without its owner.
      if (!c.payrollRight) return false;
      r.employeeId = owner;
    } else {
      r.vendorId = owner;
    }
    r.checkNo = captionCheckNumber(caption);
  } else if (const Trace* t = traceOf(type)) {
    return t->apply(number, r);
  } else {
    return false;
  }
  return true;
}

// The index row of a NOTES row; false when it adds none.
bool noteRow(IndexRow& r) {
  // The first filled column wins, in this order: a note with both a vendor and a job is indexed
  // under the vendor alone. FileName and EntityID count only when all five columns are empty.
  if (NOTE.VendorID) r.vendorId = NOTE.VendorID;
  else if (NOTE.CustomerID) r.customerId = NOTE.CustomerID;
  else if (NOTE.EmployeeID) r.employeeId = NOTE.EmployeeID;
  else if (!NOTE.JobID.blank()) r.jobId = NOTE.JobID.clip();
  else if (!NOTE.EquipmentID.blank()) r.equipmentId = NOTE.EquipmentID.clip();
  else {
    const std::string file = NOTE.FileName.clip();
    const std::string key = NOTE.EntityID.clip();
    // EntityID holds the key as text, so numeric keys are converted and the others cut to a fixed
    // length: 15 characters for an item, 12 for an account, 3 for a user.
    if (file == "CMMaster") r.contactId = numberOf(key);
    else if (file == "INMaster") r.itemId = rt::sub(key, 1, 15);
    else if (file == "GLMaster") r.account = rt::sub(key, 1, 12);
    else if (file == "User") r.userId = rt::sub(key, 1, 3);
    else if (const Trace* t = traceOf(file)) return t->apply(numberOf(key), r);
    else return false;
  }
  return true;
}

}  // namespace

// The sets hold clipped ids and compare exactly, so these lookups clip the caller's id first.
bool AttachmentIndex::job(std::string_view id) const { return jobs_.contains(rt::clip(id)); }
bool AttachmentIndex::equipment(std::string_view id) const { return equipment_.contains(rt::clip(id)); }
// An item also counts as having attachments when its first 10 characters are indexed as an item
// themselves: "ABCDEFGHIJ-01" is found through an attachment of "ABCDEFGHIJ". An id of 10
// characters or fewer gets the exact lookup only.
bool AttachmentIndex::item(std::string_view id) const {
  const std::string full = rt::clip(id);
  return items_.contains(full) || (full.size() > 10 && items_.contains(rt::clip(rt::sub(full, 1, 10))));
}
bool AttachmentIndex::account(std::string_view id) const { return accounts_.contains(rt::clip(id)); }
bool AttachmentIndex::user(std::string_view id) const { return users_.contains(rt::clip(id)); }

// Keeps the id sets in step with rows: each id that is filled goes into its set, and zero or empty
// ones are skipped. A row put into rows by another way would be missed by the lookups. The row is
// moved last because its ids are read first.
void AttachmentIndex::add(IndexRow r) {
  if (r.vendorId) vendors_.insert(r.vendorId);
  if (r.customerId) customers_.insert(r.customerId);
  if (r.employeeId) employees_.insert(r.employeeId);
  if (r.contactId) contacts_.insert(r.contactId);
  if (!r.jobId.empty()) jobs_.insert(r.jobId);
  if (!r.equipmentId.empty()) equipment_.insert(r.equipmentId);
  if (!r.itemId.empty()) items_.insert(r.itemId);
  if (!r.account.empty()) accounts_.insert(r.account);
  if (!r.userId.empty()) users_.insert(r.userId);
  rows.push_back(std::move(r));
}

void AttachmentIndex::clear() {
  rows.clear();
  for (auto* s : {&vendors_, &customers_, &employees_, &contacts_}) s->clear();
  for (auto* s : {&jobs_, &equipment_, &items_, &accounts_, &users_}) s->clear();
}

// The sets do not count how many rows share an id, so an id cannot simply be erased with its row:
// if vendor 5 has two images and one goes, vendor 5 must stay. The kept rows are therefore set
// aside, everything is cleared, and add() builds the sets again.
void AttachmentIndex::removeWhere(const std::function<bool(const IndexRow&)>& gone) {
  std::vector<IndexRow> kept;
  for (IndexRow& r : rows)
    if (!gone(r)) kept.push_back(std::move(r));
  clear();
  for (IndexRow& r : kept) add(std::move(r));
}

// The test for 0 keeps a call with number 0 from removing the rows that carry no image number,
// such as those of notes.
void AttachmentIndex::removeImage(rt::ULong imageId) {
  removeWhere([imageId](const IndexRow& r) { return r.imageId != 0 && r.imageId == imageId; });
}

void AttachmentIndex::removeNote(rt::ULong noteId) {
  removeWhere([noteId](const IndexRow& r) { return r.noteId != 0 && r.noteId == noteId; });
}

bool AttachmentIndex::hasImage(rt::ULong imageId) const {
  for (const IndexRow& r : rows)
    if (r.imageId == imageId) return true;
  return false;
}

std::string captionNumber(std::string_view caption) { return between(caption, '(', ')'); }
std::string captionCheckNumber(std::string_view caption) { return between(caption, '#', ','); }

// Rebuilds the index from nothing, images first and then notes if they are wanted. tick runs once
// for each record read, whether or not it adds a row; phase runs twice, even when notes are
// skipped. False means that a scan stopped at a read error, and the index then holds the rows
// found until then.
bool buildAttachmentIndex(AttachmentIndex& index, const IndexChoices& choices, const std::function<void()>& tick,
                          const std::function<void()>& phase) {
  index.clear();
  bool ok = true;
  {
    const rt::OpenFiles opened{&IMAGES_DECL};
    rt::Scan images(IMAGES_DECL);
    while (images.next()) {
      tick();
      IndexRow r;
      r.imageId = static_cast<rt::ULong>(IMG.RecordID);
      if (imageRow(choices, r)) index.add(std::move(r));
    }
    // Taken inside the block, while the scan still exists.
    ok = !images.failed();
  }
  phase();
  if (choices.showNotes) {
    const rt::OpenFiles opened{&NOTES_DECL};
    rt::Scan notes(NOTES_DECL);
    while (notes.next()) {
      tick();
      if (NOTE.RecordID == 0) {
        // A note written without a number gets the next one and keeps it; a failed write leaves it
        // unnumbered for the next build.
        const kesdata::NOTES_Record note = NOTE;
        const long long number = rt::AUTOINC(NOTES_DECL);
        // Puts back the note as it was read, so that nothing the numbering leaves in the buffer
        // reaches the update below.
        NOTE = note;
        if (number > 0) {
          NOTE.RecordID = static_cast<rt::ULong>(number);
          abc::access(NOTES_DECL).TryUpdate();
        }
      }
      IndexRow r;
      r.noteId = NOTE.RecordID;
      if (noteRow(r)) index.add(std::move(r));
    }
    // Keeps an earlier failure of the images scan in the result.
    ok = ok && !notes.failed();
  }
  phase();
  return ok;
}

}  // namespace kesm2::cabinet
