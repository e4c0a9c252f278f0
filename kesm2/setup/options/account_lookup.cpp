// The ledger-account check of option windows over GLMASTER and the chart-of-accounts browse.
#include "kesm2/setup/options/account_lookup.h"

#include "kesm2/setup/options/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/glmaster.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

std::string lookupButtonOf(std::string_view field) { return "?Lookup" + std::string(field); }

bool lookUpAccount(rt::FieldRef account) {
  kesdata::GLM.AccountNumber = account.text();
  abc::GLOBALREQUEST = abc::SelectRecord;
  callExport("BROWSEGLMASTER@F");
  if (abc::GLOBALRESPONSE != abc::RequestCompleted) return false;
  account.setText(kesdata::GLM.AccountNumber.view());
  return true;
}

bool acceptAccount(rt::Window& window, std::string_view equate, rt::FieldRef account, bool required) {
  if (rt::clipView(account.text()).empty() && !required) return true;
  kesdata::GLM.AccountNumber = account.text();
  rt::GET(kesdata::GLM_Key::KeyAccount);
  if (rt::ErrorCode() == 0) return true;
  if (lookUpAccount(account)) return true;
  window.select(equate);
  return false;
}

}  // namespace kesm2
