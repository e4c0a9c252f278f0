// The column and sort-level actions of the report definition window.
#include "kesm2/colvane/library/select_report_fields_columns.h"

#include <cassert>
#include <cctype>

namespace kesm2 {

namespace {

// Edits the columns and sort levels of a report, all held in the queues of the shared state that
// rw() returns. A catalogue field moves from AvailableQueue to UsedQueue when it becomes a column
// and goes back when it is removed, while computed columns exist only in UsedQueue. Headings pass
// between SortAvailableQueue and SortQueue in the same way. Positions count from 1 and rows are
// kept in position order, so edits renumber or re-sort before they return. A row is changed by
// get, an edit of buf and put, so every further get replaces what buf held.
rt::ULong scaled(double units, double widthFactor) { return static_cast<rt::ULong>(units * widthFactor); }

// The number read from `count` characters of `text` starting at `from` (0-based).
long numberAt(std::string_view text, std::size_t from, std::size_t count) {
  // A start past the end gives 0; substr would throw if from were larger than the size.
  if (from >= text.size()) return 0;
  return LeadingNumber(text.substr(from, count));
}

// Closes the gap left by a removed row: orders 1, 3, 4 become 1, 2, 3. It relies on the rows
// already being in order and overwrites the queue buffer.
void renumberColumns() {
  auto& used = rw().UsedQueue;
  for (std::size_t i = 1; i <= used.records(); ++i) {
    used.get(i);
    used.buf.UQOrder = static_cast<rt::Byte>(i);
    used.put();
  }
}

void renumberLevels() {
  auto& levels = rw().SortQueue;
  for (std::size_t i = 1; i <= levels.records(); ++i) {
    levels.get(i);
    levels.buf.SQSort = static_cast<rt::Byte>(i);
    levels.put();
  }
}

// The column leaves the sort levels and the list of columns that may become one.
void forgetSortLevelOf(std::string_view heading) {
  ReportWriterState& st = rw();
  // Walks backwards so that a removal does not shift rows still to be visited. The unsigned index
  // ends the loop at 0, which also covers an empty queue.
  for (std::size_t i = st.SortQueue.records(); i >= 1; --i)
    if (st.SortQueue.row(i).SQFieldName == heading) {
      st.SortQueue.get(i);
      st.SortQueue.remove();
    }
  renumberLevels();
  for (std::size_t i = st.SortAvailableQueue.records(); i >= 1; --i)
    if (st.SortAvailableQueue.row(i).SAFieldName == heading) {
      st.SortAvailableQueue.get(i);
      st.SortAvailableQueue.remove();
    }
}

// The catalogue row of a column, appended to AvailableQueue.
void returnToCatalogue(const UsedQueueRecord& column) {
  auto& available = rw().AvailableQueue;
  // Clears the buffer first so that no value from the row last loaded ends up in the new one.
  clearQueueBuffer(available);
  available.buf.AVFieldName = column.UQFieldName;
  available.buf.AVPicture = column.UQPicture;
  available.buf.AVUserDef = column.UQUserDef;
  // The catalogue place travels with the column, which lets callers restore the catalogue order by
  // sorting on AVSort.
  available.buf.AVSort = column.UQAVSort;
  available.add();
}

// Uses a and b both as row numbers and as order values, so it is only right while row i has order
// i. The rows themselves stay put until the caller sorts.
void swapOrders(std::size_t a, std::size_t b) {
  auto& used = rw().UsedQueue;
  used.get(a);
  used.buf.UQOrder = static_cast<rt::Byte>(b);
  used.put();
  used.get(b);
  used.buf.UQOrder = static_cast<rt::Byte>(a);
  used.put();
}

// The rows of an ordered queue after moving row p (1-based): the new position of each old row.
std::size_t movedTo(std::size_t p, std::size_t n, Move move) {
  switch (move) {
    case Move::Up: return p > 1 ? p - 1 : p;
    case Move::Down: return p < n ? p + 1 : p;
    case Move::Top: return 1;
    case Move::Bottom: return n;
  }
  return p;
}

}  // namespace

// The kind is the character after the first one, in upper case: "@n-21.2" gives 'N'. Pictures
// shorter than two characters give '\0'. The cast to unsigned char matters because toupper is
// undefined for negative values.
char PictureKind(std::string_view picture) {
  return picture.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(picture[1]))) : '\0';
}

