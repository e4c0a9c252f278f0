// NOTES: notes attached to the records of any module, one row per note.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// The owner is the first of VendorID, CustomerID, EmployeeID, JobID, EquipmentID that is set; otherwise
// FileName names the owning file and EntityID holds its key. Other modules write a note without a number
// (RecordID 0); the file cabinet numbers it when it lists it.
#define NOTES_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(ULONG, EmployeeID, 0, 0, 0) \
  X(STRING, JobID, 10, 0, 0) \
  X(STRING, EquipmentID, 10, 0, 0) \
  X(STRING, EntityID, 20, 0, 0) \
  X(STRING, FileName, 10, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(STRING, UserID, 3, 0, 0) \
  X(STRING, Heading, 20, 0, 0) \
  X(STRING, Note, 1000, 0, 0) \
  X(STRING, Description, 30, 0, 0)

#define NOTES_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyVendorID, "VendorID", kDup) \
  K(KeyCustomerID, "CustomerID", kDup) \
  K(KeyEmployeeID, "EmployeeID", kDup) \
  K(KeyJobID, "JobID", kDup | kNoCase) \
  K(KeyEquipmentID, "EquipmentID", kDup | kNoCase) \
  K(KeyEntityID, "FileName,EntityID", kDup | kNoCase)
RT_DATA_FILE_H(NOTES, NOTE, NOTES_FIELDS, NOTES_KEYS)

}  // namespace kesdata
