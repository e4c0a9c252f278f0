// The run's set-up before the first row: file names, the footer's notes, paper, font, logo, the columns,
// the filter line, the row count and the export's head lines.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kesm2/colvane/library/get_logo_file.h"
#include "kesm2/colvane/print/print_run.h"
#include "kesm2/colvane/state/available_queue.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/queues.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
std::string reportPdfName() { return kesdata::DATAPATH.clip() + "/Report.pdf"; }

namespace {

constexpr int kTallestLogo = 660;
constexpr const char* kHeaderControlsBelowLogo[] = {"?COMPANYNAME", "?REPORTTITLE", "?REPORTRUNDATE", "?REPORTRUNTIME",
                                                   "?LINE1"};

}  // namespace

std::string creditLineText() {
  if (kesdata::GENERIC != 0) return editionCreditLine(kesdata::GNAME.clip());
  return kCreditLine;
}

void CustomReportRun::placeReportLogo() {
  using namespace kesdata;
  rt::CLEAR(IMAGES_DECL);
  IMG.Type = kLogoImageType;
  IMG.NumericID = CRH.ReportID;
  IMG.Caption = "";
  rt::GET(IMG_Key::KeyTypeNumericID);
  if (rt::ErrorCode() != 0 || IMG.FileName.blank() || IMG.Placement.clip() == "N") return;
  const std::string placement = IMG.Placement.clip();
  mods::EXTRACTIMAGEFILE();
  kits::report::ReportControl& logo = report->control("?IMAGE1");
  const std::string file = PDFFILENAME.clip();
  report->setImage(logo, file.empty() ? "~nophoto.gif" : file);
  logo.hidden = false;
  if (!file.empty()) {
    // The picture is read into the report: its working copy, and the folder made for it when nothing else
    // is in it, go now rather than stay behind in the temporary folder.
    std::error_code ec;
    const std::filesystem::path copy(file);
    std::filesystem::remove(copy, ec);
    if (std::filesystem::is_empty(copy.parent_path(), ec)) std::filesystem::remove(copy.parent_path(), ec);
  }
  if (logo.height > kTallestLogo) {
    logo.width = kTallestLogo * logo.width / logo.height;
    logo.height = kTallestLogo;
  }
  if (placement == "L") {
    for (const char* eq : {"?COMPANYNAME", "?REPORTTITLE"}) report->control(eq).x += 250 + logo.width;
  } else if (placement == "C") {
    const bool landscape = report->landscape;
    const int centre = landscape ? (CRH.Paper.clip() == "Legal" ? 6500 : 5000) : 3750;
    logo.x = centre - logo.width / 2;
    for (const char* eq : kHeaderControlsBelowLogo) report->control(eq).y += 700;
    for (int slot = 1; slot <= kMemoSlot; ++slot)
      if (kits::report::ReportControl* h = report->find("?H" + std::to_string(slot))) h->y += 700;
    report->y = report->control("?LINE1").y + 600;
    report->height -= 700;
  }
}

int CustomReportRun::slotOfColumn(std::string_view columnName) const {
  for (const UsedQueueRecord& u : rw().UsedQueue.rows())
    if (u.UQColumnName == columnName) return u.DataQPointer;
  return 0;
}

// Columns are placed one after the other whatever the page's width, and the report cuts every control at
// the body's right edge: a column that starts inside the page and reaches past it prints cut at the edge,
// one that starts at or past the edge prints nothing. A print that would do either names the columns of
// each kind before any page is made and lets the user go back instead.
bool CustomReportRun::printAnywayPastTheEdge(const std::vector<std::string>& cut,
                                             const std::vector<std::string>& notPrinted) const {
  if (cut.empty() && notPrinted.empty()) return true;
  const auto listed = [](const char* heading, const std::vector<std::string>& names) {
    if (names.empty()) return std::string();
    std::string list = std::string("|") + heading;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
    return list;
  };
  return rt::message("These columns do not fit on the page." + listed("Cut at the page's edge: ", cut) +
                         listed("Not printed: ", notPrinted) + "||Print anyway?",
                     "Print Report", rt::icon::Question, rt::button::Yes + rt::button::No,
                     rt::button::No) == rt::button::Yes;
}

