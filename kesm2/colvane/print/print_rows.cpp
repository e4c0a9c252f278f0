// The rows of a run: group breaks with their subtotal lines, the printed values with repeated group values
// suppressed, the report total, the readability bars' steps, the export lines and the progress count.
#include <cmath>
#include <string>

#include "kesm2/colvane/print/display_strings.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/colvane/state/data_row.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/queues.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// Turns the rows of a run into printed bands and, in step with them, tab-separated export lines.
// For each row printRow first closes the groups whose value has changed, then loads the row's
// values, adds them to the running subtotals and prints the detail line; printClosingLines
// afterwards closes the last groups and prints the report total. Subtotals and the kept group
// values carry over from row to row, so rows must be passed in order, starting at 1. A band that
// fails sets Failed and stops the work.
std::string stripLeading(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// A line grows by appends, each of which first drops the trailing blanks of what the line holds.
void append(std::string& line, std::string_view piece) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // Only blanks are dropped before this, not tabs, so empty columns keep their place in the line.
  line += piece;
}


}  // namespace

bool CustomReportRun::printBand(const char* band) {
  if (report->print(band).ok()) return true;
  // Stays set after the first failure: the row loop tests it to stop, and the closing lines are
  // then skipped.
  Failed = true;
  return false;
}

void CustomReportRun::addExportLine(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  exportLines.push_back(line);
}

void CustomReportRun::queueExportLines() {
  auto& queue = kesdata::RXQUEUE();
  for (std::size_t i = 0; i < exportLines.size(); ++i) {
    queue.buf.Line = exportLines.view(i);
    queue.add();
  }
}

void CustomReportRun::buildExportLine() {
  const auto& columns = rw().UsedQueue.rows();
  std::string line;
  for (std::size_t i = 1; i <= columns.size(); ++i) {
    // Codes are looked up for the first 40 columns only; a later column adds no value but still
    // gets its separator.
    const std::string& code = i <= 40 ? ColumnCodes[i] : std::string();
    if (!code.empty()) {
      // The code is a letter followed by an index: S3 reads PrintString[3], while N3 reads
      // PrintNumeric[3] and formats it with the column's own picture.
      const auto n = static_cast<std::size_t>(std::stoi(code.substr(1)));
      if (code[0] == 'S') append(line, v.PrintString[n].clipped());
      else append(line, stripLeading(rt::formatReal(v.PrintNumeric[n], columns[i - 1].UQUserPicture.clip())));
    }
    if (i < columns.size()) append(line, "\t");
  }
  addExportLine(std::move(line));
}

void CustomReportRun::buildSubtotalExportLine() {
  const auto& columns = rw().UsedQueue.rows();
  const bool subtotalsOnly = kesdata::CRH.SubtotalsOnly != 0;
  std::string line;
  for (std::size_t i = 1; i <= columns.size(); ++i) {
    const UsedQueueRecord& column = columns[i - 1];
    const std::string& code = i <= 40 ? ColumnCodes[i] : std::string();
    // With subtotals only, the group's text values take the place of the label. The report total
    // keeps its label, which is why GrandTotalLine must be set before this method is called.
    if (subtotalsOnly && !GrandTotalLine) {
      if (!code.empty() && code[0] == 'S') append(line, v.PrintString[static_cast<std::size_t>(std::stoi(code.substr(1)))].clipped());
    } else if (i == SubtotalField) {
      // The label goes into the field of its sort column, where the line prints it: numeric columns too.
      append(line, v.TotalText.view());
    }
    if (column.UQTotal != 0 && !code.empty() && code[0] == 'N')
      append(line, stripLeading(rt::formatReal(v.T[static_cast<std::size_t>(std::stoi(code.substr(1)))],
                                               column.UQUserPicture.clip())));
    if (i < columns.size()) append(line, "\t");
  }
  addExportLine(std::move(line));
}

void CustomReportRun::showPrintProgress() {
  // RowsDone drives the percentage, with the remainder dropped: if RowsToDo is 200, 50 rows give
  // 25 and 199 rows give 99.
  ++RowsDone;
  ++RowsThisCycle;
  // Nothing to count gives a whole bar: no division by zero.
  if (PercentDone < 100) PercentDone = RowsToDo <= 0 ? 100 : static_cast<int>(std::min<long long>(100, RowsDone * 100LL / RowsToDo));
  if (PercentDone != PercentShown) PercentShown = PercentDone;
  // Looked up once and then kept, so the pointer must be cleared when the window goes; the run
  // does that after closing it.
  if (progress && !progressText) progressText = progress->find("?PROGRESS:PCTTEXT");
  // The rows counted, two blanks and the display string ("200  Records Read"); the bar shows how far.
  if (progressText) progressText->text = std::to_string(RowsDone) + "  " + reportDisplayStrings().ProgWinRecText;
}

