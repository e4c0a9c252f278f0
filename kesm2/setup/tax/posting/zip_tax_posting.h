// Posting a previewed ZIP-tax import: a tax code per distinct code and state (ARTCODE), the state's rate
// (PRSTATE), the codes' local items (ARTITEM) and one ARZIPTAX row per new ZIP code.
//
// Rules kept here:
// - One transaction over ARZIPTAX, ARTCODE, PRSTATE and ARTITEM, begun within 5 seconds. When it cannot
//   begin nothing is posted. The first failed read or write ends the posting: everything is rolled back
//   and the message is the runtime's error text and the step (" Adding ARTCode", " Adding PRState",
//   " Saving PRState", " Adding ARTItem", " Saving ARTItem", " Inerting ARZipTax", ...). Only a posting
//   whose every write worked is committed.
// - Codes in the order of first appearance, with the rates of their first line. A new code: description
//   = code, total rate, state, and a local item ID (code, '-', n in 8 characters) for each non-zero local
//   rate; GST off. An existing code is not changed.
// - A new state takes its name from the state and province table; an existing state only its rate.
// - A local item: for an existing code the ID it names (its own code's ID when it names none), for a new
//   code its new ID. Missing: added as "Local n for " + code with the rate; present: only its rate is set.
//   (An item of that ID made by hand is taken over, not added twice.)
// - A ZIP code already on file, or repeated in the rows, keeps its first tax code.
#pragma once
#include <functional>
#include <string>

#include "kesm2/setup/tax/zip_tax_file.h"
#include "platform/runtime/core/status.h"

namespace kesm2::tax {

struct PostingResult {
  rt::Status status;  // success, or why nothing was posted
  int codesAdded = 0, statesAdded = 0, statesSaved = 0, itemsAdded = 0, itemsSaved = 0, zipsAdded = 0;
};

// Posts the accepted rows and codes of a preview; `progress` (when given) is told the percent done.
PostingResult postZipTaxImport(const ImportPreview& preview, const std::function<void(int percent)>& progress = {});

}  // namespace kesm2::tax
