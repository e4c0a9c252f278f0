// The browse's reading: pages in key order within the range and filter, scrolling, locating, the
// header-click sort and the rows shown with their colours.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/classlib/files/records_in_forms.h"
#include "platform/classlib/window/browse.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace abc {

namespace {

// Whether a field is a descending component of the key (false when the key does not use it).
bool descending(const rt::KeyDecl& key, int field) {
  int at = key.componentOf(field);
  return at >= 0 && key.components[static_cast<std::size_t>(at)].descending;
}

int sign(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

}  // namespace

int BrowseClass::compareField(const rt::FieldRef& f, std::string_view value) const {
  if (f.isText()) {
    const Order& o = orders_.at(static_cast<std::size_t>(active_ - 1));
    if (o.key.decl().flags & rt::kNoCase) return sign(rt::compareText(rt::upper(f.text()), rt::upper(value)));
    return sign(rt::compareText(f.text(), value));
  }
  rt::Decimal v = rt::Decimal::parse(rt::clip(value)).value_or(rt::Decimal());
  return sign(f.number() <=> v);
}

// Where the record in the buffer lies against a range, in key order: -1 before it, 0 inside, 1 after it.
bool BrowseClass::inRange(const rt::FieldRef& f, const Range& r, int& side) const {
  const Order& o = orders_.at(static_cast<std::size_t>(active_ - 1));
  side = 0;
  if (compareField(f, r.low) < 0) side = -1;
  else if (compareField(f, r.high) > 0) side = 1;
  if (descending(o.key.decl(), r.field)) side = -side;
  return side == 0;
}

bool BrowseClass::rangeBounds() {
  const Order& o = order();
  return o.range && components().front().field == o.range->field;
}

void BrowseClass::primeStart(bool forward) {
  const Order& o = order();
  // Where a read in key order starts, each component stands at the end of its own order: reading forward an
  // ascending component is at its lowest value and a descending one at its highest; reading back the other way.
  const std::size_t size = file_.layout.size();
  auto* buffer = static_cast<unsigned char*>(file_.buffer());
  rt::CLEAR(file_, 1);
  std::vector<unsigned char> highest(buffer, buffer + size);
  rt::CLEAR(file_, -1);
  for (const rt::KeyComponent& c : components()) {
    if (forward != c.descending) continue;
    const rt::FieldInfo& f = file_.field(c.field);
    std::memcpy(buffer + f.offset, highest.data() + f.offset, f.elemSize);
  }
  if (o.range) {
    bool desc = descending(o.key.decl(), o.range->field);
    file_.fieldRef(o.range->field).setText(forward != desc ? o.range->low : o.range->high);
  }
}

void BrowseClass::setStart(bool forward) {
  if (!rangeBounds()) {
    rt::SET(order().key);
    return;
  }
  primeStart(forward);
  rt::SET(order().key, order().key);
}

// Reads up to `count` rows (0 = all) in one direction from where `start` says.
std::vector<BrowseClass::Row> BrowseClass::readRows(bool forward, std::size_t count, Start start, const rt::KeyPosition* anchor) {
  std::vector<Row> out;
  if (active_ == 0) return out;
  Order& o = order();
  followRange(o);
  switch (start) {
    case Start::Edge:
      setStart(forward);
      break;
    case Start::After:
    case Start::At:
      // From where the anchor row stood, whatever became of its record.
      rt::RESET(o.key, *anchor);
      if (rt::ErrorCode()) return out;
      break;
    case Start::Buffer:
      rt::SET(o.key, o.key);
      break;
  }
  std::optional<rt::FieldRef> rangeField;
  if (o.range) rangeField = file_.fieldRef(o.range->field);
  const bool bounded = rangeBounds();
  for (bool first = true;; first = false) {
    if (forward) rt::NEXT(file_);
    else rt::PREVIOUS(file_);
    if (rt::ErrorCode()) break;
    rt::Position pos = rt::POSITION(file_);
    // The reading starts at the anchor's key values and position: the anchor's record, where it still
    // stands, is the first met. Met further on, it was re-keyed past them and is read as any other.
    if (start == Start::After && first && pos == anchor->position()) continue;
    if (rangeField) {
      int side = 0;
      if (!inRange(*rangeField, *o.range, side)) {
        bool past = forward ? side > 0 : side < 0;
        if (bounded && past) break;
        continue;
      }
    }
    if (!rowsMayBeHeld_) rowsMayBeHeld_ = RowsMayBeHeld(file_);
    if (*rowsMayBeHeld_ && HeldByAnotherForm(file_, file_.buffer(), pos)) continue;
    int check = ValidateRecord();
    if (check == RecordOutOfRange) break;
    if (check != RecordOK) continue;
    SetQueueRecord();
    Row row{rt::POSITION(o.key), QueueRow, {}};
    for (const Column& c : columns_) row.values.push_back(c.field.text());
    out.push_back(std::move(row));
    if (count && out.size() >= count) break;
  }
  return out;
}

// Fills a short page with the rows before its first one; `shift` is how many were put in front.
void BrowseClass::topUp(std::vector<Row>& rows, std::size_t& shift) {
  shift = 0;
  std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  if (rows.empty() || rows.size() >= page) return;
  auto earlier = readRows(false, page - rows.size(), Start::After, &rows.front().at);
  shift = earlier.size();
  std::reverse(earlier.begin(), earlier.end());
  rows.insert(rows.begin(), std::make_move_iterator(earlier.begin()), std::make_move_iterator(earlier.end()));
}

void BrowseClass::loadAll() {
  rows_ = readRows(true, 0);
  if (!headerSorted() || headerColumn_ > static_cast<int>(columns_.size())) return;
  std::size_t col = static_cast<std::size_t>(headerColumn_ - 1);
  bool text = columns_[col].field.isText();
  int dir = headerDirection_;
  std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
    int c;
    if (text) {
      c = sign(rt::compareText(rt::upper(a.values[col]), rt::upper(b.values[col])));
    } else {
      c = sign(rt::Decimal::parse(a.values[col]).value_or(rt::Decimal()) <=> rt::Decimal::parse(b.values[col]).value_or(rt::Decimal()));
    }
    return dir > 0 ? c < 0 : c > 0;
  });
}

