// The spreadsheet automation kit: the small set of operations the library's spreadsheet output uses, in
// the manner of an automation object over a spreadsheet application (a workbook, cells by address
// "B7", ranges by their first and last cell), written to an .xlsx file by libxlsxwriter.
//
// Cells are kept until SaveAs, since the application lets formats, fonts and alignment be set on
// ranges after their values were written, and libxlsxwriter writes each cell once with its format.
//
// - Init answers false when spreadsheet automation is off (setSpreadsheetAutomation(false): the
//   "application" cannot be started), and the caller takes another road.
// - WriteToCell stores a text; a text that reads as a number (digits with an optional sign, point and
//   grouping commas) is stored as that number, as the application does with typed values, except in a
//   range given the number format 10 (text), where every value stays text.
// - WriteNumberToCell stores a number as the application's Value does (a date is its serial); a number
//   format given as the application's format text ("#,##0.00", "m/dd/yy") shows it.
// - SaveAs writes the workbook to the file with ".xlsx" added when the name has no extension (format
//   51, xlOpenXMLWorkbook; any other format is refused and answers false), through a temporary file
//   beside it renamed into place (rt::AtomicWriter: the file of a save killed midway is removed by the
//   next writer in that folder).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// Off switch for tests and for machines without a spreadsheet program (on by default).
void setSpreadsheetAutomation(bool on);
bool spreadsheetAutomation();

inline constexpr int kTextNumberFormat = 10;
inline constexpr int kXlOpenXMLWorkbook = 51;
inline constexpr int kXlWorkbookNormal = -4143;
inline constexpr int kXlCenter = -4108;
inline constexpr int kXlEdgeBottom = 9;
inline constexpr int kXlContinuous = 1;

class OiExcel {
 public:
  OiExcel() = default;
  virtual ~OiExcel() = default;
  OiExcel(const OiExcel&) = delete;
  OiExcel& operator=(const OiExcel&) = delete;

  virtual bool Init();
  virtual void Kill();
  bool NewWorkbook();
  // Column letters of column n (1 = A, 27 = AA).
  static std::string ColumnName(int n);

  void WriteToCell(std::string_view value, std::string_view cell);
  void WriteNumberToCell(double value, std::string_view cell);
  void SetCellNumberFormat(std::string_view first, std::string_view last, int format);
  void SetCellNumberFormat(std::string_view first, std::string_view last, std::string_view format);
  void SetColumnWidth(int column, double width);
  void SetCellAlignment(std::string_view first, std::string_view last, int alignment);
  void SetCellBorders(std::string_view first, std::string_view last, int edge, int style);
  void SetCellFontName(std::string_view first, std::string_view last, std::string_view name);
  void SetCellFontSize(std::string_view first, std::string_view last, int size);
  void SetCellFontColor(std::string_view first, std::string_view last, long color);
  void SetCellFontStyle(std::string_view first, std::string_view last, std::string_view style);  // "Bold", "Italic", "Bold Italic"
  void SelectCells(std::string_view cell);
  bool SaveAs(std::string_view file, int format);
  std::string GetFileName() const { return fileName_; }

 private:
  struct Cell {
    std::string text;     // a value given as text
    double number = 0;    // a value given as a number, kept whole until it is written
    bool isNumber = false;
  };
  Cell* cellAt(std::string_view cell);
  struct Range {
    int firstRow, firstColumn, lastRow, lastColumn;
    bool contains(int row, int column) const {
      return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
  };
  // A setting on a range, applied at SaveAs in the order given.
  struct RangeFormat {
    Range range;
    enum Kind { NumberFormat, Alignment, BottomBorder, FontName, FontSize, FontColor, FontStyle } kind;
    std::string text;
    long number = 0;
  };
  static bool address(std::string_view cell, int& row, int& column);  // 0-based
  Range range(std::string_view first, std::string_view last) const;

  bool started_ = false;
  bool workbook_ = false;
  std::vector<std::vector<Cell>> rows_;
  std::map<int, double> widths_;  // 0-based column
  std::vector<RangeFormat> formats_;
  int selectedRow_ = 0, selectedColumn_ = 0;
  std::string fileName_;
};

}  // namespace kits