// Steps 1-3 of a subtotal line: where its rule and label stand, the label, and the group's subtotals.
void CustomReportRun::loadSubtotalLine(int k) {
  const auto slot = static_cast<std::size_t>(k);
  kits::report::ReportControl& line2 = report->control("?LINE2");
  line2.x = SlotColumnX[slot];
  // The rule runs from the group's column to NextColumnX: a start of 1000 and an end of 7000 give
  // a width of 6000.
  line2.width = NextColumnX - SlotColumnX[slot];
  report->control("?TOTALTEXT").x = SlotColumnX[slot];
  SubtotalSlot = k;
  // Fields count from 1, so 0 means that no column matches and the export line gets no label.
  SubtotalField = 0;
  std::string name;
  const auto& columns = rw().UsedQueue.rows();
  for (std::size_t p = 1; p <= columns.size(); ++p)
    if (columns[p - 1].DataQPointer == k) {
      name = columns[p - 1].UQColumnName.clip();
      SubtotalField = p;
      break;
    }
  // A column named Region with the group value North gives "Region North Total:". GroupValueTexts
  // must still describe the group being closed.
  v.TotalText = name + " " + rt::clip(GroupValueTexts[slot]) + " Total:";
  for (std::size_t n = 1; n <= 20; ++n) {
    v.T[n] = Subtotals[n][slot];
    // Moving the sum out and zeroing it starts the next group, so a second call for the same slot
    // before more rows are added would load zeros.
    Subtotals[n][slot] = 0;
  }
}

bool CustomReportRun::printRow(long r) {
  const DataQueueRecord& row = rw().DataQueue.row(static_cast<std::size_t>(r));
  const bool subtotalsOnly = kesdata::CRH.SubtotalsOnly != 0;
  const bool doubleSpace = kesdata::CRH.DoubleSpace != 0;
  showPrintProgress();

  // Group breaks, from the last sort level to the first; a level breaks when its own value changes.
  if (r > 1) {
    const auto& sorts = rw().SortQueue.rows();
    for (std::size_t level = sorts.size(); level >= 1; --level) {
      const int k = slotOfColumn(sorts[level - 1].SQFieldName.view());
      if (k < 1 || k > 40 || GroupSubtotalFlags[static_cast<std::size_t>(k)] != 1) continue;
      // The kept values are still those of the previous row, because they are updated further
      // down. Closing groups after that update would miss the change and count the new row in the
      // old group.
      const bool changed = k <= 20 ? !(textSlot(row, k) == KeptTexts[static_cast<std::size_t>(k)])
                                   : numberSlot(row, k) != KeptNumbers[static_cast<std::size_t>(k)];
      if (!changed) continue;
      loadSubtotalLine(k);
      // In a subtotals-only run this level stands in for the detail lines, so it uses its own band
      // and gets a spacer only with double spacing.
      if (subtotalsOnly && static_cast<long>(level) == LastSubtotalLevel) {
        stepReadabilityBars();
        if (!printBand("?NODETAILS")) return false;
        GrandTotalLine = false;
        buildSubtotalExportLine();
        if (doubleSpace) {
          stepReadabilityBars();
          if (!printBand("?SPACE")) return false;
          addExportLine("");
        }
      } else {
        stepReadabilityBars();
        if (!printBand("?TOTALS")) return false;
        GrandTotalLine = false;
        buildSubtotalExportLine();
        for (int spacers = doubleSpace ? 2 : 1; spacers > 0; --spacers) {
          stepReadabilityBars();
          if (!printBand("?SPACE")) return false;
          addExportLine("");
        }
      }
    }
  }

  for (std::size_t k = 1; k <= 20; ++k) {
    // Slots 1 to 20 hold text and 21 to 40 numbers, so slot 23 of the row lands in
    // PrintNumeric[3].
    v.PrintString[k] = textSlot(row, static_cast<int>(k));
    v.PrintNumeric[k] = numberSlot(row, static_cast<int>(k) + 20);
  }
  v.PrintMemo = row.DQMemo;

  // Group checks in slot order: a repeated heading value does not print; each row adds into the
  // subtotals of its groups.
  GroupChanged = false;
  // Once a heading slot has changed, GroupChanged stays set for the slots after it. If slot 1
  // changes and slot 2 repeats its value, slot 2 still prints, since it now heads a new group.
  for (std::size_t k = 1; k <= 40; ++k) {
    if (!GroupSubtotalFlags[k] && !GroupHeadingFlags[k]) continue;
    if (k <= 20) {
      const rt::Str<100>& current = textSlot(row, static_cast<int>(k));
      if (GroupHeadingFlags[k] == 1) {
        if (!(current == KeptTexts[k]) || GroupChanged) GroupChanged = true;
        else v.PrintString[k] = "";
      }
      // The amounts are read from the row and not from PrintNumeric, where a repeated numeric
      // heading is set to 0.
      if (GroupSubtotalFlags[k] == 1)
        for (std::size_t n = 1; n <= 20; ++n) Subtotals[n][k] += numberSlot(row, static_cast<int>(n) + 20);
      // The whole value is kept: a long value breaks only when it changes.
      KeptTexts[k] = current.clip();
      if (GroupHeadingFlags[k] == 1 && GroupChanged) GroupValueTexts[k] = v.PrintString[k].clip();
    } else {
      const double current = numberSlot(row, static_cast<int>(k));
      if (GroupHeadingFlags[k] == 1) {
        if (current != KeptNumbers[k] || GroupChanged) GroupChanged = true;
        else v.PrintNumeric[k - 20] = 0;
      }
      if (GroupSubtotalFlags[k] == 1)
        for (std::size_t n = 1; n <= 20; ++n) Subtotals[n][k] += numberSlot(row, static_cast<int>(n) + 20);
      KeptNumbers[k] = current;  // unrounded: 1.234 and 1.231 are two groups
      if (GroupHeadingFlags[k] == 1 && GroupChanged)
        GroupValueTexts[k] = stripLeading(rt::formatReal(v.PrintNumeric[k - 20], SlotPictures[k]));
    }
  }
  // Index 41 lies beyond the group slots, so no group break zeroes it and it sums every row for
  // the report total.
  for (std::size_t n = 1; n <= 20; ++n) Subtotals[n][41] += numberSlot(row, static_cast<int>(n) + 20);
  for (int i = 1; i <= CheckCount && i <= 10; ++i) {
    const int slot = CheckSlots[static_cast<std::size_t>(i)];
    // A slot outside 1 to 20 gives an unticked box, as does any text other than X.
    v.Check[static_cast<std::size_t>(i)] = slot >= 1 && slot <= 20 && textSlot(row, slot) == "X" ? 1 : 0;
  }

  // Subtotals-only runs skip the detail line, but the row has already been added to the sums
  // above.
  if (!subtotalsOnly) {
    // A page feed flagged on row 1 is ignored, as nothing has been printed before it.
    if (row.DQPageFeed == 1 && r > 1 && !printBand("?PAGEFEED")) return false;
    stepReadabilityBars();
    if (!printBand("?DETAIL")) return false;
    buildExportLine();
    if (doubleSpace) {
      stepReadabilityBars();
      if (!printBand("?SPACE")) return false;
      addExportLine("");
    }
  }
  return true;
}

