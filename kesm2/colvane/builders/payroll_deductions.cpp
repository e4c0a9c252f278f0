// The one PRDED reader.
#include "kesm2/colvane/builders/payroll_deductions.h"

#include "platform/classlib/window/files_in_use.h"
#include "platform/kesdata/files/prded.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/scan.h"

namespace kesm2 {

// Copies each deduction's number and description out of the shared PRD buffer into a list the
// caller owns, overwriting whatever PRDED record that buffer held before.
PayrollDeductions readPayrollDeductions() {
  using kesdata::PRD;
  PayrollDeductions out;
  abc::FilesInUse files{&kesdata::PRDED_DECL};
  if (!files.ok()) {
    out.status = rt::Status::failure(rt::ErrorCode(), rt::clip(rt::Error()) + " Reading PRDed");
    return out;
  }
  rt::CLEAR(kesdata::PRDED_DECL);
  rt::Scan scan(kesdata::PRDED_DECL);
  while (scan.next()) out.rows.push_back({PRD.DedNumber, PRD.Description});
  // The loop ends the same way at end of file and on a read error; only this check tells a partial
  // list from a complete one.
  if (scan.failed()) out.status = rt::Status::failure(scan.error(), rt::clip(rt::Error()) + " Reading PRDed");
  return out;
}

}  // namespace kesm2
