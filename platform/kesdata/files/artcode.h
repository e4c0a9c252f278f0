// ARTCODE: the sales-tax codes that receivables documents charge tax by, each with its state or province,
// up to four local items and its stored total rate.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// 110 bytes. Reserved0044 holds two fields of the receivables module that the sales-tax windows neither
// show nor set (a code made by the ZIP-tax import has them cleared); it is carried unchanged.
#define ARTCODE_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) /* @0 */ \
  X(STRING, TaxCode, 10, 0, 0) /* @4 */ \
  X(STRING, Description, 30, 0, 0) /* @14 */ \
  X(STRING, Reserved0044, 11, 0, 0) /* @44 */ \
  X(REAL, TaxRate, 0, 0, 0) /* @55 total rate in percent, as stored when the code was last saved */ \
  X(STRING, StateID, 2, 0, 0) /* @63 */ \
  X(STRING, Local1, 8, 0, 0) /* @65 */ \
  X(STRING, Local2, 8, 0, 0) /* @73 */ \
  X(STRING, Local3, 8, 0, 0) /* @81 */ \
  X(STRING, Local4, 8, 0, 0) /* @89 */ \
  X(STRING, GLAccount, 12, 0, 0) /* @97 */ \
  X(BYTE, IncludeVAT, 0, 0, 0) /* @109 */

#define ARTCODE_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyTaxCode, "TaxCode", kUnique | kNoCase) \
  K(KeyStateCode, "TaxCode,StateID", kUnique | kNoCase)
RT_DATA_FILE_H(ARTCODE, ART, ARTCODE_FIELDS, ARTCODE_KEYS)

}  // namespace kesdata
