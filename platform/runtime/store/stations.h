// The stations working on the open data set, and the rows their forms wrote before the records they
// belong to were saved.
//
// A station is a process that has the data set open. It gets its number the first time it needs one: a
// number no station of the data set was given before, held with a lock on the byte of that number in the
// data set's lock file (its name the database's with ".stations" in place of its extension). The system
// lets the lock go when the process ends, however it ends (closed, killed, the machine restarted), and
// when it closes the data set: a station whose byte is free has ended.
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

// This process's station on the open data set; 0, with the runtime's error posted, when it cannot be
// registered (no data set open, the data set cannot be written, the lock file cannot be made).
long long thisStation();
// Whether the station has ended: no process holds its lock (this station never has). A lock file that
// cannot be read counts every station as live.
bool stationEnded(long long station);
// Ends this station on its data set (the data set is closed): its lock goes.
void leaveStation();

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

// The rows noted by the stations that have ended (`ended`), or by this station; a row of a table the data
// set's declarations do not have is left out. Empty with the runtime's error posted when they cannot be read.
std::vector<NotedFormRow> notedFormRows(bool ended);

// A number of the data set's own series `series` (its name begins with "_", as no data file's does): the
// next one, never given again once the transaction it was taken in (if any) is saved. 0 with the
// runtime's error posted on failure.
long long nextSeriesNumber(std::string_view series);

}  // namespace rt
