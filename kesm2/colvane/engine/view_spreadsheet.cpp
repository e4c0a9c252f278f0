// Open with Excel: the built view as a workbook through the spreadsheet kit, or as a TAB-separated
// text file when no spreadsheet program can be started; then opened with the file's program.
#include "kesm2/colvane/engine/view_spreadsheet.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/engine/result_outputs.h"
#include "kesm2/frame/run_program.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/spreadsheet/cell_formats.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/decimal_rounding.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/atomic_file.h"
#include "platform/runtime/files/temp_file.h"
#include "platform/runtime/services/feedback.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

constexpr int kNoOpener = 31;  // the shell-execute result "No program associated with this file"

using kesdata::CRH;

bool plainNumberPicture(const UsedQueueRecord& column) {
  const std::string_view picture = column.UQUserPicture.view();
  return picture.size() > 1 && (picture[1] == 'N' || picture[1] == 'n');
}

// The temporary folder of the outputs: GLO:TEMPPATH, or the user's private temporary folder.
std::string temporaryFolder() {
  const std::string configured = kesdata::GLO_TEMPPATH.clip();
  if (!configured.empty()) return configured;
  std::filesystem::path folder;
  return rt::privateTempFolder(folder).ok() ? folder.string() : std::string();
}

// One field of the text file, followed by its TAB; the column's picture read once for all its cells.
void appendField(std::string& line, const UsedQueueRecord& column, const OutputPicture& picture, const DataQueueRecord& row) {
  line = rt::clip(line);
  const int slot = column.DataQPointer;
  if (isTextSlot(slot)) {
    // A column shown as a number keeps its stored text whole, trailing blanks and all.
    line += plainNumberPicture(column) ? std::string(textSlot(row, slot).view()) : formattedText(column, textSlot(row, slot).clip());
  } else if (isNumberSlot(slot)) {
    // Rounded once, to the places the column's picture shows, as the list shows the value.
    const double value = numberSlot(row, slot);
    line += plainNumberPicture(column) ? rt::roundedDecimal(value, picture.places).toString() : formattedNumber(column, value);
  }
  line += '\t';
}

// The pictures of the columns, each read once for all its cells.
std::vector<OutputPicture> outputPictures(const std::vector<UsedQueueRecord>& columns) {
  std::vector<OutputPicture> pictures;
  pictures.reserve(columns.size());
  for (const UsedQueueRecord& column : columns) pictures.push_back(outputPicture(column.UQUserPicture.clip()));
  return pictures;
}

// A number or a date as its cell's value: a date as its date serial (the column's number format shows
// both as the picture does); false for a date the application has no serial for.
bool writeTypedCell(kits::OiExcel& excel, char kind, const rt::Decimal& value, const std::string& cell) {
  if (kind == 'N') {
    excel.WriteNumberToCell(value.toDouble(), cell);
    return true;
  }
  const std::optional<long> serial = kits::dateSerial(static_cast<long>(value.toInt()));
  if (serial) excel.WriteNumberToCell(static_cast<double>(*serial), cell);
  return serial.has_value();
}

// A value as the application takes it when typed into its cell: a number shown by a numeric picture as that
// number, a date as its date serial; any other value as its text.
void writeValueCell(kits::OiExcel& excel, const OutputPicture& picture, const std::string& text, const std::string& cell) {
  const char kind = picture.kind;
  if (!text.empty() && (kind == 'N' || kind == 'D')) {
    if (const std::optional<std::string> value = rt::tryDeformat(text, picture.picture)) {
      if (const std::optional<rt::Decimal> typed = rt::Decimal::parse(*value); typed && writeTypedCell(excel, kind, *typed, cell)) return;
    }
  }
  excel.WriteToCell(text, cell);
}

// A numeric slot's value: under a numeric or date picture the value the picture shows of it, rounded once
// to the picture's places as the list rounds it, taken from the number itself rather than read back from
// its text (the same value); its text where the picture shows no value (too wide for it, blank) or a date
// the application cannot hold.
void writeNumberSlotCell(kits::OiExcel& excel, const UsedQueueRecord& column, const OutputPicture& picture, double slot,
                         const std::string& cell) {
  if (picture.kind == 'N' || picture.kind == 'D') {
    if (const std::optional<rt::Decimal> shown = rt::shownValue(rt::roundedDecimal(slot, picture.places), picture.picture);
        shown && writeTypedCell(excel, picture.kind, *shown, cell))
      return;
  }
  excel.WriteToCell(formattedNumber(column, slot), cell);
}

}  // namespace

std::string spreadsheetFileName() { return temporaryFolder() + "/" + kesdata::USERID.clip() + "Colvane"; }

