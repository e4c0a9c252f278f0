// The view library's tree of module groups and report types: its work rows (RTREE1 per group, RTREE2 per
// report type, type "cl"), rebuilt at every opening of the window, and the display list made from them with
// the set of nodes the user opened.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/core/status.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/control.h"

namespace kesm2 {

// Tree icons, by number: a report type with views, one without, a module group.
inline constexpr int kIconHasViews = 1, kIconNoViews = 2, kIconModule = 3;
inline constexpr const char* kViewTreeType = "cl";  // RTREE1:Type of this tree's rows

// RebuildViewTree's data step: in one transaction when it can be started within 5 seconds (the work rows
// are scratch rows, so without one it goes on), deletes this tree's RTREE1 rows with their RTREE2 children
// and writes the groups and report types of the edition again, each type marked when CRHEADER holds a
// view of it. Answers success or the failed statement.
rt::Status RebuildViewTreeRows(bool generic);

// One row of the display list.
struct ViewTreeNode {
  std::string text;
  int level = 1;        // 1 group, 2 report type; negative = a closed node with children
  int icon = kIconModule;
  bool loaded = false;  // the node is open and its children follow it
  rt::Position position = 0;  // its work row (RTREE1 for groups, RTREE2 for report types)
  rt::ULong id = 0;           // its work row's ID
  bool hasViews = false;      // report types: the work row's has-views mark
  bool isType() const { return level == 2 || level == -2; }
};

class ViewTree {
 public:
  // LoadViewTree: the display list from the work rows; groups in the set of open nodes (or all, with
  // expandAll, which adds them to the set) are shown open with their types. False when a read failed other
  // than at the end of the file (the window then closes).
  bool Load(bool expandAll = false);
  // Opening and closing one node (1-based row).
  void Open(int row);
  void Close(int row);
  // "Expand All" and "Contract All": the set of open nodes is emptied, then every group opened or none.
  bool ExpandAll();
  bool ContractAll();
  // Empties the display list and the set of open nodes.
  void Clear();

  // The report-type name of a row ("" for a group row or no row).
  std::string TypeName(int row);
  // Sets the has-views mark of a report-type row in its work row and in the display list.
  bool SetHasViews(int row, bool hasViews);
  // The row of a node by its level and work-row position; 0 when not shown.
  int Find(int level, rt::Position position) const;

  const std::vector<ViewTreeNode>& Nodes() const { return nodes_; }
  // The display rows for the tree control.
  std::vector<rt::ListRow> Rows() const;
  const std::set<std::pair<int, rt::Position>>& Expanded() const { return expanded_; }

 private:
  std::vector<ViewTreeNode> children(rt::ULong parentID, bool& ok);
  std::vector<ViewTreeNode> nodes_;
  std::set<std::pair<int, rt::Position>> expanded_;
};

}  // namespace kesm2
