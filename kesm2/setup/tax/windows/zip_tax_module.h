// The sales-tax module's process-wide state that its windows hand each other: the layout being edited
// or last read, the rejected lines of the last preview, whether the user proceeds with the preview, the
// number of the next layout field and whether the item dialog adds or changes one. Windows of two threads
// may use it at once, so every access goes through the lock.
#pragma once
#include <mutex>
#include <vector>

#include "kesm2/setup/tax/zip_tax_layout.h"
#include "kesm2/setup/tax/zip_tax_line.h"

namespace kesm2 {

struct ZipTaxModuleState {
  std::vector<tax::LayoutItem> layoutItems;   // ZipTaxLayoutItems
  tax::LayoutItem itemBuffer;                  // the layout queue's record buffer
  int fetchedItem = 0;                         // the row last fetched into the buffer (1-based, 0 none)
  std::vector<tax::ImportError> importErrors;  // ZipTaxImportErrors
  bool proceed = true;                         // ZipTaxProceed
  int nextFieldNumber = 1;                     // ZipTaxNextFieldNumber
  char viewMode = ' ';                         // 'I' add an item, 'C' change one
};

namespace detail {
extern std::mutex zipTaxModuleLock;
extern ZipTaxModuleState zipTaxModuleState;
}  // namespace detail

// Runs `f` on the state with the lock held (never while a window waits for the user); answers what `f`
// answers.
template <class F>
auto withZipTaxModule(F&& f) {
  std::lock_guard<std::mutex> lock(detail::zipTaxModuleLock);
  return f(detail::zipTaxModuleState);
}

}  // namespace kesm2
