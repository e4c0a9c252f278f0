// What the RFI print limits window keeps for the RFI print, process-wide: the carried number of the
// "Generate RFIs" row as text, the print condition and the printed-flag choice, as the window last set them.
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

}  // namespace kesm2