// Stops at the first character that is not a digit, so "21.2" gives 21 and "-21" gives 0.
long LeadingNumber(std::string_view text) {
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Ends the loop before a long run of digits can overflow n.
    if (n > 1000000) break;
  }
  return n;
}

bool IsComputedColumn(const UsedQueueRecord& column) {
  return column.UQFieldName == kCalculatedField || column.UQFieldName == kRunningTotal;
}

// Fills only the UsedQueue buffer; the caller must still set UQOrder and call add, with no get on
// that queue in between.
void BuildCatalogueColumn(const AvailableQueueRecord& field, double widthFactor, AddKind kind) {
  auto& used = rw().UsedQueue;
  clearQueueBuffer(used);
  auto& u = used.buf;
  const std::string picture = field.AVPicture.clip();
  u.UQColumnName = field.AVFieldName;
  u.UQFieldName = field.AVFieldName;
  u.UQPicture = field.AVPicture;
  u.UQUserDef = field.AVUserDef;
  u.UQAVSort = field.AVSort;
  u.UQCase = "Mixed";
  u.UQTotal = 0;
  // A column added singly has its display picture capped at "@s100", so "@s255" is cut down while
  // UQPicture keeps the original. In the All case only the memo picture is replaced.
  if (kind == AddKind::One)
    u.UQUserPicture = picture.size() > 2 && (picture[1] == 's' || picture[1] == 'S') && picture[0] == '@' &&
                              numberAt(picture, 2, 5) > 100
                          ? std::string("@s100")
                          : picture;
  else
    u.UQUserPicture = picture == kMemoPicture ? std::string("@s40") : picture;
  switch (PictureKind(picture)) {
    case 'S':
      u.UQJustification = "Left";
      // Width comes from the display picture, after any cap: "@s100" gives 100 * 4 = 400 units
      // before scaling.
      u.UQWidth = scaled(static_cast<double>(numberAt(u.UQUserPicture.clipped(), 2, 3)) * 4, widthFactor);
      break;
    case 'N': {
      u.UQJustification = "Right";
      const std::size_t dot = picture.find('.');
      u.UQDecimalPlaces = static_cast<rt::Byte>(dot == std::string::npos ? 0 : numberAt(picture, dot + 1, 2));
      const std::size_t at = picture.find('@');
      // Skips the '@', the kind and the sign to reach the digits: "@n-21.2" gives 21, hence 84
      // units before scaling, and 2 decimal places from the text after the dot.
      u.UQWidth = scaled(static_cast<double>(at == std::string::npos ? 0 : numberAt(picture, at + 3, 2)) * 4, widthFactor);
      break;
    }
    case 'D':
    case 'T':
      u.UQJustification = "Right";
      u.UQWidth = scaled(40, widthFactor);
      break;
    default:
      break;
  }
}

// Inserts the field right after the selected column and returns its new position. With three
// columns and row 2 selected, orders 1, 2, 3 become 1, 2, 4 and the new one takes 3. In an empty
// list p stays 0, so the column gets order 1.
std::size_t AddColumn(std::size_t available, std::size_t usedRow, double widthFactor) {
  ReportWriterState& st = rw();
  if (available < 1 || available > st.AvailableQueue.records()) return 0;
  auto& used = st.UsedQueue;
  std::size_t p = 0;
  if (used.records() > 0) {
    if (usedRow < 1 || usedRow > used.records()) usedRow = 1;
    p = used.row(usedRow).UQOrder;
    for (std::size_t i = used.records(); i >= 1; --i) {
      used.get(i);
      // Rows are in order, so the first one from the end that is not beyond p ends the shifting.
      if (used.buf.UQOrder <= p) break;
      ++used.buf.UQOrder;
      used.put();
    }
  }
  st.DefinitionChanged = 1;
  st.AvailableQueue.get(available);
  BuildCatalogueColumn(st.AvailableQueue.buf, widthFactor, AddKind::One);
  used.buf.UQOrder = static_cast<rt::Byte>(p + 1);
  used.add();
  used.sort(&UsedQueueRecord::UQOrder);
  st.AvailableQueue.get(available);
  st.AvailableQueue.remove();
  return p + 1;
}

