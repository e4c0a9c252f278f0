// AttachmentIndexQueue: every stored attachment and note, by the master record it belongs to. Documents
// of transactions (invoices, receipts, timesheets, payroll and ledger checks) are traced to their vendor,
// customer or employee; a transaction that cannot be fetched drops its document from the index.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2::cabinet {

struct IndexRow {
  rt::ULong vendorId = 0, customerId = 0, employeeId = 0, contactId = 0;
  std::string jobId, equipmentId, itemId;  // STRING(10), STRING(10), STRING(15)
  rt::ULong apInvB = 0, apInv = 0, arInvB = 0, arInv = 0, arRcptB = 0, arRcpt = 0, prTimHd = 0, prTrans = 0;
  std::string account;  // STRING(12)
  std::string userId;   // STRING(3)
  rt::ULong imageId = 0, noteId = 0;
  std::string checkNo;
};

struct AttachmentIndex {
  std::vector<IndexRow> rows;

  // Whether a record has documents: an index row whose owner field of its kind equals its key. Item IDs
  // and account numbers are compared in full; an item's documents stored under its first 10 characters
  // (as rows were once written) count as well.
  bool vendor(rt::ULong id) const { return vendors_.contains(id); }
  bool customer(rt::ULong id) const { return customers_.contains(id); }
  bool employee(rt::ULong id) const { return employees_.contains(id); }
  bool contact(rt::ULong id) const { return contacts_.contains(id); }
  bool job(std::string_view id) const;
  bool equipment(std::string_view id) const;
  bool item(std::string_view id) const;
  bool account(std::string_view id) const;
  bool user(std::string_view id) const;

  void add(IndexRow row);
  void clear();
  // Removes the rows of an attachment (by its IMAGES ID) or of a note (by its NOTES ID).
  void removeImage(rt::ULong imageId);
  void removeNote(rt::ULong noteId);
  bool hasImage(rt::ULong imageId) const;

 private:
  void removeWhere(const std::function<bool(const IndexRow&)>& gone);
  std::unordered_set<rt::ULong> vendors_, customers_, employees_, contacts_;
  std::unordered_set<std::string> jobs_, equipment_, items_, accounts_, users_;
};

struct IndexChoices {
  bool showPhotos = false;
  bool showNotes = false;
  bool payrollRight = false;  // the payroll-amounts right (payroll_rights.h)
  std::string userId;         // USERID
};

// Empties and fills the index from IMAGES and, with notes shown, NOTES (numbering notes that have none and
// writing them back). `tick` is called once per IMAGES and NOTES row read, and `phase` after the IMAGES
// rows and after the NOTES rows. Answers false when a file could not be read (the index then holds what
// was read).
bool buildAttachmentIndex(AttachmentIndex& index, const IndexChoices& choices, const std::function<void()>& tick,
                          const std::function<void()>& phase);

// The owner number and check number of a ledger document's caption: the text between the first "(" and
// the next ")", and between the first "#" and the next ",".
std::string captionNumber(std::string_view caption);
std::string captionCheckNumber(std::string_view caption);

}  // namespace kesm2::cabinet
