// The global copies of the country, the notification modes and the currency symbol.
#include "kesm2/setup/options/session_globals.h"

#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"

namespace kesm2 {

void copyCountryNotificationsAndCurrency() {
  using kesdata::SYS;
  kesdata::COUNTRY = SYS.COUNTRY == 1 ? "Canada" : "United States";
  kesdata::ADVISEPOSTING = SYS.ADVISEPOSTING;
  kesdata::ADVISEBACKUP = SYS.Unnamed5989;
  kesdata::ADVISERESTORE = SYS.ADVISERESTORE;
  kesdata::GLO_CURRENCY = SYS.CURRENCY;
}

}  // namespace kesm2
