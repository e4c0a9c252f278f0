// The global copies of the country, the notification modes and the currency symbol.
#include "kesm2/setup/options/session_globals.h"

#include "platform/kesdata/company_globals.h"

namespace kesm2 {

void copyCountryNotificationsAndCurrency() {
  static constexpr std::string_view kGlobals[] = {"COUNTRY", "ADVISEPOSTING", "ADVISEBACKUP", "ADVISERESTORE",
                                                  "GLO:CURRENCY"};
  kesdata::mirrorCompanyRecord(kGlobals);
}

}  // namespace kesm2
