// The data library's global copies of company options that more than one option window refreshes on OK.
#pragma once

namespace kesm2 {

// From the calling thread's SYSTEMS buffer: COUNTRY ("Canada" when SYS:COUNTRY is 1, else "United
// States"), ADVISEPOSTING, ADVISEBACKUP (the backup-notification byte between the posting and restore
// notifications), ADVISERESTORE and GLO:CURRENCY.
void copyCountryNotificationsAndCurrency();

}  // namespace kesm2
