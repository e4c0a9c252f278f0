// What the RFI print limits window keeps for the RFI print, process-wide: the carried number of the
// "Generate RFIs" row as text, the print condition and the printed-flag choice, as the window last set them;
// and the row itself, read or made.
#pragma once
#include <string>

#include "platform/runtime/core/types.h"

namespace kesm2 {

struct RFIPrintChoices {
  std::string keptLimitNumber;
  rt::Byte printCondition = 0;
  rt::Byte setPrintedFlag = 0;
};

RFIPrintChoices rfiPrintChoices();

// The "Generate RFIs" row of POLIMITS, which the RFI print reads, into the thread's POLIMITS buffer: read
// by its report name, or made when there is none as the limits window's first opening makes it (the
// current user, "*Standard Report", today, every RFI). A row that exists is left as it is. Failed: the
// row could not be made, and the failure has been shown (" Autoincrementing POLimits", " Inserting
// POLimits").
enum class RfiPrintLimitsRow { Found, Made, Failed };
RfiPrintLimitsRow ReadOrMakeRfiPrintLimitsRow();

}  // namespace kesm2
