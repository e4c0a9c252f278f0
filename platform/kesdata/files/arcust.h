// ARCUST: the receivables customer master, one row per customer.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Offsets follow from order and width, and the digits in the Reserved and Unnamed names record
// them. The fields through DiscPercent end at 1278; 1278 + 283 = 1561, then 1561 + 12 + 2 = 1575,
// and 1575 + 12 + 560 = 2147. Changing any width shifts everything after it unless the next filler
// makes up the difference.
#define ARCUST_FIELDS(X) \
  X(ULONG, CustomerID, 0, 0, 0) \
  X(STRING, CustomerName, 50, 0, 0) \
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
  X(DECIMAL, CurrentBalance, 15, 2, 0) \
  X(DECIMAL, AmountLastPayment, 15, 2, 0) \
  X(DATE, DateLastPayment, 0, 0, 0) \
  X(DECIMAL, CreditLimit, 15, 2, 0) \
  X(BYTE, CreditHold, 0, 0, 0) \
  X(BYTE, PriceLevel, 0, 0, 0) \
  X(STRING, NonTaxPermit, 20, 0, 0) \
  X(DATE, NonTaxPermitExpires, 0, 0, 0) \
  X(STRING, ShipToName, 40, 0, 0) \
  X(STRING, ShipToAddress1, 40, 0, 0) \
  X(STRING, ShipToAddress2, 40, 0, 0) \
  X(STRING, ShipToCity, 25, 0, 0) \
  X(STRING, ShipToState, 2, 0, 0) \
  X(STRING, ShipToZip, 10, 0, 0) \
  X(BYTE, Active, 0, 0, 0) \
  X(STRING, TaxCode, 10, 0, 0) \
  X(REAL, TaxRate, 0, 0, 0) \
  KESDATA_USER_DEFINED_FIELDS(X) \
  X(DECIMAL, FinanceChargeRate, 5, 2, 0) \
  X(STRING, DueTerms, 20, 0, 0) \
  X(STRING, DueType, 1, 0, 0) \
  X(DECIMAL, DueDays, 3, 0, 0) \
  X(STRING, DiscTerms, 20, 0, 0) \
  X(STRING, DiscType, 1, 0, 0) \
  X(DECIMAL, DiscDays, 3, 0, 0) \
  X(DECIMAL, DiscPercent, 5, 2, 0) \
  X(STRING, Reserved1278, 283, 0, 0) \
  X(STRING, Unnamed1561, 12, 0, 0) \
  X(STRING, Reserved1573, 2, 0, 0) \
  X(STRING, Unnamed1575, 12, 0, 0) \
  X(STRING, Reserved1587, 560, 0, 0) \
  X(STRING, Unnamed2147, 12, 0, 0)

// Only the number identifies a customer. Names may repeat and compare without regard to case, and
// blank names stay in the key because kOptional is not set.
#define ARCUST_KEYS(K) \
  K(KeyCustomerID, "CustomerID", kUnique | kPrimary) \
  K(KeyCustomerName, "CustomerName", kDup | kNoCase)
// DueTerms and DiscTerms hold 20 characters here but 15 in APVENDOR, so terms text that fits a
// customer may not fit a vendor.
RT_DATA_FILE_H(ARCUST, ARC, ARCUST_FIELDS, ARCUST_KEYS)

}  // namespace kesdata
