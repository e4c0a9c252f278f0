// CMMASTER: the contact manager's contacts, one row per person or company.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Packed offsets follow from the order and widths here: the fields before the user-defined ones
// take 486 bytes, so UD1 starts at 486 and the record ends at 1086. Resizing or inserting a field
// shifts all later ones.
#define CMMASTER_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, Type, 10, 0, 0) \
  X(ULONG, EntityID, 0, 0, 0) \
  X(STRING, Name, 50, 0, 0) /* the company name */ \
  X(STRING, Address1, 50, 0, 0) \
  X(STRING, Address2, 50, 0, 0) \
  X(STRING, City, 30, 0, 0) \
  X(STRING, State, 2, 0, 0) \
  X(STRING, Zip, 10, 0, 0) \
  X(STRING, Phone, 20, 0, 0) \
  X(STRING, Fax, 20, 0, 0) \
  X(STRING, Email, 60, 0, 0) \
  X(STRING, Web, 50, 0, 0) \
  X(DATE, FirstContact, 0, 0, 0) \
  X(DATE, LastActivity, 0, 0, 0) \
  X(DATE, LastContact, 0, 0, 0) \
  X(DATE, NextContact, 0, 0, 0) \
  X(STRING, Contact, 40, 0, 0) \
  X(STRING, ContactFirstName, 20, 0, 0) \
  X(STRING, ContactMiddleName, 20, 0, 0) \
  X(STRING, ContactLastName, 20, 0, 0) \
  X(STRING, Salutation, 10, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X)

// Two contacts may share a name, even in different case, so only RecordID identifies one row.
#define CMMASTER_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyCompany, "Name", kDup | kNoCase)
RT_DATA_FILE_H(CMMASTER, CMM, CMMASTER_FIELDS, CMMASTER_KEYS)

}  // namespace kesdata
