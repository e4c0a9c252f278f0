// GLFISCAL: the ledger's fiscal periods, one row per period.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// EndDate (the period's last day, which gives the fiscal year) is a chosen name.
#define GLFISCAL_FIELDS(X) \
  X(USHORT, FiscalPeriod, 0, 0, 0) \
  X(STRING, FPLabel, 5, 0, 0) \
  X(STRING, Description, 15, 0, 0) \
  X(DATE, EndDate, 0, 0, 0)

#define GLFISCAL_KEYS(K) \
  K(KeyFiscalPeriodUp, "FiscalPeriod", kUnique | kPrimary) \
  K(KeyFiscalPeriodDown, "-FiscalPeriod", kUnique)
RT_DATA_FILE_H(GLFISCAL, GLF, GLFISCAL_FIELDS, GLFISCAL_KEYS)

}  // namespace kesdata
