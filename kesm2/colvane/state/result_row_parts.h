// Who writes which part of a result row (a DataQueue entry) while a view is built, declared once, as data:
// the queue's row parts (each record's own parts, against which a packed queue keeps a row as its delta
// from the first row; the parts the totals pass writes into every row, kept in a side column), the
// clearing of the row buffer before each record and the totals pass's writes all come from it.
//
// Rules kept here:
// - A record writes each column's slot value (text, number or memo), the record key and the natural
//   order; nothing else of the row changes from record to record during a build.
// - The totals pass (running totals, row colours) writes the value of each running-total column's number
//   slot and the normal background of each slot the list shows (text and number slots; the others are
//   never drawn).
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/runtime/core/byte_ranges.h"
#include "platform/runtime/queue/row_parts.h"

namespace kesm2 {

enum class RowWriter : unsigned char { EachRecord, TotalsPass };
// The columns a part is repeated for: none (a field of the row itself), every column with a slot, the
// columns the list shows (text and number slots), the running-total columns (number slots).
enum class PartColumns : unsigned char { None, Every, Shown, RunningTotal };
// Of a column's slot: its value, or its normal background colour.
enum class SlotField : unsigned char { Value, NormalBackground };

struct ResultRowPart {
  RowWriter writer;
  PartColumns columns;
  SlotField field;        // of a column's slot
  std::string_view name;  // of the row, for PartColumns::None
};

inline constexpr ResultRowPart kResultRowParts[] = {
    {RowWriter::EachRecord, PartColumns::Every, SlotField::Value, {}},
    {RowWriter::EachRecord, PartColumns::None, SlotField::Value, "DQRecordID"},
    {RowWriter::EachRecord, PartColumns::None, SlotField::Value, "DQNaturalOrder"},
    {RowWriter::TotalsPass, PartColumns::RunningTotal, SlotField::Value, {}},
    {RowWriter::TotalsPass, PartColumns::Shown, SlotField::NormalBackground, {}},
};

// One place of the declaration for the view's columns (UsedQueue, in its order).
struct ResultRowPlace {
  static constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
  rt::ByteRange range;
  RowWriter writer;
  SlotField field;
  std::size_t column = kNoColumn;  // 0-based in UsedQueue; kNoColumn for a field of the row
};

// The declaration applied to the view's columns, part after part, each part's columns in their order.
std::vector<ResultRowPlace> resultRowPlaces();
// The same as the queue's row parts (merged, rising).
rt::RowParts resultRowParts();

}  // namespace kesm2
