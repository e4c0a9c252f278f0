// The view library's tree: rebuilding its work rows and the display list.
#include "kesm2/colvane/library/browse_colvane_tree.h"

#include <cstdlib>
#include <set>

#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/rtree1.h"
#include "platform/kesdata/files/rtree2.h"
#include "platform/kesdata/files/rtree3.h"
#include "platform/kesdata/files/rtree4.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/errors.h"

namespace kesm2 {

namespace {

using kesdata::RT1;
using kesdata::RT2;
using kesdata::RTREE1_DECL;
using kesdata::RTREE2_DECL;

// The distinct report types of the stored views.
bool typesWithViews(std::set<std::string>& types) {
  // A type enters the set once however many views carry it, and ViewOnFile decides whether a row
  // counts at all. False means the read broke off, so the set may be incomplete and must not be
  // used for the has-views marks.
  rt::Scan views(kesdata::CRHEADER_DECL);
  while (views.next())
    if (ViewOnFile(kesdata::CRH)) types.insert(kesdata::CRH.ReportType.clip());
  return !views.failed();
}

// Deletes first, then writes, and returns at the first statement that fails. It undoes nothing
// itself: RebuildViewTreeRows opens the files beforehand and rolls back on a failed answer when it
// holds a transaction.
rt::Status rebuildRows(bool generic) {
  // This tree's group rows, then their children and themselves.
  std::vector<std::pair<rt::ULong, rt::Position>> groups;
  // The groups are collected before anything is deleted, so that the scan of RTREE1 is finished
  // when its rows start to go. RTREE1 rows with another Type are passed over and survive.
  rt::Scan rows(RTREE1_DECL);
  while (rows.next())
    if (RT1.Type == kViewTreeType) groups.emplace_back(RT1.ID, rt::POSITION(RTREE1_DECL));
  if (rows.failed()) return rows.status("Reading");
  for (const auto& [id, position] : groups) {
    // The key scan takes its ParentID from the record buffer, so the buffer is cleared and filled
    // before the scan is built.
    rt::CLEAR(RTREE2_DECL);
    RT2.ParentID = id;
    rt::Scan children(kesdata::RT2_Key::KeyParentID, 1);
    while (children.next()) {
      rt::DELETE(RTREE2_DECL);
      if (rt::ErrorCode()) return rt::fileFailure("Deleting", RTREE2_DECL);
    }
    if (children.failed()) return children.status("Reading");
    // DELETE works on the current record, and after the scan above that is no longer this group's
    // row, so it is fetched again by its saved position. The children go first; their parent ID
    // would otherwise point at nothing.
    rt::GET(RTREE1_DECL, position);
    if (rt::ErrorCode()) return rt::fileFailure("Reading", RTREE1_DECL);
    rt::DELETE(RTREE1_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Deleting", RTREE1_DECL);
  }

  std::set<std::string> types;
  if (!typesWithViews(types)) return rt::fileFailure("Reading", kesdata::CRHEADER_DECL);

  for (const ReportTypeGroup& group : reportTypeGroups()) {
    if (!groupVisible(group, generic)) continue;
    rt::CLEAR(RTREE1_DECL);
    // The buffer is cleared before the ID is assigned so that nothing of the previous row carries
    // over; the fields are filled only afterwards.
    rt::AUTOINC(RTREE1_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", RTREE1_DECL);
    RT1.Name = group.caption;
    RT1.Type = kViewTreeType;
    rt::ADD(RTREE1_DECL);
    if (rt::ErrorCode()) return rt::fileFailure("Inserting", RTREE1_DECL);
    // The new group's ID is what ties its types to it: it becomes their ParentID, which
    // ViewTree::children later searches by.
    const rt::ULong parent = RT1.ID;
    for (const ReportTypeRight& type : group.types) {
      if (!typeVisible(group, type, generic)) continue;
      rt::CLEAR(RTREE2_DECL);
      rt::AUTOINC(RTREE2_DECL);
      if (rt::ErrorCode()) return rt::fileFailure("Autoincrementing", RTREE2_DECL);
      RT2.ParentID = parent;
      RT2.Name = type.name;
      // The match is exact, against the clipped ReportType of the stored views. A type without
      // views still gets its row, with the mark at 0.
      RT2.HasViews = types.count(std::string(type.name)) ? 1 : 0;
      rt::ADD(RTREE2_DECL);
      if (rt::ErrorCode()) return rt::fileFailure("Inserting", RTREE2_DECL);
    }
  }
  return rt::Status::success();
}

// Reads the RTREE2 record buffer, so it must be called right after a row was read into it. The
// level is a positive 2 because a report type has no children to open.
ViewTreeNode typeNode() {
  ViewTreeNode n;
  n.text = RT2.Name.clip();
  n.level = 2;
  n.hasViews = RT2.HasViews == 1;
  n.icon = n.hasViews ? kIconHasViews : kIconNoViews;
  n.position = rt::POSITION(RTREE2_DECL);
  n.id = RT2.ID;
  return n;
}

}  // namespace

rt::Status RebuildViewTreeRows(bool generic) {
  rt::OpenFiles files({&RTREE1_DECL, &RTREE2_DECL, &kesdata::RTREE3_DECL, &kesdata::RTREE4_DECL, &kesdata::CRHEADER_DECL}, true);
  if (!files.ok()) return files.status();
  rt::beginStepTransaction({&RTREE1_DECL, &RTREE2_DECL, &kesdata::RTREE3_DECL, &kesdata::RTREE4_DECL});
  // Taken at once, because the statements in rebuildRows set the error code anew.
  const bool transaction = rt::ErrorCode() == 0;
  rt::Status rebuilt = rebuildRows(generic);
  if (transaction) {
    if (rebuilt.ok()) {
      rt::COMMIT();
      if (rt::ErrorCode()) rebuilt = rt::fileFailure("Committing", RTREE1_DECL);
    } else {
      // ROLLBACK can change the error code, so the failing statement's code is saved and posted
      // again for the caller.
      const int code = rt::ErrorCode();
      rt::ROLLBACK();
      rt::postError(code);
    }
  }
  return rebuilt;
}

// Sets ok to false on a failed read but never to true, so the caller must start it as true. The
// rows read before the failure are still returned.
std::vector<ViewTreeNode> ViewTree::children(rt::ULong parentID, bool& ok) {
  std::vector<ViewTreeNode> out;
  rt::CLEAR(RTREE2_DECL);
  RT2.ParentID = parentID;
  rt::Scan children(kesdata::RT2_Key::KeyParentID, 1);
  while (children.next()) out.push_back(typeNode());
  if (children.failed()) ok = false;
  return out;
}

void ViewTree::Clear() {
  nodes_.clear();
  expanded_.clear();
}

// Open nodes are remembered by level and work-row position, not by list row, so they stay open
// when the list is built again. A read that fails after the list was cleared leaves it empty or
// with only the groups finished so far.
bool ViewTree::Load(bool expandAll) {
  rt::OpenFiles files({&RTREE1_DECL, &RTREE2_DECL}, true);
  if (!files.message().empty()) return false;
  nodes_.clear();
  // The groups first: reading the children moves RTREE2 only, but the group rows are read whole first so
  // that the reading of RTREE1 is not disturbed.
  std::vector<ViewTreeNode> groups;
  rt::Scan rows(RTREE1_DECL);
  while (rows.next()) {
    if (!(RT1.Type == kViewTreeType)) continue;
    ViewTreeNode g;
    g.text = RT1.Name.clip();
    g.icon = kIconModule;
    g.position = rt::POSITION(RTREE1_DECL);
    g.id = RT1.ID;
    groups.push_back(g);
  }
  if (rows.failed()) return false;
  bool ok = true;
  for (ViewTreeNode& g : groups) {
    std::vector<ViewTreeNode> kids = children(g.id, ok);
    if (!ok) return false;
    if (expandAll) expanded_.insert({1, g.position});
    if (expanded_.count({1, g.position})) {
      g.level = 1;
      g.loaded = true;
      nodes_.push_back(g);
      nodes_.insert(nodes_.end(), kids.begin(), kids.end());
    } else {
      // The children are read even for a closed group, since only then is it known whether the row
      // needs the negative level. With three types, an open group gives four rows (1, 2, 2, 2) and
      // a closed one a single row at -1; a group without types stays at 1.
      g.level = kids.empty() ? 1 : -1;
      g.loaded = false;
      nodes_.push_back(g);
    }
  }
  return true;
}

void ViewTree::Open(int row) {
  if (row < 1 || row > static_cast<int>(nodes_.size())) return;
  ViewTreeNode& n = nodes_[static_cast<std::size_t>(row - 1)];
  if (n.loaded) return;
  n.level = std::abs(n.level);
  n.loaded = true;
  // Stored with the positive level, the form in which Load looks it up.
  expanded_.insert({n.level, n.position});
  if (n.level != 1) return;
  rt::OpenFiles files({&RTREE1_DECL, &RTREE2_DECL}, true);
  if (!files.message().empty()) return;
  rt::GET(RTREE1_DECL, n.position);
  if (rt::ErrorCode()) return;
  n.text = RT1.Name.clip();
  bool ok = true;
  std::vector<ViewTreeNode> kids = children(RT1.ID, ok);
  // Row is 1-based, so begin() + row is the place just after the opened node. The insertion may
  // move the vector's storage, so n must not be used after it.
  nodes_.insert(nodes_.begin() + row, kids.begin(), kids.end());
}

// The children are the rows that follow until one of the same or a higher level. With levels 1, 2,
// 2, -1, closing row 1 removes the two types, stops at the next group because the sign is ignored,
// and leaves -1, -1.
void ViewTree::Close(int row) {
  if (row < 1 || row > static_cast<int>(nodes_.size())) return;
  ViewTreeNode& n = nodes_[static_cast<std::size_t>(row - 1)];
  if (!n.loaded) return;
  const int level = std::abs(n.level);
  n.level = -level;
  n.loaded = false;
  expanded_.erase({level, n.position});
  auto next = nodes_.begin() + row;
  auto end = next;
  while (end != nodes_.end() && std::abs(end->level) > level) ++end;
  nodes_.erase(next, end);
}

bool ViewTree::ExpandAll() {
  // Emptying the set first also drops positions left over from earlier work rows; Load then adds
  // each group it finds.
  expanded_.clear();
  return Load(true);
}

bool ViewTree::ContractAll() {
  expanded_.clear();
  return Load(false);
}

// The name comes from the work row, and the text already in the list serves when the file or row
// cannot be read.
std::string ViewTree::TypeName(int row) {
  if (row < 1 || row > static_cast<int>(nodes_.size())) return "";
  const ViewTreeNode& n = nodes_[static_cast<std::size_t>(row - 1)];
  if (!n.isType()) return "";
  rt::OpenFiles files({&RTREE2_DECL}, true);
  if (!files.message().empty()) return n.text;
  rt::GET(RTREE2_DECL, n.position);
  return rt::ErrorCode() ? n.text : RT2.Name.clip();
}

bool ViewTree::SetHasViews(int row, bool hasViews) {
  if (row < 1 || row > static_cast<int>(nodes_.size())) return false;
  ViewTreeNode& n = nodes_[static_cast<std::size_t>(row - 1)];
  if (!n.isType()) return false;
  rt::OpenFiles files({&RTREE2_DECL}, true);
  if (!files.message().empty()) return false;
  // The whole row is read first so that PUT writes its other fields back unchanged. The list node
  // is altered only after PUT succeeds, which keeps the display in step with the file.
  rt::GET(RTREE2_DECL, n.position);
  if (rt::ErrorCode()) return false;
  RT2.HasViews = hasViews ? 1 : 0;
  rt::PUT(RTREE2_DECL);
  if (rt::ErrorCode()) return false;
  n.hasViews = hasViews;
  n.icon = hasViews ? kIconHasViews : kIconNoViews;
  return true;
}

// The level is compared as well because positions from RTREE1 and RTREE2 belong to different files
// and may coincide. Signs are ignored, so a node is found whether open or closed.
int ViewTree::Find(int level, rt::Position position) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (std::abs(nodes_[i].level) == std::abs(level) && nodes_[i].position == position) return static_cast<int>(i) + 1;
  return 0;
}

std::vector<rt::ListRow> ViewTree::Rows() const {
  std::vector<rt::ListRow> rows;
  rows.reserve(nodes_.size());
  for (const ViewTreeNode& n : nodes_) {
    rt::ListRow r;
    rt::Cell c;
    c.text = n.text;
    if (!n.isType()) c.bg = abc::kColorBtnFace;
    r.cells.push_back(c);
    // The sign is passed on too, so the control can tell a closed node from an open one.
    r.level = n.level;
    r.icon = n.icon;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace kesm2
