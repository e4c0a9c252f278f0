// Sort order, totals row, running totals and page-feed marks.
#include "kesm2/colvane/engine/totals.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/state/result_row_parts.h"
#include "platform/classlib/window/browse.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/expr/expression.h"

namespace kesm2 {
namespace {

bool isCalculated(const UsedQueueRecord& c) { return c.UQFieldName == "Calculated Field"; }

// A number as the evaluator reads it back: plain digits, no exponent.
std::string numberText(double value) { return rt::Decimal::fromDouble(value).normalized().toString(); }

// The totals of the calculated columns totalled by formula: each {Field} of a numeric column replaced by
// that column's total (the first occurrence only), then evaluated with no other names known.
void totalCalculatedFields(const ViewContext& ctx, DataQueueRecord& row) {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
    if (!isCalculated(c) || c.UQTotal != 2) continue;
    std::string formula = c.UQFormula.clip();
    for (int k = kFirstNumberSlot; k <= kLastNumberSlot; ++k) {
      const std::string& field = ctx.NumericColumnNames[static_cast<std::size_t>(k)];
      if (field.empty()) continue;
      const std::string name = "{" + field + "}";
      const std::size_t at = formula.find(name);
      if (at == std::string::npos) continue;
      std::string after = formula.substr(at + name.size());
      if (after.size() > 100) after = rt::sub(after, 1, 100);
      formula = formula.substr(0, at) + numberText(numberSlot(row, k)) + after;
    }
    rt::ExprContext none;
    rt::Expression expression(formula, none);
    rt::ExprResult result = expression.evaluate();
    // An illegal total formula shows nothing: the column keeps its plain sum.
    if (result.ok() && isNumberSlot(c.DataQPointer)) numberSlot(row, c.DataQPointer) = std::strtod(result.text.c_str(), nullptr);
  }
}

// Where computeRunningTotals writes every row, in offset order, one write to a place: the places the
// result row's declaration gives the totals pass, each running total (the i-th running-total column's
// from running[i]) into its number slot and `colour` into the normal background of each slot shown.
std::vector<rt::BytePatch> rowWrites(const double* running, const rt::Long* colour) {
  // Each column's place among the running-total columns, in column order.
  std::vector<std::size_t> runningIndex;
  std::size_t next = 0;
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) runningIndex.push_back(c.UQRunning.blank() ? 0 : next++);
  std::vector<rt::BytePatch> writes;
  for (const ResultRowPlace& p : resultRowPlaces()) {
    if (p.writer != RowWriter::TotalsPass) continue;
    if (p.field == SlotField::Value) writes.push_back({p.range.offset, &running[runningIndex[p.column]], p.range.length});
    else writes.push_back({p.range.offset, colour, p.range.length});
  }
  // Of two writes to one place the later counts, as it did in the buffer.
  std::stable_sort(writes.begin(), writes.end(), [](const rt::BytePatch& a, const rt::BytePatch& b) { return a.offset < b.offset; });
  for (std::size_t i = writes.size(); i-- > 1;)
    if (writes[i - 1].offset == writes[i].offset) writes.erase(writes.begin() + static_cast<std::ptrdiff_t>(i - 1));
  return writes;
}

}  // namespace

std::string buildSortOrder() {
  std::string sort(60, ' ');
  // The levels of each column name, in level order, so that every column finds its own at once: the cost
  // grows with the columns and levels, not with their product.
  std::unordered_map<std::string_view, std::vector<const SortQueueRecord*>> levelsOf;
  for (const SortQueueRecord& level : rw().SortQueue.rows())
    if (level.SQSort >= 1 && level.SQSort <= 10) levelsOf[rt::clipView(level.SQFieldName.view())].push_back(&level);
  if (levelsOf.empty()) return {};
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
    const auto found = levelsOf.find(rt::clipView(c.UQColumnName.view()));
    if (found == levelsOf.end()) continue;
    for (const SortQueueRecord* level : found->second) {
      std::string piece = "," + level->SQSign.clip() + "DQ" + std::to_string(c.DataQPointer) + "  ";
      sort.replace(static_cast<std::size_t>(level->SQSort - 1) * 6, 6, piece.substr(0, 6));
    }
  }
  const std::string_view clipped = rt::clipView(sort);
  return clipped.empty() ? std::string() : std::string(clipped.substr(1));
}

void sortRows(const ViewContext& ctx) {
  if (rt::clipView(ctx.SortString).empty()) return;
  rw().DataQueue.sort(ctx.SortString);
}

