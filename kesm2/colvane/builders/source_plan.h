// What one record source reads, as facts decided before its first row, each in one place with its rule
// beside it: the bounds of a key range scan (KeyRange, given by the build's read plan) and the reading a
// source opens (planReading: where it starts, the statement that reads it, the comparisons pushed down
// to the store, whether the store settles the clause). The source (record_source.h) executes the plan.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/store/read_condition.h"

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

// What a source was asked to read, by its builder and the key choice.
struct ReadingAsked {
  const rt::FileDecl* primary = nullptr;
  const rt::KeyDecl* key = nullptr;  // the sort order; nullptr: the file's own order
  bool byKeyValue = false;           // the key value is set (a point read)
  const KeyRange* range = nullptr;   // the key range; nullptr: none
  bool clause = false;               // a clause judges each row
  bool clauseFirst = false;          // it reads only the primary record: tested before the joins
  const rt::ReadCondition* condition = nullptr;  // its comparisons of primary fields with constants
  bool withLines = false;                        // each row's lines are read with it
  // The first walked join off the primary record that the store can read with the primary records
  // (rt::JoinedScan::joins); nullopt when none.
  std::optional<std::size_t> joinableWalk;
};

// How the source reads, decided by planReading.
struct ReadingPlan {
  enum class Start : std::uint8_t {
    FileOrder,  // every record, in the file's order (no sort key)
    KeyOrder,   // every record, in the sort key's order
    KeyValue,   // a point read: the records whose key's first component equals the key value
    KeyRange,   // a key range scan: from the range's start on, to its end
  } start = Start::FileOrder;
  enum class Statement : std::uint8_t {
    Scan,       // the primary file's own scan (rt::Scan)
    WithLines,  // the primary records each followed by its lines (rt::HeaderLinesScan)
    WithJoin,   // the primary records with the records a walked join names (rt::JoinedScan)
  } statement = Statement::Scan;
  std::size_t join = 0;  // the walked join read with the primary records (Statement::WithJoin)
  // A key range's start, set in the key's first field before the reading: a text, the first whole
  // number not below a number bound, or past the blank texts. None set: the key's first record.
  std::optional<std::string> fromText;
  std::optional<long long> fromNumber;
  bool pastBlank = false;
  bool fromSet = false;
  bool stopsBeyondRange = false;  // the reading ends at the first row beyond the range
  std::optional<rt::Decimal> throughNumber;  // a number field's end
  bool clauseFirst = false;       // the clause is tested before the joins are read
  // The comparisons pushed down to the store (predicate pushdown into the reading statement); empty
  // when the store tests none.
  rt::ReadCondition storeTests;
  // The clause is its comparisons alone, each pushed down or settled by the start: when the store takes
  // storeTests whole, every row read passes the clause and it is not tested again.
  bool storeSettlesClause = false;
  // Every comparison of the clause is pushed down (none left to the start).
  bool everyComparisonPushed = false;
};

ReadingPlan planReading(const ReadingAsked& asked);

}  // namespace kesm2
