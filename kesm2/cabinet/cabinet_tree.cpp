// The display side of the cabinet tree: formatting, loading, expanding, contracting, refreshing, the
// removal of empty sub-folders, the progress picture and the dumps.
#include "kesm2/cabinet/cabinet_tree.h"

#include <algorithm>
#include <set>
#include <cstdlib>

#include "kesm2/cabinet/viewed_documents.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"

namespace kesm2::cabinet {

namespace {

constexpr int kIconEmptyLevel2 = 1, kIconAttached = 2, kIconEmptyDeeper = 3, kIconFolder = 4;
constexpr long kGreen = 0x008000, kBrightGreen = 0x00FF00;  // 0x00BBGGRR
constexpr long kRed = 0x0000FF, kLightRed = 0x8080FF;

}  // namespace

// With empty records included, the increment spreads 100 over the counted rows: 50 rows give 2 per
// tick. Otherwise it is fixed at 6.66666, so each tick passes a threshold, and 15 ticks take the
// height from 30 to 0.
void Progress::start(bool includeEmpty, long long countedRows) {
  perRecord = includeEmpty;
  steps = 1;
  grayHeight = 30;
  heights.clear();
  if (includeEmpty) {
    // No rows to count: an increment of 0 leaves the picture as it is.
    increment = countedRows > 0 ? 100.0 / static_cast<double>(countedRows) : 0.0;
    accumulator = 4;
  } else {
    increment = 6.66666;
    accumulator = 0;
  }
}

void Progress::tick() {
  accumulator += increment;
  // At most one step is taken per tick. With 50 counted rows the accumulator goes 6, 8, 10, 12
  // against thresholds 3.33, 6.66, 9.99, 13.32, so the fourth tick adds no height. The test for a
  // positive increment matters because the starting 4 would otherwise pass the first threshold
  // with no rows at all.
  if (increment > 0 && 3.33 * steps <= accumulator) {
    ++steps;
    grayHeight -= perRecord ? 1 : 2;
    heights.push_back(grayHeight);
  }
}

BuildContext currentBuildContext() {
  BuildContext c;
  c.settings = cabinetSettings();
  c.userId = kesdata::USERID.clip();
  if (kesdata::readCompanyRecord().found())
    c.accountDigits = kesdata::SYS.Segment1Digits + kesdata::SYS.Segment2Digits + kesdata::SYS.Segment3Digits;
  // A company record whose segments add up to nothing falls back to 4 digits, so the context never
  // carries a zero or negative length.
  if (c.accountDigits <= 0) c.accountDigits = 4;
  return c;
}

// The returned id is what rows one level down store as parentId. Ids come from a counter per level
// that is not lowered when removeEmptyFolders erases rows, so they can have gaps and must not be
// used as indexes into levels_.
rt::ULong CabinetTree::addRow(int level, LevelRow row) {
  row.recordId = ++counters_[level];
  if (row.description.size() > 40) row.description = rt::sub(row.description, 1, 40);
  levels_[level].push_back(std::move(row));
  return counters_[level];
}

const LevelRow* CabinetTree::find(int level, rt::ULong recordId) const {
  for (const LevelRow& r : levels_[level])
    if (r.recordId == recordId) return &r;
  return nullptr;
}

bool CabinetTree::hasChildren(int level, rt::ULong parent) const {
  // Level 4 is the deepest, so there is no next level to search.
  if (level >= 4) return false;
  return std::any_of(levels_[level + 1].begin(), levels_[level + 1].end(),
                     [&](const LevelRow& r) { return r.parentId == parent; });
}

// Leaves level and loaded for the caller to set, since they describe the display and not the
// record. Inactive outranks closed in the colours, and on levels 2 and 3 a folder keeps its folder
// icon even when it has documents.
TreeRow CabinetTree::format(int level, const LevelRow& row) const {
  TreeRow t;
  t.display = row.description;
  t.position = row.recordId;
  if (level == 1) {
    t.icon = kIconFolder;
    return t;
  }
  if (row.inactive == 1) {
    t.normalFg = kGreen;
    t.selectedFg = kBrightGreen;
  } else if (row.closedTerminated == 1) {
    t.normalFg = kRed;
    t.selectedFg = kLightRed;
  }
  if (level < 4 && row.folder()) t.icon = kIconFolder;
  else if (row.attachment == 1) t.icon = kIconAttached;
  else t.icon = level == 2 ? kIconEmptyLevel2 : kIconEmptyDeeper;
  return t;
}

const LevelRow* CabinetTree::record(std::size_t row) const {
  if (row >= display_.size()) return nullptr;
  // A contracted row stores its level negated, so the sign has to go before the lookup.
  return find(std::abs(display_[row].level), display_[row].position);
}

void CabinetTree::setHasDocuments(int level, rt::ULong recordId, bool has) {
  if (level < 2 || level > 4) return;
  for (LevelRow& r : levels_[level]) {
    if (r.recordId != recordId) continue;
    r.attachment = has ? 1 : 0;
    for (TreeRow& shown : display_) {
      if (std::abs(shown.level) != level || shown.position != recordId) continue;
      TreeRow t = format(level, r);
      // format does not know whether the row is open, so both values are carried over from the row
      // it replaces.
      t.level = shown.level;
      t.loaded = shown.loaded;
      shown = t;
    }
    return;
  }
}

// Inserts depth first. The position is passed by reference and moves past each inserted row, so a
// sibling lands after the whole branch before it: if A goes in at 6 with two visible children at 7
// and 8, B goes in at 9.
void CabinetTree::loadChildren(int level, rt::ULong parent, std::size_t& at) {
  for (const LevelRow& r : levels_[level]) {
    if (r.parentId != parent) continue;
    TreeRow t = format(level, r);
    if (level == 4) {
      t.level = 4;
      display_.insert(display_.begin() + static_cast<long>(at++), t);
      continue;
    }
    const std::pair<int, rt::ULong> pair{level, r.recordId};
    // Recording the pair, rather than just showing the row open, keeps the tree open in later
    // loads after expandEverything_ is off again.
    if (expandEverything_) expanded_.insert(pair);
    if (expanded_.contains(pair)) {
      t.level = level;
      t.loaded = 1;
      display_.insert(display_.begin() + static_cast<long>(at++), t);
      loadChildren(level + 1, r.recordId, at);
    } else {
      // A negative level marks a contracted row with something below it; a positive one has
      // nothing to open.
      t.level = hasChildren(level, r.recordId) ? -level : level;
      display_.insert(display_.begin() + static_cast<long>(at++), t);
    }
  }
}

// Appends to display_, so expandAll, contractAll and refresh clear it first.
void CabinetTree::load() {
  std::size_t at = display_.size();
  for (const LevelRow& r : levels_[1]) {
    TreeRow t = format(1, r);
    const std::pair<int, rt::ULong> pair{1, r.recordId};
    if (expandEverything_) expanded_.insert(pair);
    if (expanded_.contains(pair)) {
      // The database's records must be listed before loadChildren looks for them. list must not
      // add rows to level 1, as this loop is walking that vector.
      list(r.recordId);
      t.loaded = 1;
      display_.insert(display_.begin() + static_cast<long>(at++), t);
      loadChildren(2, r.recordId, at);
    } else {
      // A database not listed yet was counted, so it has records to show.
      t.level = !listed(r.recordId) || hasChildren(1, r.recordId) ? -1 : 1;
      display_.insert(display_.begin() + static_cast<long>(at++), t);
    }
  }
}

void CabinetTree::expand(std::size_t row) {
  if (row >= display_.size() || display_[row].loaded == 1) return;
  const int level = std::abs(display_[row].level);
  const rt::ULong position = display_[row].position;
  expanded_.insert({level, position});
  // Listing comes before find, so the row is formatted from the record as it stands after the
  // listing.
  if (level == 1) list(position);
  if (const LevelRow* r = find(level, position)) {
    display_[row] = format(level, *r);
  }
  display_[row].level = level;
  display_[row].loaded = 1;
  std::size_t at = row + 1;
  if (level < 4) loadChildren(level + 1, position, at);
  selected_ = row;
}

// Only this row leaves expanded_; its descendants stay in it, so opening the row again brings back
// their earlier state.
void CabinetTree::contract(std::size_t row) {
  if (row >= display_.size() || display_[row].loaded == 0) return;
  const int level = std::abs(display_[row].level);
  const rt::ULong position = display_[row].position;
  expanded_.erase({level, position});
  if (const LevelRow* r = find(level, position)) display_[row] = format(level, *r);
  display_[row].level = -level;
  display_[row].loaded = 0;
  // Descendants directly follow their parent, so the branch ends at the first row that is not
  // deeper. With levels 2, 3, 4, -3, 2, contracting the first removes the next three.
  std::size_t end = row + 1;
  while (end < display_.size() && std::abs(display_[end].level) > level) ++end;
  display_.erase(display_.begin() + static_cast<long>(row + 1), display_.begin() + static_cast<long>(end));
  selected_ = row;
}

void CabinetTree::expandAll() {
  display_.clear();
  expanded_.clear();
  expandEverything_ = true;
  load();
  expandEverything_ = false;
}

void CabinetTree::contractAll() {
  display_.clear();
  expanded_.clear();
  load();
}

// The row is sought by level and id because its index may have shifted. If it is no longer shown,
// selected_ keeps its old value.
void CabinetTree::refresh(int rememberedLevel, rt::ULong rememberedPosition) {
  display_.clear();
  load();
  if (rememberedLevel == 0) return;
  for (std::size_t i = 0; i < display_.size(); ++i)
    if (std::abs(display_[i].level) == std::abs(rememberedLevel) && display_[i].position == rememberedPosition) {
      selected_ = i;
      return;
    }
}

// Level 3 goes first, so a level 2 folder whose only child was an empty sub-folder is itself empty
// by the second pass and goes too. Only levels_ changes; the display needs a new load.
void CabinetTree::removeEmptyFolders(rt::ULong databaseRow) {
  std::set<rt::ULong> ranges;
  for (const LevelRow& r : levels_[2])
    if (r.folder() && r.parentId == databaseRow) ranges.insert(r.recordId);
  auto& third = levels_[3];
  // Walking backwards keeps an erase from shifting rows not yet visited.
  for (std::size_t i = third.size(); i-- > 0;)
    if (third[i].folder() && ranges.contains(third[i].parentId) && !hasChildren(3, third[i].recordId))
      third.erase(third.begin() + static_cast<long>(i));
  auto& second = levels_[2];
  for (std::size_t i = second.size(); i-- > 0;)
    if (second[i].folder() && ranges.contains(second[i].recordId) && !hasChildren(2, second[i].recordId))
      second.erase(second.begin() + static_cast<long>(i));
}

bool CabinetTree::listed(rt::ULong databaseRow) const {
  return std::none_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.databaseRow == databaseRow; });
}

