// The result row's parts, from the declaration and the view's columns.
#include "kesm2/colvane/state/result_row_parts.h"

#include <cassert>

#include "kesm2/colvane/state/data_row.h"

namespace kesm2 {
namespace {

// Turns the declared row parts into byte ranges of a result row for the view's present columns.
// resultRowPlaces() walks the declaration, using repeatedFor() to pick columns and slotPart() to
// find their bytes, and resultRowParts() sorts those ranges by writer and merges them. The columns
// come from this thread's UsedQueue, so their DataQPointer and UQRunning values must be set first;
// a column with pointer 0 gets no place.
bool repeatedFor(PartColumns columns, const UsedQueueRecord& c) {
  const int slot = c.DataQPointer;
  switch (columns) {
    case PartColumns::Every: return isTextSlot(slot) || isNumberSlot(slot) || slot == kMemoSlot;
    case PartColumns::Shown: return isTextSlot(slot) || isNumberSlot(slot);
    case PartColumns::RunningTotal: return isNumberSlot(slot) && !c.UQRunning.blank();
    case PartColumns::None: break;
  }
  return false;
}

// Slot n's value is the row's field 5n-4, followed by its four colours (normal background the second).
rt::ByteRange slotPart(int slot, SlotField field) {
  const auto& fields = DataQueueRecord::layout().fields();
  // The background of slot 21 is 101 - 1 + 2 = index 102; the memo, slot 42, has its value at
  // index 205.
  const std::size_t index = static_cast<std::size_t>(dataQueueFieldOfSlot(slot) - 1 + (field == SlotField::NormalBackground ? 2 : 0));
  assert(index < fields.size());
  return {fields[index].offset, fields[index].elemSize};
}

}  // namespace

std::vector<ResultRowPlace> resultRowPlaces() {
  std::vector<ResultRowPlace> places;
  const auto columns = rw().UsedQueue.rows();
  for (const ResultRowPart& part : kResultRowParts) {
    if (part.columns == PartColumns::None) {
      const rt::FieldInfo* field = DataQueueRecord::layout().find(part.name);
      assert(field != nullptr);
      places.push_back({{field->offset, field->elemSize}, part.writer, part.field, ResultRowPlace::kNoColumn});
      continue;
    }
    // One column can yield several places: a running total in slot 25 gives its value once for
    // each writer, and its background.
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (repeatedFor(part.columns, columns[i])) places.push_back({slotPart(columns[i].DataQPointer, part.field), part.writer, part.field, i});
  }
  return places;
}

rt::RowParts resultRowParts() {
  rt::RowParts parts;
  for (const ResultRowPlace& p : resultRowPlaces()) (p.writer == RowWriter::EachRecord ? parts.eachRow : parts.laterPass).push_back(p.range);
  parts.eachRow = rt::mergedRanges(std::move(parts.eachRow));
  parts.laterPass = rt::mergedRanges(std::move(parts.laterPass));
  return parts;
}

}  // namespace kesm2