void AddAllColumns(double widthFactor) {
  ReportWriterState& st = rw();
  auto& used = st.UsedQueue;
  for (std::size_t i = 1; i <= st.AvailableQueue.records(); ++i) {
    const AvailableQueueRecord field = st.AvailableQueue.row(i);
    const std::size_t order = used.records() + 1;
    BuildCatalogueColumn(field, widthFactor, AddKind::All);
    used.buf.UQOrder = static_cast<rt::Byte>(order);
    used.add();
  }
  st.DefinitionChanged = 1;
  // Emptied only after the loop, which reads the catalogue by row number.
  st.AvailableQueue.free();
}

// Returns the position to select next: the same one, or the new last one if the last column went,
// and 0 when none remain. availableRow receives the field's place in the catalogue, or stays 0 for
// a computed column.
std::size_t RemoveColumn(std::size_t usedRow, std::size_t& availableRow) {
  ReportWriterState& st = rw();
  auto& used = st.UsedQueue;
  availableRow = 0;
  if (usedRow < 1 || usedRow > used.records()) return 0;
  st.DefinitionChanged = 1;
  used.get(usedRow);
  // A copy is needed because renumberColumns reloads the buffer before the heading is used below.
  const UsedQueueRecord column = used.buf;
  const std::size_t p = column.UQOrder;
  if (!IsComputedColumn(column)) {
    returnToCatalogue(column);
    st.AvailableQueue.sort(&AvailableQueueRecord::AVSort);
    for (std::size_t i = 1; i <= st.AvailableQueue.records(); ++i)
      if (st.AvailableQueue.row(i).AVSort == column.UQAVSort) {
        availableRow = i;
        break;
      }
  }
  used.get(usedRow);
  used.remove();
  renumberColumns();
  // Sort levels are tied to a column by its heading, not by its field name.
  forgetSortLevelOf(column.UQColumnName.clipped());
  if (used.records() == 0) return 0;
  return p <= used.records() ? p : p - 1;
}

void RemoveAllColumns() {
  ReportWriterState& st = rw();
  st.DefinitionChanged = 1;
  for (const UsedQueueRecord& column : st.UsedQueue.rows())
    if (!IsComputedColumn(column)) returnToCatalogue(column);
  // The fields come back in their catalogue places: the list of available fields is always in that order.
  st.AvailableQueue.sort(&AvailableQueueRecord::AVSort);
  st.UsedQueue.free();
  // Both sort lists hold headings of columns that no longer exist.
  st.SortQueue.free();
  st.SortAvailableQueue.free();
}

std::size_t MoveColumn(std::size_t usedRow, Move move) {
  ReportWriterState& st = rw();
  auto& used = st.UsedQueue;
  const std::size_t n = used.records();
  if (usedRow < 1 || usedRow > n) return 0;
  st.DefinitionChanged = 1;
  const std::size_t p = used.row(usedRow).UQOrder;
  const std::size_t to = movedTo(p, n, move);
  if (to == p) return usedRow;
  if (move == Move::Up || move == Move::Down) {
    swapOrders(p, to);
  } else {
    // The moved row takes the end position and the rows it passes shift by one. Moving the third
    // of four to the top turns orders 1, 2, 3, 4 into 2, 3, 1, 4.
    for (std::size_t i = 1; i <= n; ++i) {
      used.get(i);
      const std::size_t o = used.buf.UQOrder;
      if (o == p) used.buf.UQOrder = static_cast<rt::Byte>(to);
      else if (move == Move::Top && o < p) ++used.buf.UQOrder;
      else if (move == Move::Bottom && o > p) --used.buf.UQOrder;
      used.put();
    }
  }
  // Restores the match between row number and order that swapOrders and the next move depend on.
  used.sort(&UsedQueueRecord::UQOrder);
  return to;
}

