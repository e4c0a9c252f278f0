// Which parts of a queue's rows the filling of the queue writes, declared once by the queue's owner: a
// packed queue keeps a row as its difference from the first (delta encoding against a base row), and the
// places a later pass writes into every row in a side column beside the rows (see PackedStore).
//
// Rules kept here:
// - eachRow: the parts a row's own values go in. A row added by addChanged() differs from the queue's
//   first entry only there; where asserts are on, a row that differs elsewhere stops the program, naming
//   the queue and the field (fieldOutside), before the queue stores it wrong.
// - laterPass: the parts a pass writes into every row once the rows are in (writeAt: a running total, a
//   colour). Only memory and speed depend on them, never what the rows read.
#pragma once
#include <span>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/core/record.h"

namespace rt {

struct RowParts {
  std::vector<ByteRange> eachRow;    // rising, apart from each other (mergedRanges)
  std::vector<ByteRange> laterPass;  // rising, apart from each other (mergedRanges)
};

// The index of the first field of `layout` in which `row` differs from `base` outside `parts` (rising,
// apart from each other); -1 when they differ only within the parts.
int fieldOutside(const RecordLayout& layout, std::span<const ByteRange> parts, const void* base, const void* row);

}  // namespace rt
