// The data library's globals that mirror company options and that more than one window refreshes once it
// has saved the record, and the paper-trail choices the general-ledger options keep beside it.
#pragma once
#include <string_view>

namespace kesm2 {

// COUNTRY ("Canada" when SYS:COUNTRY is 1, else "United States"), ADVISEPOSTING, ADVISEBACKUP (the
// backup-notification byte between the posting and restore notifications), ADVISERESTORE and GLO:CURRENCY.
inline constexpr std::string_view kCountryNotificationsAndCurrencyGlobals[] = {
    "COUNTRY", "ADVISEPOSTING", "ADVISEBACKUP", "ADVISERESTORE", "GLO:CURRENCY"};

// What the general-ledger options refresh: the account, job and cost-code lengths, the statement options,
// the paper trail, the titles, then the country, notifications and currency.
inline constexpr std::string_view kLedgerSessionGlobals[] = {
    "ACCNUMLEN[1]",           "ACCNUMLEN[2]",        "ACCNUMLEN[3]",      "JOBIDLEN",
    "COSTCODELEN",            "MULTIPLESTATEMENTS",  "DEPARTMENTSEGMENT", "PREVIEWPOSTINGREPORTS",
    "SEPARATEPOSTINGREPORTS", "PREVIEWCONFIRMATION", "PREVIEWCHECKS",     "GLO:PROJECTMANAGERTITLE",
    "GLO:SUPERINTENDENTTITLE", "COUNTRY",            "ADVISEPOSTING",     "ADVISEBACKUP",
    "ADVISERESTORE",          "GLO:CURRENCY"};

// The four paper-trail globals.
inline constexpr std::string_view kPaperTrailGlobals[] = {"PREVIEWPOSTINGREPORTS", "SEPARATEPOSTINGREPORTS",
                                                         "PREVIEWCONFIRMATION", "PREVIEWCHECKS"};

// The paper-trail choices of the setup module: loaded from their globals (as the general-ledger options
// load them when they open), and taken into the calling thread's SYSTEMS buffer (as their OK stores them,
// before the record is saved and the globals follow it).
void loadPaperTrailChoices();
void takePaperTrailChoices();
// The same choices from the buffer (a record taken after a refusal holds the user's own).
void paperTrailChoicesFromRecord();

}  // namespace kesm2