void AppendComputedColumn(std::string_view name, double widthFactor) {
  auto& used = rw().UsedQueue;
  const std::size_t order = used.records() + 1;
  clearQueueBuffer(used);
  auto& u = used.buf;
  u.UQColumnName = name;
  u.UQFieldName = name;
  const std::string_view picture = name == kRunningTotal ? "@n-21.2b" : "@n-21.2";
  u.UQPicture = picture;
  u.UQUserPicture = picture;
  u.UQCase = "Mixed";
  u.UQTotal = 0;
  u.UQJustification = "Right";
  u.UQDecimalPlaces = 2;
  u.UQWidth = scaled(56, widthFactor);
  u.UQAVSort = 0;
  u.UQOrder = static_cast<rt::Byte>(order);
  used.add();
}

// Numbers the value slots from left to right, in two separate runs. Columns of kinds text, number,
// text get 1, 21, 2, and memo columns share kMemoSlot without using up a number.
rt::Status AssignValueSlots() {
  auto& used = rw().UsedQueue;
  int text = 0, numeric = 0;
  // Everything whose display picture is not of kind 'S' counts as numeric here, dates and times
  // included.
  for (const UsedQueueRecord& u : used.rows()) (PictureKind(u.UQUserPicture.clipped()) == 'S' ? text : numeric)++;
  // Both limits are checked before any slot is written, so a refusal leaves the columns unchanged.
  if (text > kMaxTextColumns) return rt::Status::refused(std::string(kTooManyTextText));
  if (numeric > kMaxNumericColumns) return rt::Status::refused(std::string(kTooManyNumericText));
  int nextText = 1, nextNumber = 21;
  for (std::size_t i = 1; i <= used.records(); ++i) {
    used.get(i);
    // Tested on UQPicture because the display picture of a memo may have been replaced by "@s40",
    // which would pass for ordinary text.
    if (used.buf.UQPicture == kMemoPicture) used.buf.DataQPointer = kMemoSlot;
    else if (PictureKind(used.buf.UQUserPicture.clipped()) == 'S') used.buf.DataQPointer = static_cast<rt::Byte>(nextText++);
    else used.buf.DataQPointer = static_cast<rt::Byte>(nextNumber++);
    assert(used.buf.DataQPointer <= 40 || used.buf.DataQPointer == kMemoSlot);
    used.put();
  }
  return rt::Status::success();
}

// Rebuilds the list from scratch as the headings of all columns that are not yet sort levels.
// AddColumn and AddAllColumns do not touch this list, so new columns show up in it only after this
// runs.
void FillSortAvailable() {
  ReportWriterState& st = rw();
  st.SortAvailableQueue.free();
  for (const UsedQueueRecord& u : st.UsedQueue.rows()) {
    bool isLevel = false;
    for (const SortQueueRecord& s : st.SortQueue.rows()) isLevel = isLevel || s.SQFieldName == u.UQColumnName;
    if (isLevel) continue;
    clearQueueBuffer(st.SortAvailableQueue);
    st.SortAvailableQueue.buf.SAFieldName = u.UQColumnName;
    st.SortAvailableQueue.add();
  }
}

std::size_t AddSortLevel(std::size_t available) {
  ReportWriterState& st = rw();
  if (available < 1 || available > st.SortAvailableQueue.records()) return 0;
  st.SortAvailableQueue.get(available);
  // Taken before the removal, while the buffer still holds the chosen row.
  const auto name = st.SortAvailableQueue.buf.SAFieldName;
  st.SortAvailableQueue.remove();
  clearQueueBuffer(st.SortQueue);
  st.SortQueue.buf.SQFieldName = name;
  st.SortQueue.buf.SQSign = "+";
  st.SortQueue.buf.SQSort = static_cast<rt::Byte>(st.SortQueue.records() + 1);
  st.SortQueue.add();
  st.DefinitionChanged = 1;
  return st.SortQueue.records();
}

