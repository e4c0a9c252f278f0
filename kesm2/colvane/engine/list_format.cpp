// FORMAT text and headers of the result list.
#include "kesm2/colvane/engine/list_format.h"

namespace kesm2 {

// Builds the list's format text, the queue field behind each column and the header titles with
// their sort marks. Both functions walk the columns in the order given, so the field number and
// the header at one index belong to the same column.
ListLayout buildListLayout(std::span<const UsedQueueRecord> columns, bool resizable) {
  ListLayout layout;
  for (const UsedQueueRecord& c : columns) {
    const bool memo = c.DataQPointer == kMemoSlot;
    // Width 40, justification L, name Job and picture @s20 in a resizable list give
    // "40L(2)|M*~Job~C(0)@s20@"; a blank justification puts a space in place of the L.
    std::string piece = std::to_string(c.UQWidth);
    const std::string_view justification = c.UQJustification.clipped();
    piece += justification.empty() ? ' ' : justification[0];
    piece += "(2)|";
    if (resizable) piece += "M";
    piece += "*~" + c.UQColumnName.clip() + "~C(0)";
    piece += memo ? std::string("@s255@") : c.UQUserPicture.clip() + "@";
    layout.format += piece;
    layout.fieldNumbers.push_back(memo ? kMemoField : dataQueueFieldOfSlot(c.DataQPointer));
  }
  // A narrow closing column: it shows no field.
  layout.format += "10L(-10)@s1@";
  return layout;
}

std::vector<std::string> buildHeaders(std::span<const UsedQueueRecord> columns, std::span<const SortQueueRecord> levels) {
  std::vector<std::string> headers;
  for (const UsedQueueRecord& c : columns) headers.push_back(c.UQColumnName.clip());
  for (const SortQueueRecord& level : levels) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Matched by title, and the first match takes the mark. A level that matches no column marks
      // nothing but still counts towards the two that make ranks show.
      if (!(columns[i].UQColumnName == level.SQFieldName)) continue;
      std::string mark = columns[i].UQColumnName.clip() + "[" + level.SQSign.clip();
      if (levels.size() >= 2) mark += std::to_string(level.SQSort);
      headers[i] = mark + "]";
      break;
    }
  }
  return headers;
}

}  // namespace kesm2
