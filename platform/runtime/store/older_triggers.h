// The delete triggers of stations of an earlier kesm2 (49abf1c and before), taken out of a company data set
// once no such station works on it any more.
//
// Those stations delete in plain SQL and leave the noting of the deleted record's position to a trigger on
// each table, which their open makes where it is missing; this version notes its own deletes and keeps the
// triggers while the data set carries them (schema.h). Each open of a data set that carries them reads and
// checks them with the schema, so they cost every later open. Dropping them is the user's step, taken when
// the last older station is gone: an older station opened on the data set afterwards makes them again at
// its open, as it always has, and its deletes are noted from then on. What the step cannot protect is an
// older station that already has the data set open: its open is behind it, so the deletes it makes after
// the drop would be noted by nothing (a record added later to that table may take the position of the
// highest one it deleted). The step is therefore refused while any other connection has the data set open.
#pragma once
#include <string>

#include "platform/runtime/core/status.h"

namespace rt {

// Drops every trigger of the older stations (each named for the table it is on, schema.h) from the company
// database at dbPath, in one transaction that changes nothing else (no upgrade, no format number, no row,
// no trigger of another name: one a user or another program made stays), and sets `dropped` to how many went (0 when
// the data set carried none: nothing is written then). Refused, with nothing changed, when there is no
// company data set at dbPath (no file, a damaged one, one without the company mark, one of a later format)
// and while another station or program has it open: the step takes the database's exclusive lock, which a
// station's connection stands in the way of from its open to its close (a connection to a data set in
// write-ahead logging keeps a lock on it from its first read on), and does not wait for it.
Status dropOlderStationTriggers(const std::string& dbPath, int& dropped);

}  // namespace rt
