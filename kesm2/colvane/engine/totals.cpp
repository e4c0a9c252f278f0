// Sort order, totals row, running totals and page-feed marks.
#include "kesm2/colvane/engine/totals.h"

#include <cmath>
#include <vector>

#include "kesm2/colvane/engine/data_row.h"
#include "platform/classlib/window/browse.h"
#include "platform/runtime/core/decimal.h"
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
      if (after.size() > 100) after.resize(100);
      formula = formula.substr(0, at) + numberText(numberSlot(row, k)) + after;
    }
    rt::ExprContext none;
    rt::Expression expression(formula, none);
    rt::ExprResult result = expression.evaluate();
    // An illegal total formula shows nothing: the column keeps its plain sum.
    if (result.ok() && isNumberSlot(c.DataQPointer)) numberSlot(row, c.DataQPointer) = std::strtod(result.text.c_str(), nullptr);
  }
}

}  // namespace

std::string buildSortOrder() {
  std::string sort(60, ' ');
  for (const UsedQueueRecord& c : rw().UsedQueue.rows()) {
    for (const SortQueueRecord& level : rw().SortQueue.rows()) {
      if (!(level.SQFieldName == c.UQColumnName) || level.SQSort < 1 || level.SQSort > 10) continue;
      std::string piece = "," + level.SQSign.clip() + "DQ" + std::to_string(c.DataQPointer) + "  ";
      sort.replace(static_cast<std::size_t>(level.SQSort - 1) * 6, 6, piece.substr(0, 6));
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
  clearDataRow(row);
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
  // The banding colours the slots the view shows; the others are never drawn.
  std::vector<int> shown;
  for (const UsedQueueRecord& c : used.rows())
    if (isTextSlot(c.DataQPointer) || isNumberSlot(c.DataQPointer)) shown.push_back(c.DataQPointer);
  const std::size_t rows = data.records();
  for (std::size_t j = 1; j <= rows; ++j) {
    if (j == rows && anyTotal) break;  // the totals row gets neither running totals nor a colour
    data.get(j);
    for (RunningTotalEntry& e : ctx.runningTotals) {
      if (!isNumberSlot(e.destination)) continue;
      // Kept in cents, as a sum of 2 decimal places.
      if (isNumberSlot(e.source)) e.runningCents += std::llround(numberSlot(data.buf, e.source) * 100);
      numberSlot(data.buf, e.destination) = static_cast<double>(e.runningCents) / 100;
    }
    const rt::Long colour = j % 2 == 1 ? static_cast<rt::Long>(abc::kColorBtnFace) : -1;
    for (int k : shown) slotBackground(data.buf, k) = colour;
    data.put();
  }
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