bool CustomReportRun::printClosingLines() {
  const bool subtotalsOnly = kesdata::CRH.SubtotalsOnly != 0;
  const bool doubleSpace = kesdata::CRH.DoubleSpace != 0;
  const auto& sorts = rw().SortQueue.rows();
  // No later row exists to show a change, so the groups still open are closed here without a
  // comparison, from the last sort level to the first as in printRow.
  for (std::size_t level = sorts.size(); level >= 1; --level) {
    const int k = slotOfColumn(sorts[level - 1].SQFieldName.view());
    if (k < 1 || k > 40 || GroupSubtotalFlags[static_cast<std::size_t>(k)] != 1) continue;
    loadSubtotalLine(k);
    const bool noDetails = subtotalsOnly && static_cast<long>(level) == LastSubtotalLevel;
    stepReadabilityBars();
    if (!printBand(noDetails ? "?NODETAILS" : "?TOTALS")) return false;
    GrandTotalLine = false;
    buildSubtotalExportLine();
    for (int spacers = (doubleSpace ? 1 : 0) + 1; spacers > 0; --spacers) {
      stepReadabilityBars();
      if (!printBand("?SPACE")) return false;
      addExportLine("");
    }
  }
  if (TotalsPresent) {
    const kits::report::ReportControl& line1 = report->control("?LINE1");
    kits::report::ReportControl& line2 = report->control("?LINE2");
    // The report total shares its band with the group totals, so the rule and label that the last
    // subtotal moved are set to the position of ?LINE1.
    line2.x = line1.x;
    line2.width = line1.width;
    report->control("?TOTALTEXT").x = line1.x;
    v.TotalText = "Report Total:";
    for (std::size_t n = 1; n <= 20; ++n) v.T[n] = Subtotals[n][41];
    // The label goes into field 1, where the line prints it.
    SubtotalField = 1;
    stepReadabilityBars();
    if (!printBand("?TOTALS")) return false;
    // Without this a subtotals-only run would export the last row's text values in place of the
    // "Report Total:" label.
    GrandTotalLine = true;
    buildSubtotalExportLine();
    if (doubleSpace) {
      stepReadabilityBars();
      if (!printBand("?SPACE")) return false;
      addExportLine("");
    }
  }
  return true;
}

}  // namespace kesm2
