// Open with Excel: the view written as a workbook through the spreadsheet kit (titles in row 1, text
// columns as text, amounts as numbers, widths and the view's font) and opened with the file's program;
// without a spreadsheet program, a TAB-separated text file "<user>Colvane.xls" instead. Both files are
// kept in the temporary folder (GLO:TEMPPATH, else the user's private one) until the next run.
#pragma once
#include <string>

#include "kesm2/colvane/engine/view_context.h"
#include "platform/kits/spreadsheet/oi_excel.h"

namespace kesm2 {

void openWithSpreadsheet(ViewContext& ctx);

// The work file's name without its extension: the temporary folder, "/", the user ID and "Colvane".
std::string spreadsheetFileName();
// Writes the view (DataQueue in the columns of UsedQueue, the totals row included) into a new workbook
// of `excel` and saves it as `file`; answers the saved file's name, "" when it could not be saved.
std::string writeViewWorkbook(kits::OiExcel& excel, const std::string& file, ViewContext& ctx);
// The text file's contents: the titles and every row (the totals row included), TAB-separated, each
// line ended by CR LF; no line is ever cut.
std::string viewTextFileText();

}  // namespace kesm2
