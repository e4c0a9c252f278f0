// The report writer's field catalogue: BuildAvailableQueue fills AvailableQueue with the fields that a
// view of one report type may use, from the row tables of catalogue_rows.h and the company's captions.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/state/available_queue.h"
#include "kesm2/colvane/catalogue/catalogue_rows.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

// One PRDED record as the catalogue reads it.
struct CatalogueDeduction {
  rt::UShort number = 0;             // PRD:DedNumber
  rt::Str<25> description;           // PRD:Description
};

// Everything the catalogue reads from the company, gathered by loadCatalogueInputs (catalogue_loader.h).
// A default-constructed value is an empty company: default captions, blank titles, no deductions.
struct CatalogueInputs {
  // USERDEF rows by kind ("JCHeader", "PREmp", ...): the fifteen captions USD:U1..U15. A kind without a
  // row takes the captions "User Defined 1" .. "User Defined 15".
  std::map<std::string, std::array<rt::Str<40>, 15>, std::less<>> captionBlocks;
  // SYSTEMS accrual titles.
  rt::Str<20> vacationTitle, sickTitle, pensionTitle;
  // PRDED records in file order.
  std::vector<CatalogueDeduction> deductions;
  // GLO:PROJECTMANAGERTITLE, GLO:SUPERINTENDENTTITLE.
  rt::Str<20> projectManagerTitle, superintendentTitle;
  // UDCOSTTYPEL, UDCOSTTYPEM, UDCOSTTYPES, UDCOSTTYPEE, UDCOSTTYPEG, UDCOSTTYPE (in CatalogueCostType order).
  std::array<rt::Str<12>, 6> costTypeCaptions;
  // GENERIC: a private-label edition, which leaves out the rows marked kNotGeneric.
  bool generic = false;
};

// Empties `queue` and fills it with the catalogue of the report type in `reportFilter` (compared exactly
// and case-sensitively, trailing blanks ignored; report_type.h); sets ReportTypeName to the first 50
// characters of `reportFilter`. An unknown name leaves the queue empty. AVSort is set to 1..n in the order of addition.
void BuildAvailableQueue(std::string_view reportFilter, const CatalogueInputs& inputs,
                         AvailableQueueType& queue = AvailableQueue);

// The exported form (BUILDAVAILABLEQUEUE@F): reads REPORTFILTER and the company's inputs through
// loadCatalogueInputs, shows their failure messages, and builds this thread's AvailableQueue.
void BuildAvailableQueue();

// The row table of a report type (found as reportTypeByName finds it); empty when unknown.
std::span<const CatalogueRow> catalogueRowsFor(std::string_view reportType);

// The fixed bind label of the n-th field (1-15) of a caption block: "User Defined n".
std::string userDefinedLabel(int n);
// The bind label of an accrual row: its accrual's word ("Vacation", "Sick", "Pension") + the row's suffix.
std::string accrualBindLabel(const CatalogueRow& row);

// True for a field that stays in the catalogue (stored views may name it) but whose value builders and
// bindings must show blank: the employees' "Voucher Password".
bool isWithheldField(std::string_view reportType, std::string_view label);

// The text of a catalogue failure message: the runtime's error text, clipped, followed by the suffix
// (" Opening UserDef", " Using UserDef", " Using Systems", " Using PRDed", " Closing UserDef").
std::string catalogueMessage(std::string_view errorText, std::string_view suffix);

}  // namespace kesm2