bool CustomReportRun::setUp() {
  using namespace kesdata;
  if (!TempNamesInstalled && MakePdfFlag() == 1) {
    pageList.SetTempNameFunc(*report);
    TempNamesInstalled = true;
  }
  PDFFILENAME = reportPdfName();
  EMAILME = 0;
  MakePdfFlag() = 0;
  if (handOver.PayrollAmountsWithheld || handOver.PayrollRowsWithheld)
    v.Formula[1] = "Information restricted due to insufficient user access level.";
  layOutPaper();
  if (!(CRH.Typeface.clip() == "Segoe UI" && CRH.FontSize == 9 && CRH.FontColor == 0 && CRH.FontStyle == 400))
    applyReportFont();
  placeReportLogo();
  PDFFILENAME = reportPdfName();  // the logo step used it for the picture's name
  v.ReportTitle = CRH.ReportTitle;
  NextColumnX = 10;
  TotalsPresent = false;
  CheckCount = 0;
  EXPORTME = 0;
  RXQUEUE().free();
  exportLines.clear();
  v.T.fill(0);

  const auto& sorts = rw().SortQueue.rows();
  const bool subtotalsOnly = CRH.SubtotalsOnly != 0;
  if (subtotalsOnly)
    for (std::size_t level = sorts.size(); level >= 1 && LastSubtotalLevel == 0; --level)
      if (sorts[level - 1].SQSubtotal == "S") LastSubtotalLevel = static_cast<long>(level);

  for (auto& code : ColumnCodes) code.clear();
  hideSlotControls();
  const auto& columns = rw().UsedQueue.rows();
  std::vector<std::string> cut, notPrinted;
  for (std::size_t p = 1; p <= columns.size() && p <= 40; ++p) {
    SetupColumn = p;
    const UsedQueueRecord& column = columns[p - 1];
    const int slot = column.DataQPointer;
    if (slot >= 1 && slot <= 40) SlotPictures[static_cast<std::size_t>(slot)] = column.UQUserPicture.clip();
    GroupHeadingFlags[41] = GroupSubtotalFlags[41] = 0;
    for (const SortQueueRecord& level : sorts) {
      if (!(level.SQFieldName == column.UQColumnName)) continue;
      GroupHeadingFlags[41] = level.SQHeading == "H";
      GroupSubtotalFlags[41] = level.SQSubtotal == "S";
      break;
    }
    // Ten check boxes: a "Check" column past the tenth keeps its text, so that no column prints empty.
    PlacingCheckBox = false;
    if (column.UQTrueFalseType.clip() == "Check" && CheckCount < 10 && slot >= 1 && slot <= 20) {
      CheckSlots[static_cast<std::size_t>(++CheckCount)] = static_cast<rt::Byte>(slot);
      PlacingCheckBox = true;
    }
    placeReportColumn(column);
    if (PlacingCheckBox) placeCheckColumn(column);
    if (column.UQFieldName.clip() == "Calculated Field") {
      for (std::size_t i = 1; i <= 4; ++i) {
        if (!v.Formula[i].blank()) continue;
        v.Formula[i] = column.UQColumnName.clip() + "=" + column.UQFormula.clip();
        break;
      }
    }
    if (NextColumnX >= report->width)
      notPrinted.push_back(column.UQColumnName.clip());
    else if (NextColumnX + static_cast<long long>(column.UQWidth) * 15 > report->width)
      cut.push_back(column.UQColumnName.clip());
    NextColumnX += static_cast<int>(column.UQWidth * 15);
  }
  if (!printAnywayPastTheEdge(cut, notPrinted)) return false;
  report->control("?LINE1").width = NextColumnX;
  report->control("?LINE2").width = NextColumnX;
  sizeReadabilityBars();

  const std::string filter = CRH.Filter.clip();
  if (CRH.PrintFilter != 0) {
    if (filter.empty())
      v.Limit1 = subtotalsOnly ? "No Filter (Totals Only) - All Totals are Displayed" : "No Filter - All Records Displayed";
    else
      v.Limit1 = (subtotalsOnly ? "Record Filter (Totals Only): " : "Record Filter: ") + filter;
  } else {
    v.Limit1 = subtotalsOnly ? "Totals Only" : "";
  }

  RowCount = static_cast<long>(rw().DataQueue.records()) - (TotalsPresent ? 1 : 0);
  if (RowCount < 0) RowCount = 0;
  RowsToDo = RowCount;
  RowIndex = 0;
  // The driving record was counted against a total of its own; the rows start the count afresh, so the
  // bar goes from 0 to 100 over them instead of standing full from the first tick.
  RowsDone = 0;
  PercentDone = PercentShown = RowsToDo > 0 ? 0 : 100;  // nothing to count gives a whole bar

  addExportLine(COMPANYNAME.clip());
  addExportLine(v.ReportTitle.clip());
  addExportLine("");
  std::string names;
  for (std::size_t p = 1; p <= columns.size(); ++p) {
    if (p > 1) names += '\t';
    names += columns[p - 1].UQColumnName.clip();
  }
  addExportLine(names);
  return true;
}

}  // namespace kesm2
