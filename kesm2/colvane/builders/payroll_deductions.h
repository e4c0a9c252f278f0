// The company's payroll deductions as the report writer lists them: every PRDED record in file order (not
// by key), read once by the one reader the field catalogue and the Earnings Detail build share, and the
// deduction list of an Earnings Detail build that its binding step reads.
//
// Rules kept here:
// - A read error ends the list and is reported as the runtime's error text and " Reading PRDed"; the
//   deductions read before it stay listed.
// - A deduction's place in the list counts on past 255 (no wrap): only the places 1 to 20 have a per-row
//   sum (DedAmt1 .. DedAmt20); a deduction from the twenty-first on is listed without one.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"
#include "platform/runtime/core/status.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

struct PayrollDeduction {
  rt::UShort number = 0;      // PRD:DedNumber
  rt::Str<25> description;    // PRD:Description
};

struct PayrollDeductions {
  std::vector<PayrollDeduction> rows;
  rt::Status status;  // success when the file was read to its end
};

// Every PRDED record in file order, on the calling thread (the file is opened for the read when it is not).
PayrollDeductions readPayrollDeductions();

// One entry of an Earnings Detail build's deduction list.
struct DeductionQueueEntry {
  rt::Str<30> DQLabel;           // the deduction's description
  unsigned DQNumber = 0;         // its place in the list, 1 for the first PRDED record read
  rt::UShort DQDeductionID = 0;  // its number
};

// The deductions that have a per-row sum.
inline constexpr unsigned kDeductionSums = 20;

}  // namespace kesm2
