// A stand-in for the RFI print PrintRFI (export "PRINTRFI@F") until the print exists: it records the
// print mode it was called with (REPORTFILTER: blank = the stored range, "9999999999" = a blank form,
// any other text = one RFI number) and the "Generate RFIs" row of POLIMITS as it stood, and prints
// nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/core/types.h"

namespace kesm2 {

struct PrintRFICall {
  std::string reportFilter;  // REPORTFILTER, clipped
  bool limitsRow = false;    // the "Generate RFIs" row was found
  rt::Byte selectedNumbers = 0;
  std::string from, to;      // POL:POFrom and POL:POTo, clipped
};

// The calls so far on this thread (newest last), and emptying the log.
const std::vector<PrintRFICall>& printRFILog();
void clearPrintRFILog();

void PrintRFI();

// Runs the RFI print registered as "PRINTRFI@F" (this stand-in until the print exists).
void RunPrintRFI();

}  // namespace kesm2
