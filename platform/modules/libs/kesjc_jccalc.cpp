// The completion figures of a cost line.
#include "platform/modules/libs/kesjc_jccalc.h"

#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"

namespace mods {
namespace {

using kesdata::JCC;
using rt::Decimal;

// Works out seven completion figures of one cost line from the shared JCC buffer. JCCALC checks
// its arguments, sees that the buffer holds the wanted line, and only then has the projected cost
// taken from that same buffer. The completion method comes from the SYSTEMS buffer, which is not
// read here, so the caller must have it loaded.
Decimal projectedCost(bool fieldReportsCurrent) {
  const Decimal budget = JCC.CurrentBudget;
  const Decimal toDate = JCC.CostToDate;
  const Decimal plain = toDate > budget ? toDate : budget;
  if (!fieldReportsCurrent) return plain;
  switch (kesdata::SYS.EstimatedCompletionMethod.value().toInt()) {
    case 1: {
      const Decimal units = JCC.CurrentUnitBudget;
      const Decimal done = JCC.UnitsToDate;
      if (units == Decimal(0) || done == Decimal(0)) return budget;
      // With 1000.00 spent, 200 units budgeted and 50 done, this gives 1000 * 200 / 50 = 4000.00.
      return toDate * units / done;
    }
    case 2: return JCC.CostToCompleteReported;
    case 3: return toDate + JCC.AddlCostToCompleteReported.value();
    case 4: return budget + JCC.ExtraCostReported.value();
    default: return plain;
  }
}

}  // namespace

bool JCCALC(int fieldReportsCurrent, std::string_view recordId, JobCalcResults& results, std::string_view mode, int count) {
  if ((fieldReportsCurrent != 0 && fieldReportsCurrent != 1) || mode != "D" || count != 1) return false;
  // A copy: the text may be the buffer's own field, which the read below overwrites.
  const std::string id = rt::clip(recordId);
  if (id.empty()) return false;
  if (JCC.RecordID != id) {
    // From here on the caller's current JCCOST row is gone from the buffer, even when the read
    // fails.
    rt::CLEAR(kesdata::JCCOST_DECL);
    JCC.RecordID = id;
    rt::GET(kesdata::JCC_Key::KeyRecordID);
    if (rt::ErrorCode() != 0) return false;
  }
  const Decimal toDate = JCC.CostToDate;
  const Decimal budget = JCC.CurrentBudget;
  const Decimal projected = projectedCost(fieldReportsCurrent == 1).rounded(2);
  Decimal percent(0);
  // The ratio is rounded before it is scaled: 1000 of 3000 gives 0.3333, so 33.33.
  if (projected != Decimal(0)) percent = (toDate / projected).rounded(4) * Decimal(100);
  // Nothing is written before this point, so each false answer leaves the results untouched.
  results.fill(0);
  results[0] = percent.toDouble();
  results[1] = projected.toDouble();
  results[2] = toDate.toDouble();
  results[3] = budget.toDouble();
  results[4] = (projected - budget).toDouble();
  results[5] = (projected - toDate).toDouble();
  results[6] = static_cast<const Decimal&>(JCC.CommittedCosts).toDouble();
  return true;
}

}  // namespace mods