void CabinetTree::listAll() {
  while (!pending_.empty()) list(pending_.front().databaseRow);
}

std::string CabinetTree::dump() {
  // Lists pending databases first so the dump is complete, which is why dump is not const and
  // changes the tree's state.
  listAll();
  std::string out;
  for (int level = 1; level <= 4; ++level)
    for (const LevelRow& r : levels_[level]) {
      out += "L" + std::to_string(level) + " #" + std::to_string(r.recordId) + " ^" + std::to_string(r.parentId) + " " +
             r.description;
      if (!r.folder()) {
        out += " [" + r.fileName + " " + (r.stringId.empty() ? std::to_string(r.numericId) : r.stringId) + "]";
        if (r.attachment) out += " +docs";
        if (r.inactive) out += " inactive";
        if (r.closedTerminated) out += " closed";
      }
      out += "\n";
    }
  return out;
}

std::string CabinetTree::dumpDisplay() const {
  std::string out;
  for (const TreeRow& t : display_) {
    // Two spaces per level below the first, then "+ " for contracted, "- " for loaded and blanks
    // otherwise: a row at level -2 starts with two spaces and "+ ".
    out += std::string(static_cast<std::size_t>(std::abs(t.level) - 1) * 2, ' ') + (t.level < 0 ? "+ " : t.loaded ? "- " : "  ") +
           t.display + " {icon " + std::to_string(t.icon) + (t.normalFg != -1 ? " fg " + std::to_string(t.normalFg) : "") + "}\n";
  }
  return out;
}

}  // namespace kesm2::cabinet
