// BrowseReportType (export "BROWSEREPORTTYPE@F"): the views of one report type (REPORTFILTER), or of one
// favourite view (GLOBALREPORTLIMIT = its ReportID), with the view library's actions on them: view, add,
// change, delete, add to favourites, duplicate and the training video; no export or import.
//
// Choices kept here where the window's own rules leave them open:
// - The report-type right is checked once, before the window opens; a refused user sees the message and
//   no window opens. In single-view mode the view's own type is checked too, beside REPORTFILTER, which a
//   caller may have set to another type. A user without a USERFILE row has no right to a guarded type.
// - Duplicate copies the view's filter elements (CRLIMITS) along with its columns, through the view
//   library's own duplicate, so that the copy filters as the original does.
// - Add to Favorites, like the other row actions, does nothing while the list is empty.
// - In single-view mode the Insert key and Alt+I do not add a view: Add is not offered there.
#pragma once
#include <string_view>

namespace kesm2 {

inline constexpr std::string_view kBrowseReportTypeHelp = "html/MW_Colvane.htm#colvane_reports_menu";

void BrowseReportType();

}  // namespace kesm2
