// PrintCustomReport ("PRINTCUSTOMREPORT@F"): the result of a view, already built in the report writer's
// queues, printed on the custom report layout with group breaks, subtotals, a report total, readability
// bars and double spacing, written at once as TAB-separated export lines, then previewed and sent on to the
// printer, a PDF file, an e-mail and the text export.
//
// CustomReportRun is the state of one run, shared by its steps (each in its own file): the set-up
// (print_setup.cpp), the column placement (column_placement.cpp), the look (report_look.cpp), the rows
// with their group checks and export lines (print_rows.cpp), and the output channels
// (output_channels.cpp). PrintCustomReport (print_custom_report.cpp) runs them in the progress window.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kesm2/colvane/print/export_lines.h"
#include "kesm2/colvane/print/page_files.h"
#include "kesm2/colvane/print/report_layout.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kits/report/report.h"
#include "platform/runtime/services/run_recorder.h"

namespace rt {
class Control;
class Window;
}

namespace kesm2::pdf {
class PdfReport;
}

namespace kesm2 {

// What the result window hands the print with the call, besides the queues: the payroll flags of its build.
struct PrintHandOver {
  bool PayrollRowsWithheld = false;
  bool PayrollAmountsWithheld = false;
};

struct PrintRunRecord;

struct CustomReportRun {
  explicit CustomReportRun(const PrintHandOver& handOver = {});
  ~CustomReportRun();

  // --- the run ---
  PrintHandOver handOver;  // as the caller handed it
  int RunResponse = 0;  // 1 completed, 2 cancelled
  bool ReportOpened = false, PartialPreview = false, ReportDone = false, TempNamesInstalled = false;
  bool LastKeyEscape = false;
  bool Failed = false;  // a page file could not be made: the run ends with a message, nothing is shown
  int ReportCopies = 1;
  int PreviewOptions = 0;
  rt::Window* progress = nullptr;

  std::unique_ptr<PageFileFolder> folder;
  PreviewPageList pageList;
  std::unique_ptr<pdf::PdfReport> pdf;
  ReportValues v;
  std::unique_ptr<kits::report::Report> report;

  // --- columns (column_placement.cpp) ---
  std::size_t SetupColumn = 0;
  int NextColumnX = 10;
  std::array<std::string, 41> ColumnCodes;         // per UsedQueue position 1-40
  std::array<int, 43> SlotColumnX{};               // per slot 1-42
  std::array<rt::Byte, 42> GroupHeadingFlags{};    // per slot 1-40; 41 the column being placed
  std::array<rt::Byte, 42> GroupSubtotalFlags{};
  std::array<rt::Byte, 11> CheckSlots{};           // check boxes 1-10: their slots
  int CheckCount = 0;
  bool PlacingCheckBox = false;  // the column being placed has a check box (at most ten have)
  bool TotalsPresent = false;
  std::array<std::string, 41> SlotPictures;        // per slot 1-40

  // --- rows (print_rows.cpp) ---
  long RowCount = 0, RowIndex = 0;
  long LastSubtotalLevel = 0;
  std::array<std::string, 41> GroupValueTexts;     // per slot 1-40
  std::array<std::string, 21> KeptTexts;           // per text slot: the previous row's whole value
  std::array<double, 41> KeptNumbers{};            // per numeric slot: the previous row's value, unrounded
  std::array<std::array<double, 42>, 21> Subtotals{};  // [n][k]: numeric column n's subtotal of slot k; [n][41] report total
  bool GroupChanged = false;
  int SubtotalSlot = 0;
  std::size_t SubtotalField = 0;  // the export field (UsedQueue position) of a subtotal line's label
  bool GrandTotalLine = false;
  rt::Byte BarCounter = 0;
  long RowsDone = 0, RowsToDo = 0, RowsThisCycle = 0;
  int PercentDone = 0, PercentShown = 0;
  ExportLines exportLines;                         // the run's lines; RXQUEUE gets them when the export is on
  rt::Control* progressText = nullptr;

  // Steps; each returns false when the run must end (a page file could not be made).
  bool setUp();  // false: the user chose not to print the columns that do not fit as they would print
  bool printAnywayPastTheEdge(const std::vector<std::string>& cut, const std::vector<std::string>& notPrinted) const;
  void hideSlotControls();
  void placeReportColumn(const UsedQueueRecord& column);
  void placeCheckColumn(const UsedQueueRecord& column);
  void applyReportFont();
  void layOutPaper();
  void sizeReadabilityBars();
  void stepReadabilityBars();
  void placeReportLogo();
  bool printRow(long r);
  bool printClosingLines();
  bool printBand(const char* band);
  void addExportLine(std::string line);
  void queueExportLines();  // RXQUEUE gets the run's lines, in one go
  void buildExportLine();
  void buildSubtotalExportLine();
  void showPrintProgress();
  void outputChannels();
  void endPrintRun();
  int slotOfColumn(std::string_view columnName) const;
  void loadSubtotalLine(int slot);
  // What the run leaves for a recorder, as it ends: the band log and the export lines move into it.
  PrintRunRecord record();
};

// The PDF file a run writes unless the user chooses another: "Report.pdf" in the data folder.
std::string reportPdfName();

// The credit line as printed: the laid-out one, or the private-label edition's (GENERIC, GNAME).
std::string creditLineText();

// The print of the result window's view. Called by its exported name alone it prints with nothing withheld.
void PrintCustomReport(const PrintHandOver& handOver = {});

// What a run left: its band log (with band logging on), the report's properties as they stood at the end,
// its export lines and its run folder (gone once the run has ended). Made only for a PrintRunRecorder
// installed on the run's thread (tests, transcripts); a run with none makes no record.
struct PrintRunRecord {
  std::vector<kits::report::BandLogEntry> bandLog;
  std::map<std::string, kits::report::ReportControl> controls;
  int x = 0, y = 0, width = 0, height = 0, paperCode = 0;
  bool landscape = false;
  std::size_t pages = 0;
  ExportLines exportLines;
  std::string folder;
  int RunResponse = 0, PercentDone = 0;
};
using PrintRunRecorder = rt::RunRecorder<PrintRunRecord>;

}  // namespace kesm2