void addTotalsRow(ViewContext& ctx) {
  auto& data = rw().DataQueue;
  DataQueueRecord& row = data.buf;
  // Cleared whole, its colours the list's own: the buffer may hold the colours of the row read last.
  clearQueueBuffer(data);
  for (int k = kLastNumberSlot; k >= kFirstNumberSlot; --k) {
    const double sum = ctx.ColumnTotals[static_cast<std::size_t>(k - kFirstNumberSlot)];
    if (sum != 0) numberSlot(row, k) = sum;
  }
  totalCalculatedFields(ctx, row);
  // The label goes into the last text column before the first totalled one.
  const auto& columns = rw().UsedQueue.rows();
  for (std::size_t first = 0; first < columns.size(); ++first) {
    if (columns[first].UQTotal == 0) continue;
    for (std::size_t i = first + 1; i-- > 0;) {
      const std::string_view picture = columns[i].UQUserPicture.view();
      if (picture.size() > 1 && (picture[1] == 'S' || picture[1] == 's')) {
        if (isTextSlot(columns[i].DataQPointer)) textSlot(row, columns[i].DataQPointer) = "Totals:";
        break;
      }
    }
    break;
  }
  data.add();
}

bool hasTotalsRow() {
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if (c.UQTotal != 0) return rw().DataQueue.records() > 0;
  return false;
}

void computeRunningTotals(ViewContext& ctx) {
  auto& used = rw().UsedQueue;
  auto& data = rw().DataQueue;
  ctx.runningTotals.clear();
  bool anyTotal = false;
  for (const UsedQueueRecord& c : used.rows()) {
    if (c.UQTotal != 0) anyTotal = true;
    if (c.UQRunning.blank()) continue;
    RunningTotalEntry entry;
    entry.destination = c.DataQPointer;
    for (const UsedQueueRecord& s : used.rows())
      if (s.UQColumnName == c.UQRunning) entry.source = s.DataQPointer;
    ctx.runningTotals.push_back(entry);
  }
  // Each entry is changed where it is kept (a value or two of a wide row, in one write); the buffer and
  // the current entry end as taking each entry in turn into the buffer and back would leave them.
  std::vector<double> running(ctx.runningTotals.size());
  rt::Long colour = -1;
  const std::vector<rt::BytePatch> writes = rowWrites(running.data(), &colour);
  const std::size_t rows = data.records();
  std::size_t last = 0;
  for (std::size_t j = 1; j <= rows; ++j) {
    if (j == rows && anyTotal) break;  // the totals row gets neither running totals nor a colour
    for (std::size_t i = 0; i < ctx.runningTotals.size(); ++i) {
      RunningTotalEntry& e = ctx.runningTotals[i];
      if (!isNumberSlot(e.destination)) continue;
      // Kept in cents, as a sum of 2 decimal places. A source that an earlier running total of this row
      // has just written is read as written.
      if (isNumberSlot(e.source)) {
        double value = 0;
        bool written = false;
        for (std::size_t w = i; w-- > 0 && !written;)
          if (ctx.runningTotals[w].destination == e.source) {
            value = running[w];
            written = true;
          }
        if (!written) data.readAt(j, slotOffset(e.source), &value, sizeof value);
        e.runningCents += std::llround(value * 100);
      }
      running[i] = static_cast<double>(e.runningCents) / 100;
    }
    colour = j % 2 == 1 ? static_cast<rt::Long>(abc::kColorBtnFace) : -1;
    data.writeAt(j, writes);
    last = j;
  }
  if (last != 0) data.get(last);
}

void markGroupBreaks(ViewContext& ctx) {
  ctx.PageFeedColumn = 0;
  for (const UsedQueueRecord& c : rw().UsedQueue.rows())
    if (c.UQPageFeed) {
      ctx.PageFeedColumn = c.DataQPointer;
      break;
    }
  if (ctx.PageFeedColumn == 0) return;
  auto& data = rw().DataQueue;
  std::string previousText;
  double previousValue = 0;
  for (std::size_t j = 1; j <= data.records(); ++j) {
    data.get(j);
    rt::Byte mark = 0;
    if (isTextSlot(ctx.PageFeedColumn)) {
      const std::string text = textSlot(data.buf, ctx.PageFeedColumn).clip();
      mark = text != previousText;
      previousText = text;
    } else if (isNumberSlot(ctx.PageFeedColumn)) {
      const double value = numberSlot(data.buf, ctx.PageFeedColumn);
      mark = value != previousValue;
      previousValue = value;
    }
    if (data.buf.DQPageFeed != mark) {
      data.buf.DQPageFeed = mark;
      data.put();
    }
  }
}

}  // namespace kesm2
