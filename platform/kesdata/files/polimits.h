// POLIMITS: stored criteria of the purchasing reports, one row per saved set; the row "Generate RFIs"
// holds the range of the RFI print.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// LimitID, UserID, Report, ReportTitle and Date lie at offsets 0, 4, 14, 44 and 84, CarriedNumber at 99,
// SelectedPONumbers, POFrom and POTo at 128, 129 and 149, Flag at 326; the gaps are settings of other reports.
#define POLIMITS_FIELDS(X) \
  X(ULONG, LimitID, 0, 0, 0) \
  X(STRING, UserID, 10, 0, 0) \
  X(STRING, Report, 30, 0, 0) \
  X(STRING, ReportTitle, 40, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(STRING, Reserved88, 11, 0, 0) \
  X(ULONG, CarriedNumber, 0, 0, 0) \
  X(STRING, Reserved103, 25, 0, 0) \
  X(BYTE, SelectedPONumbers, 0, 0, 0) \
  X(STRING, POFrom, 20, 0, 0) \
  X(STRING, POTo, 20, 0, 0) \
  X(STRING, Reserved169, 11, 0, 0) /* @169 */ \
  X(STRING, JobFrom, 10, 0, 0) /* @180 */ \
  X(STRING, JobTo, 10, 0, 0) /* @190 */ \
  X(STRING, CostCodeFrom, 10, 0, 0) /* @200 */ \
  X(STRING, CostCodeTo, 10, 0, 0) /* @210 */ \
  X(STRING, Reserved220, 106, 0, 0) /* @220 */ \
  X(BYTE, Flag, 0, 0, 0)

#define POLIMITS_KEYS(K) \
  K(KeyLimitID, "LimitID", kUnique | kPrimary) \
  K(KeyReport, "Report", kDup | kNoCase)
RT_DATA_FILE_H(POLIMITS, POL, POLIMITS_FIELDS, POLIMITS_KEYS)

}  // namespace kesdata
