// Orphans by SQL: the records whose field names a record that no record of the named file is. Read by the
// test's own SQL (sql.h) over the open data set, past the code under test, for the references the data
// library declares and for every pair of fields the schema and the data suggest.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace support {

// A reference to count: the naming table's columns and the named table's, in pairs; the naming rows'
// further condition in SQL over the naming table's own columns (blank: every row).
struct NamingColumns {
  std::string naming;
  std::vector<std::string> namingColumns;
  std::string named;
  std::vector<std::string> namedColumns;
  std::vector<bool> noCase;
  std::string rows;
  std::string name() const;  // "PREMPS.StateID -> PRSTATE.StateID"
};

// The references the data library declares (kesdata::fileReferences), as columns.
std::vector<NamingColumns> declaredReferences();

// The references whose naming fields are called otherwise than the fields they name by (or that name by
// several), as the suite's files link them: no pair of same-named columns shows them, so they are listed
// here, apart from the declaration they must each be found in.
const std::vector<NamingColumns>& namedOtherwise();

// Every pair the schema and the data of the open data set suggest: a column of one table named as the only
// column of a unique index of another, whose values (not blank) are found there at least once; a table's
// own unique column is no reference. With how many of its distinct values are found.
struct SuggestedPair {
  NamingColumns columns;
  long long values = 0, found = 0;
};
std::vector<SuggestedPair> suggestedPairs();

// The pairs suggestedPairs finds in the sample company that name nothing, by name, with why (a user's ID
// stamped on what the user wrote, numbers of two modules' invoices that coincide ...).
const std::map<std::string, std::string>& noReferencePairs();

// The rows of the naming table whose first column is not blank, that pass the rows' condition and whose
// values no row of the named table holds.
long long orphans(const NamingColumns& reference);

// The orphans of every reference given, by name.
std::map<std::string, long long> orphanCounts(const std::vector<NamingColumns>& references);

}  // namespace support
