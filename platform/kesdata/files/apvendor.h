// APVENDOR: the payables vendor master, one row per vendor.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// VendorID is ULONG (the lookup copies it as a number). The payables and subcontracts-payable accounts sit at
// 1934 and 1946; the terms, tax and stub fields after the user-defined fields are the vendor's defaults.
#define APVENDOR_FIELDS(X) \
  X(ULONG, VendorID, 0, 0, 0) \
  X(STRING, VendorName, 50, 0, 0) \
  X(STRING, ExternalID, 20, 0, 0) \
  X(STRING, Address, 50, 0, 0) \
  X(STRING, Address2, 50, 0, 0) \
  X(STRING, City, 30, 0, 0) \
  X(STRING, State, 2, 0, 0) \
  X(STRING, Zip, 10, 0, 0) \
  X(STRING, Phone, 20, 0, 0) \
  X(STRING, Fax, 20, 0, 0) \
  X(STRING, Email, 60, 0, 0) \
  X(STRING, WebSite, 40, 0, 0) \
  X(STRING, Contact, 40, 0, 0) \
  X(BYTE, DBA, 0, 0, 0) \
  X(STRING, DBAName, 30, 0, 0) \
  X(STRING, Type, 1, 0, 0) \
  X(BYTE, Print1099, 0, 0, 0) \
  X(STRING, FederalID, 15, 0, 0) \
  X(DECIMAL, RetentionRate, 5, 2, 0) \
  X(STRING, DefaultAccount, 12, 0, 0) \
  X(STRING, CustomerAccount, 30, 0, 0) \
  X(BYTE, WCompFile, 0, 0, 0) \
  X(LONG, WCompExpire, 0, 0, 0) \
  X(STRING, WCompCarrier, 30, 0, 0) \
  X(STRING, WCompPolicy, 20, 0, 0) \
  X(DECIMAL, WCompSurcharge, 5, 2, 0) \
  X(BYTE, LiabFile, 0, 0, 0) \
  X(LONG, LiabExpire, 0, 0, 0) \
  X(STRING, LiabCarrier, 30, 0, 0) \
  X(STRING, LiabPolicy, 20, 0, 0) \
  X(DECIMAL, LiabSurcharge, 5, 2, 0) \
  X(BYTE, ExLiabFile, 0, 0, 0) \
  X(LONG, ExLiabExpire, 0, 0, 0) \
  X(STRING, ExLiabCarrier, 30, 0, 0) \
  X(STRING, ExLiabPolicy, 20, 0, 0) \
  X(DECIMAL, ExLiabSurcharge, 5, 2, 0) \
  X(BYTE, AutoFile, 0, 0, 0) \
  X(LONG, AutoExpire, 0, 0, 0) \
  X(STRING, AutoCarrier, 30, 0, 0) \
  X(STRING, AutoPolicy, 20, 0, 0) \
  X(DECIMAL, AutoSurcharge, 5, 2, 0) \
  X(BYTE, WarnInvoice, 0, 0, 0) \
  X(BYTE, WarnAdvance, 0, 0, 0) \
  X(BYTE, CoPayeeRequired, 0, 0, 0) \
  X(ULONG, CoPayeeVendorID, 0, 0, 0) \
  X(BYTE, PrintLienWaiver, 0, 0, 0) \
  X(BYTE, HoldPayment, 0, 0, 0) \
  X(BYTE, Active, 0, 0, 0) \
  X(STRING, Category, 30, 0, 0) \
  X(STRING, DueTerms, 15, 0, 0) \
  X(BYTE, DefaultInvoiceType, 0, 0, 0) \
  X(BYTE, DefaultPayType, 0, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X) \
  X(STRING, DueType, 1, 0, 0) \
  X(DECIMAL, DueDays, 3, 0, 0) \
  X(STRING, DiscTerms, 15, 0, 0) \
  X(STRING, DiscType, 1, 0, 0) \
  X(DECIMAL, DiscDays, 3, 0, 0) \
  X(DECIMAL, DiscPercent, 5, 2, 0) \
  X(REAL, SalesTaxPercent, 0, 0, 0) \
  X(BYTE, PrintDetailOnStub, 0, 0, 0) \
  X(STRING, Reserved1411, 523, 0, 0) \
  X(STRING, PayablesAccount, 12, 0, 0) \
  X(STRING, SubcontractsPayable, 12, 0, 0)

// Components are field names given as strings, so renaming a field in the list above means
// changing the matching string here too. VendorID is unique and primary, flags 1 | 4 = 5. Vendor
// names may repeat: kDup is 0, so kDup | kNoCase is just 2, and it is the absence of kUnique that
// permits duplicates. "Acme" and "ACME" therefore count as equal in KeyVendorName, and both
// records stay in it. kOptional is not set, so a vendor with a blank name is kept in the key as
// well.
#define APVENDOR_KEYS(K) \
  K(KeyVendorID, "VendorID", kUnique | kPrimary) \
  K(KeyVendorName, "VendorName", kDup | kNoCase)
// The order and widths of the field list fix the byte offsets. The fields through
// PrintDetailOnStub take 1411 bytes, the filler adds 523 to reach PayablesAccount at 1934, and its
// 12 bytes put SubcontractsPayable at 1946. A field carved from the filler must shorten it by the
// same number of bytes, or both accounts move.
RT_DATA_FILE_H(APVENDOR, APV, APVENDOR_FIELDS, APVENDOR_KEYS)

}  // namespace kesdata
