// SQL over the open data set on a connection of the test's own (one a thread, made again when the data
// set is another): what the data set holds, read past the code under test, and another station's writes
// made behind its back.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace support {

// The rows a statement gives, each row its columns' texts (NULL as ""); a statement that cannot be
// prepared fails the test.
std::vector<std::vector<std::string>> sqlRows(const std::string& sql);
// The first column of the first row ("" when none).
std::string sqlValue(const std::string& sql);
// The rows a statement gives as one text: a line a row, its values apart by tabs.
std::string sqlText(const std::string& sql);

// Every table of the data set, each as the text of its rows (sqlText), by name. `select` gives the query
// that reads a table (none: every row and column); a blank one leaves the table out.
using TableImages = std::map<std::string, std::string>;
TableImages tableImages(const std::function<std::string(const std::string& table)>& select = {});
// The tables whose rows in `after` are not those of `before` (or that `before` lacks), each named with the
// start of its rows.
std::vector<std::string> changedTables(const TableImages& before, const TableImages& after);

}  // namespace support
