// What one record source reads, as facts decided before its first row: the bounds of a key range scan
// (KeyRange, from the build's read plan) and the reading a source opens (planReading: the start, the
// statement, the comparisons given to the store, whether the clause is settled by the store), each
// decided in one place with its rule beside it. The source (record_source.h) executes the plan.
#pragma once
#include <optional>
#include <string>

namespace kesm2 {

// The bounds of a key's first field: a text field's texts, or an integer field's numbers.
struct KeyRange {
  bool text = false;
  std::optional<std::string> from, through;  // each included
  std::string beginsWith;                    // a text field only
  bool pastBlank = false;                    // a text field only: its blank values passed over
  // The bound raised to `value` when it is higher (from) or lowered when it is lower (through).
  void raiseFrom(const std::string& value);
  void lowerThrough(const std::string& value);
  // Whether the range has an end: the reading stops at the first row beyond it.
  bool ends() const { return through.has_value() || !beginsWith.empty(); }
};

}  // namespace kesm2
