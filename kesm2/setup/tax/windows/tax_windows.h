// The sales-tax windows: tax codes with their postal codes, state and province rates, local tax items,
// tax rates by ZIP code, and the ZIP-tax import with its sources.
#pragma once

namespace kesm2 {

void BrowseTaxCodes();     // BROWSETAXCODES@F
void UpdateARTCode();      // UPDATEARTCODE@F
void BrowsePRStateTax();   // BROWSEPRSTATETAX@F
void UpdateTaxStates();    // UPDATETAXSTATES@F
void BrowseARTItem();      // BROWSEARTITEM@F
void BrowseARZipTax();     // BROWSEARZIPTAX@F
void ImportZipTax();       // opened by the tax-code list's "Import Zip Codes"
void UpdateZipTaxImport(); // the form of one import source
void UpdateZipTaxItem();   // the dialog of one layout field
void BrowseErrQue();       // the rejected lines of a preview

}  // namespace kesm2
