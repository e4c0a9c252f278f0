// Lists of values that make a text of an exact length: for tests of a limit on a text made from a list
// (a filter of a list of jobs or accounts).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace support {

// Appends values to `values` (which holds at least one) until `lengthOf()`, the length of the text the
// values make, is `length`: values "NOSUCH1001", "NOSUCH1002" ... then two of 'Y's and 'Z's sized to land
// on it. Each value must add its own characters and a fixed part to the text.
inline void extendToLength(std::vector<std::string>& values, std::size_t length, const std::function<std::size_t()>& lengthOf) {
  values.push_back("A");
  const std::size_t withOne = lengthOf();
  values.pop_back();
  const std::size_t fixed = withOne - lengthOf() - 1;
  while (length > lengthOf() + 2 * fixed + 50) values.push_back("NOSUCH" + std::to_string(1000 + values.size()));
  const std::size_t both = length - lengthOf() - 2 * fixed;
  values.push_back(std::string(both / 2, 'Y'));
  values.push_back(std::string(both - both / 2, 'Z'));
}

}  // namespace support