std::string writeViewWorkbook(kits::OiExcel& excel, const std::string& file, ViewContext& ctx) {
  const auto& columns = rw().UsedQueue.rows();
  const auto& rows = rw().DataQueue.rows();
  const std::size_t n = rows.size(), m = columns.size();
  ctx.PercentComplete = 0;
  ctx.ProgressStep = n > 0 ? 100.0 / static_cast<double>(n) : 0;
  excel.NewWorkbook();
  const double factor = CRH.FontSize == 8 ? 11.0 / 8.0 : 1.0;
  const std::string lastRow = std::to_string(n + 1);
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= m; ++i) names.push_back(kits::OiExcel::ColumnName(static_cast<int>(i)));
  const std::vector<OutputPicture> pictures = outputPictures(columns);
  for (std::size_t i = 1; i <= m; ++i) {
    const UsedQueueRecord& column = columns[i - 1];
    const std::string& name = names[i - 1];
    excel.WriteToCell(column.UQColumnName.clip(), name + "1");
    const std::string_view picture = column.UQUserPicture.view();
    if (picture.size() >= 2 && picture[0] == '@' && (picture[1] == 's' || picture[1] == 'S'))
      excel.SetCellNumberFormat(name + "2", name + lastRow, kits::kTextNumberFormat);
    else if (const std::string format = kits::numberFormatOfPicture(column.UQUserPicture.clip()); !format.empty())
      excel.SetCellNumberFormat(name + "2", name + lastRow, format);
    excel.SetColumnWidth(static_cast<int>(i), static_cast<double>(column.UQWidth) / 5.0 * factor);
  }
  const std::string lastColumn = kits::OiExcel::ColumnName(static_cast<int>(m));
  if (m > 0) {
    excel.SetCellAlignment("A1", lastColumn + "1", kits::kXlCenter);
    excel.SetCellBorders("A1", lastColumn + "1", kits::kXlEdgeBottom, kits::kXlContinuous);
  }
  for (std::size_t r = 1; r <= n; ++r) {
    ctx.PercentComplete += ctx.ProgressStep;
    const DataQueueRecord& row = rows[r - 1];
    const std::string sheetRow = std::to_string(r + 1);
    for (std::size_t c = 1; c <= m; ++c) {
      const UsedQueueRecord& column = columns[c - 1];
      const int slot = column.DataQPointer;
      const std::string cell = names[c - 1] + sheetRow;
      if (isTextSlot(slot)) writeValueCell(excel, pictures[c - 1], formattedText(column, textSlot(row, slot).clip()), cell);
      else if (isNumberSlot(slot)) writeNumberSlotCell(excel, column, pictures[c - 1], numberSlot(row, slot), cell);
    }
  }
  if (m > 0) {
    const std::string last = lastColumn + lastRow;
    if (CRH.Typeface.clip() != "Segoe UI") excel.SetCellFontName("A1", last, CRH.Typeface.clip());
    if (CRH.FontSize != 8) excel.SetCellFontSize("A1", last, static_cast<int>(CRH.FontSize));
    if (CRH.FontColor != 0) excel.SetCellFontColor("A1", last, CRH.FontColor);
    if (CRH.FontStyle == 4496) excel.SetCellFontStyle("A1", last, "Italic");
    else if (CRH.FontStyle == 700) excel.SetCellFontStyle("A1", last, "Bold");
    else if (CRH.FontStyle == 4796) excel.SetCellFontStyle("A1", last, "Bold Italic");
  }
  excel.SelectCells("A1");
  if (!excel.SaveAs(file, kits::kXlOpenXMLWorkbook) && !excel.SaveAs(file, kits::kXlWorkbookNormal)) return "";
  return excel.GetFileName();
}

std::string viewTextFileText() {
  const auto& columns = rw().UsedQueue.rows();
  std::string text, line;
  for (const UsedQueueRecord& column : columns) line += column.UQColumnName.clip() + "\t";
  if (!line.empty()) line.pop_back();
  text += line + "\r\n";
  const std::vector<OutputPicture> pictures = outputPictures(columns);
  for (const DataQueueRecord& row : rw().DataQueue.rows()) {
    line.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) appendField(line, columns[c], pictures[c], row);
    if (!line.empty()) line.pop_back();
    text += line + "\r\n";
  }
  return text;
}

void openWithSpreadsheet(ViewContext& ctx) {
  const std::string base = spreadsheetFileName();
  kesdata::PDFFILENAME = base;
  std::error_code ec;
  std::filesystem::remove(base + ".xls", ec);
  std::filesystem::remove(base + ".xlsx", ec);
  kits::OiExcel excel;
  const bool started = excel.Init();
  rt::setCursor(rt::Cursor::Wait);
  showOutputProgress(ctx, true);
  std::string opened;
  if (started) {
    opened = writeViewWorkbook(excel, base, ctx);
    excel.Kill();
    if (opened.empty()) rt::message("The workbook " + base + ".xlsx could not be written.", "Open with Excel", rt::icon::Exclamation);
  } else {
    // No spreadsheet program: the rows as TAB-separated text under a name such a program opens.
    const std::string file = base + ".xls";
    const rt::Status status = rt::replaceTextFile(file, viewTextFileText());
    if (status.ok()) opened = file;
    else rt::message(status.message + " Creating File", "Open with Excel", rt::icon::Exclamation);
  }
  showOutputProgress(ctx, false);
  rt::setCursor(rt::Cursor::Arrow);
  if (opened.empty()) return;
  kesdata::PDFFILENAME = opened;
  const int result = openDocument(opened);
  if (result > 32) return;
  std::string_view text = runProgramErrorText(result);
  if (text.empty()) return;
  // Nothing opened the file, so the person must go and find it: say where it is and how long it stays.
  std::string where = "\r\n" + opened;
  if (result == kNoOpener)
    where += "\r\nThe rows were saved in the file " + opened +
             ". It stays there until your next spreadsheet of a view replaces it: copy it elsewhere to keep it.";
  rt::message(std::string(text) + where, "Open with Excel");
}

}  // namespace kesm2
