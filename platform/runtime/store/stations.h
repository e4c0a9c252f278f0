// The stations working on the open data set, and the rows their forms wrote before the records they
// belong to were saved. The stations sit on top of the store: the store knows nothing of them.
//
// A station is a process that has the data set open. It gets its number the first time it needs one: a
// number no station of the data set was given before, held with a lock on a byte of the database file
// itself (an open file description's lock, on a byte far past any SQLite locks: kStationBytes on). The
// system lets the lock go when the process ends, however it ends (closed, killed, the machine restarted),
// and the station lets it go when it closes the data set: a station whose byte is free has ended. Being
// on the database file, the lock goes wherever the file goes, and whatever lies beside the file (deleted,
// replaced, left unwritable) changes nothing of it.
//
// Stations of the version before this one held their lock in a file beside the database (its name the
// database's with ".stations" in place of its extension), and numbered from 1; this version's numbers are
// kThisVersionsStations on, from the same series, so that the two never meet. While such a file is there,
// a station of this version holds its byte in it too (so that those stations find it alive), and asks it
// about a station of theirs; it never makes the file, nor changes one there.
//
// A form writes some rows before the record they belong to is saved (a new tax code's postal codes, a new
// package's items, a new view's own header). Each is noted in the data set under the station, in the
// transaction that writes it, and forgotten in the transaction that saves its record: so a station that
// ends before the save leaves notes that say which rows are nobody's, and another station takes them away
// (records_in_forms.h in the class library does, by the references between the files).
#pragma once
#include <string_view>
#include <vector>

#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/statements.h"

namespace rt {

// Where the stations' bytes begin in the database file: far from the bytes SQLite locks (at 1 GiB), and
// from any size a data set reaches.
inline constexpr long long kStationBytes = 1LL << 40;
// The first number of a station of this version: the numbers below are those of the version before.
inline constexpr long long kThisVersionsStations = 1LL << 32;

// This process's station on the open data set; 0, with the runtime's error posted, when it cannot be
// registered (no data set open, the data set cannot be written, its file cannot be locked).
long long thisStation();
// Whether the station has ended: no process holds its lock (this station never has). A station whose lock
// cannot be asked is taken as alive.
bool stationEnded(long long station);

enum class FormRowKind : int {
  OwnedRow = 0,    // a row of a record its form has not saved
  FormRecord = 1,  // the form's own record, written before its user saved it
};

struct NotedFormRow {
  const FileDecl* file = nullptr;
  Position position = 0;
  FormRowKind kind = FormRowKind::OwnedRow;
  long long station = 0;
};

// Notes the row under this station, or forgets it (a row saved with its record, or removed); inside the
// write transaction that writes the row or saves its record. The runtime's error is posted on failure.
void noteFormRow(const FileDecl& file, Position position, FormRowKind kind);
void forgetFormRow(const FileDecl& file, Position position);

// This station's number when it has one already (0: it has noted nothing yet).
long long thisStationIfRegistered();

// Whether the station (0: this one) noted the row and has not forgotten it. False with the runtime's error
// posted when the notes cannot be read.
bool formRowNoted(const FileDecl& file, Position position, long long station = 0);

// The rows noted by the stations that have ended, and those noted by this station; a row of a table the
// data set's declarations do not have is left out. Empty with the runtime's error posted when they cannot
// be read.
std::vector<NotedFormRow> formRowsOfEndedStations();
std::vector<NotedFormRow> formRowsOfThisStation();

// A number of the data set's own series `series` (its name begins with "_", as no data file's does): the
// next one, never given again once the transaction it was taken in (if any) is saved. 0 with the
// runtime's error posted on failure.
long long nextSeriesNumber(std::string_view series);

}  // namespace rt