void BrowseClass::Fetch(int direction) {
  if (headerSorted()) return loadAll();
  std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  if (direction == rt::ev::ScrollBottom) {
    rows_ = readRows(false, page);
    std::reverse(rows_.begin(), rows_.end());
  } else {
    rows_ = readRows(true, page);
  }
}

void BrowseClass::show(int selected) {
  rt::Control& list = List();
  list.rows.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rt::ListRow r;
    r.cells = rows_[i].cells;
    if (oddRowColor_ != -1 && i % 2 == 0)
      for (rt::Cell& c : r.cells) c.bg = oddRowColor_;
    list.rows.push_back(std::move(r));
  }
  Select(selected);
}

void BrowseClass::TakeScroll(int event) {
  int n = static_cast<int>(rows_.size());
  int s = Selected();
  if (headerSorted() || n == 0) {
    if (n == 0) return;
    int to = s;
    if (event == rt::ev::ScrollUp) to = s - 1;
    else if (event == rt::ev::ScrollDown) to = s + 1;
    else if (event == rt::ev::PageUp) to = s - PageSize;
    else if (event == rt::ev::PageDown) to = s + PageSize;
    else if (event == rt::ev::ScrollTop) to = 1;
    else if (event == rt::ev::ScrollBottom) to = n;
    return Select(std::clamp(to, 1, n));
  }
  // Past the page's edge the list reads on from the key values of the row at that edge, and the page it
  // then shows is read as the records are now.
  switch (event) {
    case rt::ev::ScrollDown:
    case rt::ev::ScrollUp: {
      const bool down = event == rt::ev::ScrollDown;
      if (down ? s < n : s > 1) return Select(down ? s + 1 : s - 1);
      auto more = readRows(down, 1, Start::After, down ? &rows_.back().at : &rows_.front().at);
      if (more.empty()) return Select(s);
      // The row scrolled to is highlighted, at the page's edge unless the records beyond it are too few.
      const rt::Position to = more.front().position();
      rows_ = pageFrom(std::move(more.front()), !down);
      int at = 1;
      for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].position() == to) at = static_cast<int>(i) + 1;
      return show(at);
    }
    case rt::ev::PageDown:
    case rt::ev::PageUp: {
      const bool down = event == rt::ev::PageDown;
      auto page = pageAfter(down ? rows_.back().at : rows_.front().at, down);
      if (page.empty()) return Select(down ? n : 1);
      rows_ = std::move(page);
      return show(s);
    }
    case rt::ev::ScrollTop:
      Fetch(rt::ev::ScrollTop);
      return show(1);
    case rt::ev::ScrollBottom:
      Fetch(rt::ev::ScrollBottom);
      return show(static_cast<int>(rows_.size()));
    default:
      return;
  }
}

std::vector<BrowseClass::Row> BrowseClass::pageFrom(Row row, bool forward) {
  const std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  std::vector<Row> rows = readRows(forward, page - 1, Start::After, &row.at);
  rows.insert(rows.begin(), std::move(row));
  return filledPage(std::move(rows), forward);
}

