// The limits kinds of the favourites and the limits windows that reopen them.
#include "kesm2/forms/favourite_kinds.h"

#include "platform/kesdata/files/aplimits.h"
#include "platform/kesdata/files/arlimits.h"
#include "platform/kesdata/files/eqlimits.h"
#include "platform/kesdata/files/gllimits.h"
#include "platform/kesdata/files/jclimits.h"
#include "platform/kesdata/files/polimits.h"
#include "platform/kesdata/files/prlimits.h"
#include "platform/runtime/core/str.h"

namespace kesm2 {

namespace {

// The job-cost file is named "JCCimits" in its insert failure, as the suite has always written it.
const LimitsKind kKinds[] = {
    {"APLimits", kesdata::APLIMITS_DECL, "APLimits"}, {"ARLimits", kesdata::ARLIMITS_DECL, "ARLimits"},
    {"EQLimits", kesdata::EQLIMITS_DECL, "EQLimits"}, {"GLLimits", kesdata::GLLIMITS_DECL, "GLLimits"},
    {"JCLimits", kesdata::JCLIMITS_DECL, "JCCimits"}, {"POLimits", kesdata::POLIMITS_DECL, "POLimits"},
    {"PRLimits", kesdata::PRLIMITS_DECL, "PRLimits"},
};

// The first column is the limits file that holds the saved row, which the report's prefix does not
// always tell: "P/R Check Register" is under GLLimits and the I/N reports are under POLimits.
// Report names must be spelled as stored, so "A/P Open As Of Invoice Analysi" stops at its 30th
// character and the full word would not match. A new entry also needs its kind in kKinds, since
// ReopenFavourite looks there before it searches this table.
constexpr ReopenEntry kReopen[] = {
    {"APLimits", "A/P Posted Invoice Analysis", "BROWSEAPAGINGLIMITS@F"},
    {"APLimits", "A/P Subcontract Report", "BROWSEAPSUBLIMITS@F"},
    {"APLimits", "A/P Vendor Listing", "BROWSEAPVENDORLISTLIMITS@F"},
    {"APLimits", "A/P Open As Of Invoice Analysi", "BROWSEAPASOFLIMITS@F"},
    {"APLimits", "Universal Job Report", "BROWSEUNIVERSALREPORTLIMITS@F"},
    {"JCLimits", "J/C Analysis Report", "BROWSEJCANALYSISLIMITS@F"},
    {"JCLimits", "J/C Summary Report", "BROWSEJCSUMMARYLIMITS@F"},
    {"JCLimits", "J/C Detail Listing", "BROWSEJCDETAILLIMITS@F"},
    {"JCLimits", "J/C Change Order Listing", "BROWSECHANGEORDERLISTLIMITS@F"},
    {"JCLimits", "J/C Bonding Report", "BROWSEJCBONDINGLIMITS@F"},
    {"JCLimits", "J/C Unit Price Report", "BROWSEJCUNITLIMITS@F"},
    {"JCLimits", "J/C Job Listing", "BROWSEJOBLISTLIMITS@F"},
    {"JCLimits", "J/C Field Report", "BROWSEFIELDREPORTLIMITS@F"},
    {"JCLimits", "J/C Cost Code Listing", "BROWSEJCCODELISTLIMITS@F"},
    {"ARLimits", "A/R Statement", "BROWSEARSTATEMENTLIMITS@F"},
    {"ARLimits", "A/R Aging/History Report", "BROWSEARAGINGLIMITS@F"},
    {"ARLimits", "A/R Open AS-OF Report", "BROWSEARASOFLIMITS@F"},
    {"ARLimits", "A/R Job Status Report", "BROWSEARJOBSTATLIMITS@F"},
    {"ARLimits", "A/R Customer Listing", "BROWSEARCUSTOMERLISTLIMITS@F"},
    {"ARLimits", "Backorder Listing", "BROWSEBACKORDERLISTLIMITS@F"},
    {"ARLimits", "Sales Order Listing", "BROWSEORDERLISTLIMITS@F"},
    {"ARLimits", "Price Quote Listing", "BROWSEQUOTELISTLIMITS@F"},
    {"ARLimits", "Contact Listing", "BROWSECONTACTLISTING@F"},
    {"GLLimits", "G/L Transaction Listing", "BROWSEGLTRANSLIMITS@F"},
    {"GLLimits", "G/L Detail Listing", "BROWSEGLDETAILLIMITS@F"},
    {"GLLimits", "G/L Check Register", "BROWSECHECKREGISTERLIMITS@F"},
    {"GLLimits", "G/L Chart of Accounts Listing", "BROWSEGLACCOUNTLISTLIMITS@F"},
    {"GLLimits", "G/L Cash Disbursement Report", "BROWSEGLCASHDISBURSEMENTLIMITS@F"},
    {"GLLimits", "G/L Trial Balance Listing", "BROWSEGLTRIALBALANCELIMITS@F"},
    {"GLLimits", "G/L Financial Statement", "BROWSEGLFINANCIALLIMITS@F"},
    {"GLLimits", "G/L Subsidiary Schedule Report", "BROWSEGLSUBSIDIARYLIMITS@F"},
    {"GLLimits", "G/L Budget Proof List", "BROWSEGLBUDGETPROOFLIMITS@F"},
    {"GLLimits", "A/P Check Register", "BROWSEAPCHECKREGISTERLIMITS@F"},
    {"GLLimits", "P/R Check Register", "BROWSEPRCHECKREGISTERLIMITS@F"},
    {"PRLimits", "P/R Certification Report", "BROWSECERTIFIEDLIMITS@F"},
    {"PRLimits", "P/R Workers Comp Audit Report", "BROWSEWCAUDITLIMITS@F"},
    {"PRLimits", "P/R Gen Liability Audit Report", "BROWSELBAUDITLIMITS@F"},
    {"PRLimits", "P/R End of Quarter Report", "BROWSEQUARTERENDLIMITS@F"},
    {"PRLimits", "P/R Employee Listing", "BROWSEEMPLOYEELISTLIMITS@F"},
    {"PRLimits", "P/R Earnings Detail Report", "BROWSEEARNINGSDETAILLIMITS@F"},
    {"PRLimits", "P/R Utilization Report", "BROWSEEEOLIMITS@F"},
    {"PRLimits", "P/R Unemployment Report", "BROWSEUNEMPLIMITS@F"},
    {"PRLimits", "P/R W2 Report", "BROWSEW2LIMITS@F"},
    {"PRLimits", "P/R Month End Union Report", "BROWSEPRUNIONREPORTLIMITS@F"},
    {"PRLimits", "P/R Union Transaction Listing", "BROWSEPRUNTRANSLISTLIMITS@F"},
    {"EQLimits", "E/Q Analysis Report", "BROWSEEQANALYSISLIMITS@F"},
    {"EQLimits", "E/Q Detail Report", "BROWSEEQDETAILLIMITS@F"},
    {"EQLimits", "E/Q Equipment Listing", "BROWSEEQLISTINGLIMITS@F"},
    {"EQLimits", "E/Q Cost Category Listing", "BROWSEEQCATEGORYLISTLIMITS@F"},
    {"POLimits", "Purchase Order Listing", "BROWSEPOLISTLIMITS@F"},
    {"POLimits", "I/N Item Master Listing", "BROWSEINMASTERLISTLIMITS@F"},
    {"POLimits", "I/N Complete Item Price List", "BROWSEINPRICELISTLIMITS@F"},
    {"POLimits", "I/N Price List by Sales Level", "BROWSEINSALESLISTLIMITS@F"},
    {"POLimits", "I/N Purchase Price Listing", "BROWSEINPURCHASELISTLIMITS@F"},
    {"POLimits", "I/N Location Listing", "BROWSEINLOCLISTLIMITS@F"},
    {"POLimits", "I/N Stock Status Report", "BROWSEINSTOCKSTATLIMITS@F"},
    {"POLimits", "I/N Valuation Report", "BROWSEINVALUATIONLIMITS@F"},
    {"POLimits", "I/N Physical Count Worksheet", "BROWSEINCOUNTLIMITS@F"},
    {"POLimits", "I/N Reorder Report", "BROWSEINREORDERLIMITS@F"},
    {"POLimits", "I/N History Report", "BROWSEINHISTORYLIMITS@F"},
};

}  // namespace

// The span views a table that lasts as long as the program, so callers may keep references into
// it. ReconcileFavorites walks it to open every limits file, which means a kind added to the table
// is opened there too.
std::span<const LimitsKind> limitsKinds() { return kKinds; }

// Also serves as the test for a limits favourite: ReopenFavourite, DuplicateFavourite and the
// reconciling try it first and go on to the other kinds on null. The result points into the table,
// so the caller does not free it.
const LimitsKind* findLimitsKind(std::string_view kind) {
  // Stored fields can be padded with blanks, while the table's names are not. "APLimits  "
  // therefore matches, but "aplimits" does not, because case counts.
  kind = rt::clipView(kind);
  for (const LimitsKind& k : kKinds)
    if (k.kind == kind) return &k;
  // Reached for "Custom", "Quillmere", an empty kind and any name the table lacks.
  return nullptr;
}

// Like the kinds, this views a constant table and copies nothing.
std::span<const ReopenEntry> reopenTable() { return kReopen; }

// Kind and report name must both match. "A/P Check Register" with "GLLimits" gives
// "BROWSEAPCHECKREGISTERLIMITS@F", but the same name with "APLimits" gives null, and
// ReopenFavourite then answers NothingToOpen.
const ReopenEntry* findReopenEntry(std::string_view kind, std::string_view report) {
  kind = rt::clipView(kind);
  // Only the end is trimmed. A name longer than the stored 30 characters is not shortened here, so
  // it finds no entry.
  report = rt::clipView(report);
  // The search stops at the first match, so a second entry with the same kind and report name
  // would not be reached.
  for (const ReopenEntry& e : kReopen)
    if (e.kind == kind && e.report == report) return &e;
  return nullptr;
}

}  // namespace kesm2
