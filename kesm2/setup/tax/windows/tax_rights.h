// Who writes the sales-tax tables: a user with the right of the window of this library that opens them, the
// receivables options (their "Sales Tax Codes" button), as the setup windows' rights work; opened from
// inside a window that right let in, they are not asked again. Any user may list and pick (a form opened
// to view, a list in select mode); Add, Change, Delete and the import of a user without the right are told
// the setup windows' refusal, and nothing is written.
#pragma once
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/setup_rights.h"

namespace kesm2::tax {

inline constexpr kesdata::SetupRight kTaxTablesRight = kesdata::SetupRight::Setup;  // the receivables options'

// Whether this thread may write the tables now; else the refusal is said.
inline bool mayWriteTaxTables() {
  if (kesdata::mayWriteBehindSetupRight(kTaxTablesRight)) return true;
  kesdata::saySetupRefusal();
  return false;
}

// The door of a form run by a request: one that writes (an add, a change, a delete) is let in only with the
// right; a refused one answers cancelled.
inline bool formLetIn(int request) {
  if (request == abc::ViewRecord || request == abc::SelectRecord || mayWriteTaxTables()) return true;
  abc::GLOBALRESPONSE = abc::RequestCancelled;
  return false;
}

}  // namespace kesm2::tax