std::vector<BrowseClass::Row> BrowseClass::pageAfter(const rt::KeyPosition& edge, bool forward) {
  std::vector<Row> rows = readRows(forward, static_cast<std::size_t>(std::max(1, PageSize)), Start::After, &edge);
  if (rows.empty()) return rows;
  return filledPage(std::move(rows), forward);
}

std::vector<BrowseClass::Row> BrowseClass::filledPage(std::vector<Row> rows, bool forward) {
  const std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  if (rows.size() < page) {
    auto other = readRows(!forward, page - rows.size(), Start::After, &rows.front().at);
    std::reverse(other.begin(), other.end());
    rows.insert(rows.begin(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
  }
  if (!forward) std::reverse(rows.begin(), rows.end());
  return rows;
}

void BrowseClass::ResetFromFile() {
  if (!opened_) return;
  int s = Selected();
  if (headerSorted()) {
    loadAll();
    return show(s);
  }
  std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  std::vector<Row> fresh;
  // The first row of the page that still passes anchors the page and is read again itself.
  for (const Row& r : rows_) {
    fresh = readRows(true, page, Start::At, &r.at);
    if (!fresh.empty() && fresh.front().position() == r.position()) break;
    fresh.clear();
  }
  if (fresh.empty()) {
    Fetch(rt::ev::ScrollTop);
    return show(s);
  }
  std::size_t shift = 0;
  topUp(fresh, shift);
  rows_ = std::move(fresh);
  show(s);
}

void BrowseClass::ResetFromBuffer() {
  if (!opened_ || active_ == 0) return;
  rt::Position target = rt::POSITION(file_);
  if (rt::ErrorCode()) target = 0;
  const rt::KeyPosition targetAt = target != 0 ? rt::POSITION(order().key) : rt::KeyPosition();
  if (headerSorted()) {
    loadAll();
  } else {
    std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
    // The page starts at the record itself when it is listed: among records of equal key values (a key
    // with duplicates) the buffer's values alone would start at the first of them.
    std::vector<Row> fresh;
    if (target != 0) {
      fresh = readRows(true, page, Start::At, &targetAt);
      if (fresh.empty() || fresh.front().position() != target) {
        fresh.clear();
        rt::GET(file_, target);  // the record again in the buffer, which the reading above moved on
      }
    }
    if (fresh.empty()) fresh = readRows(true, page, Start::Buffer);
    if (fresh.empty()) {
      Fetch(rt::ev::ScrollBottom);
    } else {
      std::size_t shift = 0;
      topUp(fresh, shift);
      rows_ = std::move(fresh);
    }
  }
  int s = 1;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].position() == target) s = static_cast<int>(i) + 1;
  show(s);
}

void BrowseClass::Locate(std::string_view value) {
  if (!opened_ || active_ == 0) return;
  if (headerSorted()) {
    std::size_t col = static_cast<std::size_t>(headerColumn_ - 1);
    std::string want = rt::upper(rt::clip(value));
    bool text = columns_[col].field.isText();
    auto wanted = rt::Decimal::parse(rt::clip(value)).value_or(rt::Decimal());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      // Text is compared over the length typed, so that a descending list finds its first "C..." too.
      int c = text ? sign(rt::compareText(rt::upper(rows_[i].values[col]).substr(0, want.size()), want))
                   : sign(rt::Decimal::parse(rows_[i].values[col]).value_or(rt::Decimal()) <=> wanted);
      if (headerDirection_ > 0 ? c >= 0 : c <= 0) return Select(static_cast<int>(i) + 1);
    }
    return Select(static_cast<int>(rows_.size()));
  }
  std::size_t page = static_cast<std::size_t>(std::max(1, PageSize));
  followRange(order());
  primeStart(true);
  file_.fieldRef(components().front().field).setText(value);
  std::vector<Row> fresh = readRows(true, page, Start::Buffer);
  if (fresh.empty()) {
    Fetch(rt::ev::ScrollBottom);
    return show(static_cast<int>(rows_.size()));
  }
  std::size_t shift = 0;
  topUp(fresh, shift);
  rows_ = std::move(fresh);
  show(static_cast<int>(shift) + 1);
}

int BrowseClass::SetSort(int order, bool force) {
  if (order >= 1 && order <= static_cast<int>(orders_.size()) && order != active_) {
    active_ = order;
    headerColumn_ = 0;
    typed_.clear();
    if (opened_) {
      Fetch(rt::ev::ScrollTop);
      show(1);
    }
    return 1;
  }
  if (force) ResetFromFile();
  return 0;
}

void BrowseClass::ResetSort(bool force) { SetSort(active_, force); }

}  // namespace abc
