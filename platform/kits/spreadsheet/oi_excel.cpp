// The spreadsheet automation kit over libxlsxwriter.
#include "platform/kits/spreadsheet/oi_excel.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include <xlsxwriter.h>

#include "platform/runtime/core/code_page.h"
#include "platform/runtime/files/atomic_file.h"

namespace kits {
namespace {

std::atomic<bool> automation{true};

// A value typed into a cell that the application would take as a number: digits with an optional
// leading sign, one point and grouping commas between digits.
bool typedNumber(std::string_view text, double& value) {
  std::string digits;
  bool point = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      any = true;
    } else if ((c == '-' || c == '+') && i == 0) {
      digits += c;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else if (c == ',' && any && !point && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      continue;
    } else {
      return false;
    }
  }
  if (!any) return false;
  value = std::strtod(digits.c_str(), nullptr);
  return true;
}

// Clarion colours are 0x00BBGGRR; the workbook's are 0xRRGGBB.
lxw_color_t workbookColor(long color) {
  const auto c = static_cast<unsigned long>(color);
  return static_cast<lxw_color_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// What one cell's format consists of, and the workbook's format made for it once.
struct CellStyle {
  bool text = false, center = false, bottom = false, bold = false, italic = false;
  std::string numberFormat;  // the application's format text; "@" for text
  std::string font;
  int size = 0;
  long color = -1;
  bool plain() const {
    return numberFormat.empty() && !center && !bottom && !bold && !italic && font.empty() && size == 0 && color < 0;
  }
};

}  // namespace

void setSpreadsheetAutomation(bool on) { automation = on; }
bool spreadsheetAutomation() { return automation; }

bool OiExcel::Init() {
  started_ = automation;
  return started_;
}

void OiExcel::Kill() {
  started_ = workbook_ = false;
  rows_.clear();
  widths_.clear();
  formats_.clear();
}

bool OiExcel::NewWorkbook() {
  if (!started_) return false;
  rows_.clear();
  widths_.clear();
  formats_.clear();
  fileName_.clear();
  workbook_ = true;
  return true;
}

std::string OiExcel::ColumnName(int n) {
  std::string name;
  for (; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

bool OiExcel::address(std::string_view cell, int& row, int& column) {
  std::size_t i = 0;
  column = 0;
  while (i < cell.size() && std::isalpha(static_cast<unsigned char>(cell[i])))
    column = column * 26 + (std::toupper(static_cast<unsigned char>(cell[i++])) - 'A' + 1);
  row = 0;
  const std::size_t digits = i;
  while (i < cell.size() && std::isdigit(static_cast<unsigned char>(cell[i]))) row = row * 10 + (cell[i++] - '0');
  if (column == 0 || i == digits || i != cell.size() || row == 0) return false;
  --row;
  --column;
  return true;
}

OiExcel::Range OiExcel::range(std::string_view first, std::string_view last) const {
  Range r{0, 0, -1, -1};
  if (!address(first, r.firstRow, r.firstColumn) || !address(last, r.lastRow, r.lastColumn)) return Range{0, 0, -1, -1};
  return r;
}

OiExcel::Cell* OiExcel::cellAt(std::string_view cell) {
  int row = 0, column = 0;
  if (!workbook_ || !address(cell, row, column)) return nullptr;
  if (rows_.size() <= static_cast<std::size_t>(row)) rows_.resize(static_cast<std::size_t>(row) + 1);
  auto& cells = rows_[static_cast<std::size_t>(row)];
  if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
  return &cells[static_cast<std::size_t>(column)];
}

// Every text the workbook takes (a cell's, a font's name, a number format's) is made valid UTF-8 here: a
// byte of the Windows code page in a stored name would make a workbook the application refuses.
void OiExcel::WriteToCell(std::string_view value, std::string_view cell) {
  if (Cell* c = cellAt(cell)) *c = {rt::outgoingText(value), 0, false};
}

void OiExcel::WriteNumberToCell(double value, std::string_view cell) {
  if (Cell* c = cellAt(cell)) *c = {{}, value, true};
}

void OiExcel::SetCellNumberFormat(std::string_view first, std::string_view last, int format) {
  formats_.push_back({range(first, last), RangeFormat::NumberFormat, {}, format});
}

void OiExcel::SetCellNumberFormat(std::string_view first, std::string_view last, std::string_view format) {
  formats_.push_back({range(first, last), RangeFormat::NumberFormat, rt::outgoingText(format), 0});
}
void OiExcel::SetColumnWidth(int column, double width) {
  if (column >= 1) widths_[column - 1] = width;
}
void OiExcel::SetCellAlignment(std::string_view first, std::string_view last, int alignment) {
  formats_.push_back({range(first, last), RangeFormat::Alignment, {}, alignment});
}
void OiExcel::SetCellBorders(std::string_view first, std::string_view last, int edge, int style) {
  if (edge == kXlEdgeBottom) formats_.push_back({range(first, last), RangeFormat::BottomBorder, {}, style});
}
void OiExcel::SetCellFontName(std::string_view first, std::string_view last, std::string_view name) {
  formats_.push_back({range(first, last), RangeFormat::FontName, rt::outgoingText(name)});
}
void OiExcel::SetCellFontSize(std::string_view first, std::string_view last, int size) {
  formats_.push_back({range(first, last), RangeFormat::FontSize, {}, size});
}
void OiExcel::SetCellFontColor(std::string_view first, std::string_view last, long color) {
  formats_.push_back({range(first, last), RangeFormat::FontColor, {}, color});
}
void OiExcel::SetCellFontStyle(std::string_view first, std::string_view last, std::string_view style) {
  formats_.push_back({range(first, last), RangeFormat::FontStyle, std::string(style)});
}
void OiExcel::SelectCells(std::string_view cell) { address(cell, selectedRow_, selectedColumn_); }

bool OiExcel::SaveAs(std::string_view file, int format) {
  if (!workbook_ || format != kXlOpenXMLWorkbook) return false;
  std::filesystem::path target{std::string(file)};
  if (!target.has_extension()) target += ".xlsx";
  // Written beside the target under a temporary name its writer holds locked, and renamed over it: a
  // failed save leaves no half-written workbook, and the file of a save that was killed midway, no longer
  // locked, is removed by the next writer in that folder (rt::AtomicWriter). libxlsxwriter writes the
  // file by its name; the writer keeps it locked, flushes it and renames it.
  rt::AtomicWriter out(target);
  if (!out.ok()) return false;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go out in order, each once: no sheet is held in memory
  lxw_workbook* book = workbook_new_opt(out.temporaryPath().c_str(), &options);
  lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
  if (!sheet) {
    if (book) workbook_close(book);
    return false;  // the writer removes its file
  }
  for (const auto& [column, width] : widths_)
    worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);
  // A cell's style depends only on which of the range settings cover it: one workbook format per set.
  auto styleOf = [this](std::uint64_t covering) {
    CellStyle s;
    for (std::size_t i = 0; i < formats_.size(); ++i) {
      if (!(covering >> i & 1)) continue;
      const RangeFormat& f = formats_[i];
      switch (f.kind) {
        case RangeFormat::NumberFormat:
          s.text = f.text.empty() && f.number == kTextNumberFormat;
          s.numberFormat = s.text ? "@" : f.text;
          break;
        case RangeFormat::Alignment: s.center = f.number == kXlCenter; break;
        case RangeFormat::BottomBorder: s.bottom = f.number == kXlContinuous; break;
        case RangeFormat::FontName: s.font = f.text; break;
        case RangeFormat::FontSize: s.size = static_cast<int>(f.number); break;
        case RangeFormat::FontColor: s.color = f.number; break;
        case RangeFormat::FontStyle:
          s.bold = f.text.find("Bold") != std::string::npos;
          s.italic = f.text.find("Italic") != std::string::npos;
          break;
      }
    }
    return s;
  };
  struct Made {
    lxw_format* format = nullptr;
    bool text = false;
  };
  std::unordered_map<std::uint64_t, Made> made;
  auto formatOf = [&](std::uint64_t covering) -> const Made& {
    auto [at, fresh] = made.try_emplace(covering);
    if (!fresh) return at->second;
    const CellStyle s = styleOf(covering);
    at->second.text = s.text;
    if (s.plain()) return at->second;
    lxw_format* f = workbook_add_format(book);
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    if (s.center) format_set_align(f, LXW_ALIGN_CENTER);
    if (s.bottom) format_set_bottom(f, LXW_BORDER_THIN);
    if (s.bold) format_set_bold(f);
    if (s.italic) format_set_italic(f);
    if (!s.font.empty()) format_set_font_name(f, s.font.c_str());
    if (s.size > 0) format_set_font_size(f, s.size);
    if (s.color >= 0) format_set_font_color(f, workbookColor(s.color));
    at->second.format = f;
    return at->second;
  };
  // The settings beyond the 64 a set can name are dropped (the library's output makes at most a dozen).
  const std::size_t settings = std::min<std::size_t>(formats_.size(), 64);
  // Ranges are rectangles: the settings covering a cell are those covering its row and its column. Rows
  // covered by the same settings (all the rows of a column's body) share their columns' formats, looked
  // up once for the run of such rows.
  auto coveringRow = [&](std::size_t r) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < settings; ++i) {
      const Range& g = formats_[i].range;
      if (static_cast<int>(r) >= g.firstRow && static_cast<int>(r) <= g.lastRow) mask |= std::uint64_t{1} << i;
    }
    return mask;
  };
  std::vector<std::uint64_t> coveringColumn;
  std::vector<const Made*> columnStyles;
  std::uint64_t stylesRow = 0;
  bool stylesMade = false;
  lxw_error error = LXW_NO_ERROR;
  for (std::size_t r = 0; r < rows_.size() && error == LXW_NO_ERROR; ++r) {
    const auto& cells = rows_[r];
    const std::uint64_t rowMask = coveringRow(r);
    if (!stylesMade || rowMask != stylesRow) {
      stylesMade = true;
      stylesRow = rowMask;
      columnStyles.clear();
    }
    for (std::size_t c = coveringColumn.size(); c < cells.size(); ++c) {
      std::uint64_t mask = 0;
      for (std::size_t i = 0; i < settings; ++i) {
        const Range& g = formats_[i].range;
        if (static_cast<int>(c) >= g.firstColumn && static_cast<int>(c) <= g.lastColumn) mask |= std::uint64_t{1} << i;
      }
      coveringColumn.push_back(mask);
    }
    if (columnStyles.size() < cells.size()) columnStyles.resize(cells.size(), nullptr);
    for (std::size_t c = 0; c < cells.size() && error == LXW_NO_ERROR; ++c) {
      const std::string& text = cells[c].text;
      const Made*& cached = columnStyles[c];
      if (!cached) cached = &formatOf(rowMask & coveringColumn[c]);
      const Made& style = *cached;
      double number = 0;
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      if (cells[c].isNumber) {
        error = worksheet_write_number(sheet, row, column, cells[c].number, style.format);
        continue;
      }
      if (text.empty()) {
        // An empty cell keeps the format set on its range (a blank date is still a date cell to fill in).
        if (style.format) error = worksheet_write_blank(sheet, row, column, style.format);
        continue;
      }
      if (!style.text && typedNumber(text, number)) error = worksheet_write_number(sheet, row, column, number, style.format);
      else error = worksheet_write_string(sheet, row, column, text.c_str(), style.format);
    }
  }
  worksheet_set_selection(sheet, static_cast<lxw_row_t>(selectedRow_), static_cast<lxw_col_t>(selectedColumn_),
                          static_cast<lxw_row_t>(selectedRow_), static_cast<lxw_col_t>(selectedColumn_));
  const lxw_error closed = workbook_close(book);
  if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR || !out.commit().ok()) return false;
  fileName_ = target.string();
  return true;
}

}  // namespace kits
