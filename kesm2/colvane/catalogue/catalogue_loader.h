// Gathering the field catalogue's inputs from a company: the USERDEF captions, the SYSTEMS accrual
// titles, the PRDED deductions and the data library's globals, with the catalogue's failure messages.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

// What the catalogue reads from the data library. Each file operation answers success, or its failure
// with the runtime's error text as the message.
class CatalogueDataSet {
 public:
  virtual ~CatalogueDataSet() = default;
  virtual rt::Status openUserDef() = 0;                     // open USERDEF through its relation manager
  virtual rt::Status useFile(std::string_view label) = 0;   // "USERDEF", "SYSTEMS", "PRDED"
  virtual rt::Status closeUserDef() = 0;
  // The fifteen captions of the USERDEF row of `kind` (read by USD:KeyFile); nullopt when there is none.
  virtual std::optional<std::array<std::string, 15>> captions(std::string_view kind) = 0;
  // The first SYSTEMS record in file order: its accrual titles (blank when the file is empty).
  struct AccrualTitles {
    std::string vacation, sick, pension;
  };
  virtual AccrualTitles accrualTitles() = 0;
  // Every PRDED record in file order, until a read fails; the failure (its message the error text and
  // " Reading PRDed") then comes from deductionsRead().
  virtual std::vector<CatalogueDeduction> deductions() = 0;
  virtual rt::Status deductionsRead() { return rt::Status::success(); }
  // A data-library global as text ("GENERIC", "GLO:PROJECTMANAGERTITLE", "UDCOSTTYPEL", "REPORTFILTER").
  virtual std::string global(std::string_view name) = 0;
};

using CatalogueMessageFn = std::function<void(const std::string& text)>;

// Reads what the catalogue of `reportType` needs (only its own caption kinds; PRDED only for a list with
// deduction rows) and reports each failure through `showMessage`, in the order the catalogue meets them:
// " Opening UserDef", " Using UserDef", " Using Systems", " Using PRDed", " Reading PRDed" (a read error
// ends the deductions), then " Closing UserDef".
// Every failure is reported and the reading goes on, so the result may hold defaults.
CatalogueInputs loadCatalogueInputs(CatalogueDataSet& data, std::string_view reportType,
                                    const CatalogueMessageFn& showMessage);

// How the exported BuildAvailableQueue() and the host reach a company and the message box. By default the
// company data set open on the calling thread; messages go to standard error until the window layer sets
// showMessage; tests may replace any of them.
struct CatalogueEnvironment {
  std::function<std::unique_ptr<CatalogueDataSet>()> openDataSet;  // the calling thread's company
  // Opens the company data set in folder `dir` on this thread; throws std::runtime_error with a clear
  // message when it cannot.
  std::function<std::unique_ptr<CatalogueDataSet>(const std::string& dir)> openCompany;
  CatalogueMessageFn showMessage;
};
CatalogueEnvironment& catalogueEnvironment();
// The environment over the data library's company data set on the calling thread (catalogue_kesdata.cpp):
// the default of catalogueEnvironment().
CatalogueEnvironment companyCatalogueEnvironment();

}  // namespace kesm2
