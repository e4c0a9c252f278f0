// GLFISCAL: the ledger's fiscal periods, one row per period.
#pragma once
#include "platform/kesdata/filedecl.h"

namespace kesdata {

// EndDate (the period's last day, which gives the fiscal year) is a chosen name.
#define GLFISCAL_FIELDS(X) \
  X(USHORT, FiscalPeriod, 0, 0, 0) \
  X(STRING, FPLabel, 5, 0, 0) \
  X(STRING, Description, 15, 0, 0) \
  X(DATE, EndDate, 0, 0, 0)

KESDATA_FILE_H(GLFISCAL, GLF, GLFISCAL_FIELDS)

}  // namespace kesdata
