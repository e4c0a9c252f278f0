// PrintCustomReport ("PRINTCUSTOMREPORT@F") until the custom report printing is built: each call is kept
// with what the print would read (the title in the header buffer, the rows in their order with their
// page-feed marks, the column widths), so that the result window's hand-over can be checked.
#pragma once
#include <string>
#include <vector>

namespace kesm2 {

struct PrintCall {
  std::string title;
  std::vector<std::string> recordIds;  // DataQueue in its order
  std::vector<int> pageFeeds;          // DQPageFeed per row
  std::vector<unsigned long> widths;   // UQWidth per column
};

std::vector<PrintCall> printCalls();
void clearPrintCalls();

}  // namespace kesm2
