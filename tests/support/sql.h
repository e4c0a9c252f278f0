// SQL over the open data set on a connection of the test's own (one a thread, made again when the data
// set is another): what the data set holds, read past the code under test, and another station's writes
// made behind its back.
#pragma once
#include <string>
#include <vector>

namespace support {

// The rows a statement gives, each row its columns' texts (NULL as ""); a statement that cannot be
// prepared fails the test.
std::vector<std::vector<std::string>> sqlRows(const std::string& sql);
// The first column of the first row ("" when none).
std::string sqlValue(const std::string& sql);

}  // namespace support
