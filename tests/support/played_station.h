// A station of an earlier version of kesm2 beside the code under test: the statements its store runs, read
// from a fixture of the tree (tests/fixtures/store/: a line a statement, "name: SQL"), played on the test's
// own connection (sql.h), their parameters written in as values. What such a station writes, as it writes
// it, past everything this version keeps.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace support {

class PlayedStation {
 public:
  // `fixture`: the fixture's path in the source tree, holding the statements "add", "retire" and "delete".
  explicit PlayedStation(const std::string& fixture);
  // Its ADD of a record: the columns and their values as SQL literals ("'T9'", "7"); the position it took.
  long long add(const std::string& table, const std::vector<std::pair<std::string, std::string>>& values);
  // Its delete of the record at the position, as it reads it now: the position noted first, then the delete.
  void deleteAt(const std::string& table, long long position);

 private:
  std::string statement(const std::string& name, const std::string& table) const;
  std::map<std::string, std::string> statements_;
};

}  // namespace support
