// The text of a result export in its three formats.
#include <algorithm>
#include <cmath>

#include "kesm2/colvane/library/export_settings.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/decimal_rounding.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// A column's value of one row as the export sees it.
struct Value {
  bool number = false;
  double real = 0;
  std::string text;
};

// The value of a slot of a row: text slots 1-20 and the memo 42 as text, 21-40 as numbers.
Value slotValue(const DataQueueRecord& row, int slot) {
  Value v;
  if (isNumberSlot(slot)) {
    v.number = true;
    v.real = numberSlot(row, slot);
  } else if (isTextSlot(slot)) {
    v.text = textSlot(row, slot).clip();
  } else if (slot == kMemoSlot) {
    v.text = rt::clip(row.DQMemo.view());
  }
  return v;
}

// A number as the export writes it: plain digits, rounded once to the places its picture shows, as the
// list shows the value.
std::string plainNumber(double real, int places) {
  try {
    return rt::roundedDecimal(real, places).normalized().toString();
  } catch (const std::exception&) {
    return "0";
  }
}

std::string formatted(const Value& v, std::string_view picture) {
  return rt::trim(v.number ? rt::formatReal(v.real, picture) : rt::formatText(v.text, picture));
}

std::string csvQuoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string oneLine(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string firstChars(std::string_view s, long count) {
  if (count <= 0) return {};
  return std::string(s.substr(0, rt::byteOffset(s, static_cast<std::size_t>(count))));
}

long length(std::string_view s) { return static_cast<long>(rt::charCount(s)); }

// One fixed-length column appended to the line, with the carry of blanks.
void appendFixed(std::string& line, long& carry, std::string value, long width, std::string_view justification, bool cut) {
  value = rt::clip(value);
  if (cut) value = firstChars(value, width);
  const long size = length(value);
  if (justification == "Left") {
    line += std::string(static_cast<std::size_t>(std::max(0L, carry)), ' ') + value;
    carry = std::max(0L, width - size);
  } else if (justification == "Right") {
    line += std::string(static_cast<std::size_t>(std::max(0L, carry + width - size)), ' ') + value;
    carry = 0;
  } else if (justification == "Center") {
    value = firstChars(value, width);
    const long d = width - length(value);
    const long h = d >= 0 ? (d + 1) / 2 : 0;
    line += std::string(static_cast<std::size_t>(std::max(0L, carry + h)), ' ') + value;
    carry = std::max(0L, d - h);
  }
}

}  // namespace

long ExportColumnWidth(unsigned long listWidth) { return std::lround(static_cast<double>(listWidth) / 5.3); }

std::string ExportText(ExportFormat format, bool headings, bool totals) {
  ReportWriterState& st = rw();
  const auto& columns = st.UsedQueue.rows();
  bool totalled = false;
  for (const UsedQueueRecord& u : columns) totalled = totalled || u.UQTotal != 0;
  std::size_t rows = st.DataQueue.records();
  if (totalled && !totals && rows > 0) --rows;  // the totals row the result window appends
  const std::string delimiter = format == ExportFormat::Tab ? "\t" : ",";
  std::string out;
  auto endLine = [&](std::string line) {
    if (format != ExportFormat::Fixed && !line.empty()) line.pop_back();  // the trailing delimiter
    out += line + "\n";
  };
  if (headings) {
    std::string line;
    long carry = 0;
    for (const UsedQueueRecord& u : columns) {
      const std::string heading = rt::trim(rt::formatText(u.UQColumnName.clipped(), "@s30"));
      if (format == ExportFormat::Comma) line += csvQuoted(heading) + delimiter;
      else if (format == ExportFormat::Tab) line += oneLine(heading) + delimiter;
      else appendFixed(line, carry, heading, ExportColumnWidth(u.UQWidth), "Center", true);
    }
    endLine(line);
  }
  // Each column's picture read once for all its cells.
  std::vector<OutputPicture> pictures;
  for (const UsedQueueRecord& u : columns) pictures.push_back(outputPicture(u.UQUserPicture.clip()));
  for (std::size_t r = 1; r <= rows; ++r) {
    std::string line;
    long carry = 0;
    DataQueueRecord row = st.DataQueue.row(r);  // the entry read once for its columns
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const UsedQueueRecord& u = columns[c];
      const std::string& picture = pictures[c].picture;
      const bool numericPicture = PictureKind(picture) == 'N';
      const Value v = slotValue(row, u.DataQPointer);
      if (!v.number && u.DataQPointer != kMemoSlot && (u.DataQPointer < 1 || u.DataQPointer > 20)) continue;  // no slot
      std::string text = v.number && numericPicture ? plainNumber(v.real, pictures[c].places) : !v.number && numericPicture ? v.text : formatted(v, picture);
      if (format == ExportFormat::Comma) {
        line += (v.number && numericPicture ? text : csvQuoted(text)) + delimiter;
      } else if (format == ExportFormat::Tab) {
        line += oneLine(text) + delimiter;
      } else {
        appendFixed(line, carry, oneLine(formatted(v, picture)), ExportColumnWidth(u.UQWidth),
                    u.UQJustification.clipped(), !v.number);
      }
    }
    endLine(line);
  }
  return out;
}

std::string CompleteExportName(std::string_view name, std::string_view folder) {
  std::string full = rt::clip(name);
  if (full.find('/') == std::string::npos) full = std::string(folder) + "/" + full;
  const std::size_t n = full.size();
  // Only the file's own name counts: a full stop in a folder's name is no extension.
  const std::size_t nameStart = full.rfind('/') + 1;
  bool stop = false;
  for (std::size_t i = std::max(n >= 7 ? n - 7 : 0, nameStart); i + 1 < n; ++i) stop = stop || full[i] == '.';
  if (!stop) full += ".txt";
  return full;
}

}  // namespace kesm2
