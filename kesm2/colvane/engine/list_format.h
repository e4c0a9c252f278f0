// The result list's layout: the FORMAT text of a view's columns, the queue field each column shows, the
// headers with their sort marks and the prompt beside the count.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"

namespace kesm2 {

struct ListLayout {
  std::string format;
  std::vector<int> fieldNumbers;  // per column in column order: 5 * slot - 4, or 206 for the memo column
};

// The layout of `columns` (already in column order). `resizable`: the user may change the view (owns it,
// or it is not locked), so each column carries "M".
ListLayout buildListLayout(std::span<const UsedQueueRecord> columns, bool resizable);

// The header of each column: its title, and for a sorted column "[", the sign, the level when there are
// two levels or more, and "]".
std::vector<std::string> buildHeaders(std::span<const UsedQueueRecord> columns, std::span<const SortQueueRecord> levels);

// "Record" for one row, else "Records".
inline const char* recordsPrompt(long rows) { return rows == 1 ? "Record" : "Records"; }

// The queue field that shows the memo column.
inline constexpr int kMemoField = 206;

}  // namespace kesm2
