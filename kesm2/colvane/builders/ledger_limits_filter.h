// The filter of a ledger view kept as a standard limits row (GLLIMITS): one clause per choice of the
// ledger's limits window, in a fixed order, joined by " and ". The first of the keyed choices that is on
// (account, fiscal period, record number, journal number, date, job) leads the filter, so that the key
// choice reads the lines in that key's order.
//
// Rules kept here:
// - A text value is written clipped, between apostrophes, an apostrophe in it doubled (O'Neil stays one
//   value, never the end of the quoted text).
// - A journal-ID list is split at its commas; each ID is upper-cased and taken without the blanks around
//   it, so "AP, AR" selects both journals.
// - A number is written in plain decimal form, a date as its day number.
// - An account list without entries, or a job range that wants none of the seven cost kinds, selects no
//   line (the clause is 0).
// - Clauses and the filter are made whole, however long: the build refuses a filter longer than an
//   expression holds (BuildRequest::useLimitsFilter) and asks Ignore or Cancel; nothing is evaluated cut.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/kesdata/files/gllimits.h"

namespace kesm2 {

// One clause: the GLTRANS key it is looked up by (blank for an unkeyed clause) and its text.
struct FilterQueueRow {
  std::string type;
  std::string text;
};

struct LedgerLimitsFilter {
  std::vector<FilterQueueRow> rows;  // the clauses in the order they were added
  std::string filter;                // the clauses joined
  std::vector<std::string> names;    // the fields the clauses read, each once
};

// The filter of a limits row; `accounts` is its account list (account selection 2) in key order.
// `viewCode` 12 (Detail by Account) writes the job range with its own spacing.
LedgerLimitsFilter ledgerLimitsFilter(kesdata::GLLIMITS_Record limits, std::span<const std::string> accounts, int viewCode);

}  // namespace kesm2
