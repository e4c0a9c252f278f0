// The lien-waiver formats: how each of the four kinds of lien waiver the payables module prints is laid
// out, kept in the one "Lien Waivers" row of APLIMITS.
#pragma once

namespace kesm2 {

// LIENWAIVERSETUP@F: the update form of the "Lien Waivers" row by GLOBALREQUEST (insert adds the row,
// change rewrites the row in the APLIMITS buffer; a delete is refused with the error object's message 14).
void LienWaiverSetup();

// The payables options' "Lien Release Forms": leaves one "Lien Waivers" row (the first in file order; the
// surplus rows are deleted in one transaction) and opens LienWaiverSetup on it in change mode, or in
// insert mode when there is none. A surplus row that cannot be deleted is shown, nothing is deleted and
// the form does not open.
void EditLienWaiverRow();

}  // namespace kesm2
