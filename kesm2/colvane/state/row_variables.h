// The per-row variables: values a view offers that no record stores (a name looked up from a code, the
// sign of a ledger line, a job's totals, a balance over periods). A builder writes them for the row it is
// building; the binding mechanism binds them by their bind names, so a filter or formula reads the value
// of the row being evaluated. Never cleared between builds: each holds what its builder wrote last.
//
// They are kept per thread, like the record buffers they stand beside, so that two result windows on two
// threads never read each other's rows.
#pragma once
#include <string_view>

#include "platform/runtime/core/record.h"

namespace kesm2 {

// Widths as the bind catalogues give them: STRING(n); a DECIMAL of b bytes holds 2b - 1 digits.
#define KESM2_ROW_VARIABLES(X)                 \
  X(STRING, ProjectManager, 30, 0, 0)          \
  X(STRING, Superintendent, 30, 0, 0)          \
  X(STRING, BillingType, 15, 0, 0)             \
  X(STRING, Category, 15, 0, 0)                \
  X(DECIMAL, OpenRetainage, 11, 2, 0)          \
  X(DECIMAL, SubRetainage, 15, 2, 0)           \
  X(DECIMAL, OpenSubRetainage, 15, 2, 0)       \
  X(DECIMAL, PendingChangeOrders, 15, 2, 0)    \
  X(DECIMAL, SUMOrigBdgt, 17, 2, 0)            \
  X(DECIMAL, SUMCurBdgt, 17, 2, 0)             \
  X(DECIMAL, SUMCostToDate, 17, 2, 0)          \
  X(DECIMAL, Committed, 17, 2, 0)              \
  X(DECIMAL, AddlCost, 17, 2, 0)               \
  X(DECIMAL, Projected, 17, 2, 0)              \
  X(DECIMAL, CalcPercentComplete, 17, 2, 0)    \
  X(REAL, LineProjected, 0, 0, 0)              \
  X(REAL, FieldReportValue, 0, 0, 0)           \
  X(STRING, SubcontractorName, 50, 0, 0)       \
  X(STRING, SubcontractorPhone, 20, 0, 0)      \
  X(STRING, SubcontractorEmail, 60, 0, 0)      \
  X(DECIMAL, DeterminedValue, 17, 0, 0)        \
  X(DECIMAL, ManHours, 15, 2, 0)               \
  X(DECIMAL, TLab, 17, 2, 0)                   \
  X(DECIMAL, TMat, 17, 2, 0)                   \
  X(DECIMAL, TSub, 17, 2, 0)                   \
  X(DECIMAL, TEqu, 17, 2, 0)                   \
  X(DECIMAL, TGen, 17, 2, 0)                   \
  X(DECIMAL, TBur, 17, 2, 0)                   \
  X(DECIMAL, BLab, 17, 2, 0)                   \
  X(DECIMAL, BMat, 17, 2, 0)                   \
  X(DECIMAL, BSub, 17, 2, 0)                   \
  X(DECIMAL, BEqu, 17, 2, 0)                   \
  X(DECIMAL, BGen, 17, 2, 0)                   \
  X(DECIMAL, BBur, 17, 2, 0)                   \
  X(STRING, Str14, 14, 0, 0)                   \
  X(STRING, Str30, 30, 0, 0)                   \
  X(STRING, Str10, 10, 0, 0)                   \
  X(SHORT, CDsign, 0, 0, 0)                    \
  X(STRING, GLDescDetail, 50, 0, 0)            \
  X(STRING, ExtendedDescription, 100, 0, 0)    \
  X(STRING, PaidCheckNumber, 15, 0, 0)         \
  X(DECIMAL, DebitAmount, 17, 2, 0)            \
  X(DECIMAL, CreditAmount, 17, 2, 0)           \
  X(DECIMAL, PreviousBalance, 17, 2, 0)        \
  X(DECIMAL, EndingBalance, 17, 2, 0)          \
  X(USHORT, LastFP, 0, 0, 0)                   \
  X(STRING, FPLabel, 5, 0, 0)                  \
  X(STRING, GenName, 40, 0, 0)                 \
  X(DECIMAL, SalesTax, 17, 2, 0)               \
  X(DECIMAL, CostofGoodsSold, 15, 2, 0)        \
  X(DECIMAL, APVPaidLastYear, 15, 2, 0)        \
  X(DECIMAL, APVPaidThisYear, 15, 2, 0)        \
  X(STRING, TempVendorName, 50, 0, 0)          \
  X(DECIMAL, POQuantity, 11, 2, 0)             \
  X(DECIMAL, InStockQuantity, 15, 2, 0)        \
  X(STRING, SSN, 11, 0, 0)                     \
  X(STRING, MaritalStatus, 7, 0, 0)            \
  X(STRING, FedTaxTable, 7, 0, 0)              \
  X(DECIMAL, YTDHours, 15, 2, 0)               \
  X(STRING, VacationDescription, 30, 0, 0)     \
  X(STRING, SickDescription, 30, 0, 0)         \
  X(STRING, PensionDescription, 30, 0, 0)      \
  X(DECIMAL, LastRaiseAmount, 15, 2, 0)        \
  X(DATE, LastRaiseDate, 0, 0, 0)              \
  X(ULONG, PayPeriods, 0, 0, 0)                \
  X(ULONG, MonthsWorked, 0, 0, 0)              \
  X(USHORT, LastFPPosted, 0, 0, 0)             \
  X(DECIMAL, Amount401K, 11, 2, 0)             \
  X(DECIMAL, Match401K, 11, 2, 0)              \
  X(DECIMAL, DedAmt, 15, 2, 20)                \
  X(STRING, RecordKey, 30, 0, 0)

RT_RECORD(RowVariables, KESM2_ROW_VARIABLES);

// This thread's per-row variables.
RowVariables& rowVariables();

// A per-row variable by its bind name ("CDsign", "MOD:ProjectManager", "DedAmt7"); invalid when none.
rt::FieldRef rowVariable(std::string_view bindName);

}  // namespace kesm2