std::size_t RemoveSortLevel(std::size_t level) {
  ReportWriterState& st = rw();
  if (level < 1 || level > st.SortQueue.records()) return 0;
  st.SortQueue.get(level);
  clearQueueBuffer(st.SortAvailableQueue);
  st.SortAvailableQueue.buf.SAFieldName = st.SortQueue.buf.SQFieldName;
  st.SortAvailableQueue.add();
  st.SortQueue.get(level);
  st.SortQueue.remove();
  renumberLevels();
  st.DefinitionChanged = 1;
  const std::size_t n = st.SortQueue.records();
  // Removing level 3 of 3 selects level 2; removing level 1 of 3 keeps 1, now the former second
  // level.
  return n == 0 ? 0 : (level <= n ? level : n);
}

void RemoveAllSortLevels() {
  ReportWriterState& st = rw();
  for (const SortQueueRecord& s : st.SortQueue.rows()) {
    clearQueueBuffer(st.SortAvailableQueue);
    st.SortAvailableQueue.buf.SAFieldName = s.SQFieldName;
    st.SortAvailableQueue.add();
  }
  st.SortQueue.free();
  st.DefinitionChanged = 1;
}

std::size_t MoveSortLevel(std::size_t level, Move move) {
  ReportWriterState& st = rw();
  auto& levels = st.SortQueue;
  const std::size_t n = levels.records();
  if (level < 1 || level > n) return 0;
  st.DefinitionChanged = 1;
  const std::size_t to = movedTo(level, n, move);
  if (to == level) return level;
  // Only levels between the old and new place shift. Moving level 4 of 5 to the top gives it 1,
  // turns 1, 2, 3 into 2, 3, 4 and leaves 5 alone. The tests use the saved o, not the value being
  // changed.
  for (std::size_t i = 1; i <= n; ++i) {
    levels.get(i);
    const std::size_t o = levels.buf.SQSort;
    if (o == level) levels.buf.SQSort = static_cast<rt::Byte>(to);
    else if ((move == Move::Up || move == Move::Top) && o >= to && o < level) ++levels.buf.SQSort;
    else if ((move == Move::Down || move == Move::Bottom) && o <= to && o > level) --levels.buf.SQSort;
    levels.put();
  }
  levels.sort(&SortQueueRecord::SQSort);
  return to;
}

void FlipSortFlag(std::size_t level, SortFlag flag) {
  ReportWriterState& st = rw();
  auto& levels = st.SortQueue;
  if (level < 1 || level > levels.records()) return;
  levels.get(level);
  auto& s = levels.buf;
  switch (flag) {
    case SortFlag::Sign:
      s.SQSign = s.SQSign == "+" ? "-" : "+";
      st.DefinitionChanged = 1;
      break;
    case SortFlag::Heading: s.SQHeading = s.SQHeading.blank() ? "H" : ""; break;
    case SortFlag::Subtotal: s.SQSubtotal = s.SQSubtotal.blank() ? "S" : ""; break;
    case SortFlag::PageFeed: {
      const bool on = s.SQPageFeed.blank();
      s.SQPageFeed = on ? "P" : "";
      // Stored before the loop, whose get calls overwrite the buffer.
      levels.put();
      if (on)  // only one level may start new pages
        for (std::size_t i = 1; i <= levels.records(); ++i) {
          if (i == level) continue;
          levels.get(i);
          levels.buf.SQPageFeed = "";
          levels.put();
        }
      // Loads the flipped level again so the buffer ends on it; it is already stored, so the put
      // at the end is skipped.
      levels.get(level);
      return;
    }
  }
  levels.put();
}

bool AnySubtotalLevel() {
  // Matches the exact "S" that FlipSortFlag writes when a subtotal is switched on.
  for (const SortQueueRecord& s : rw().SortQueue.rows())
    if (s.SQSubtotal == "S") return true;
  return false;
}

}  // namespace kesm2
