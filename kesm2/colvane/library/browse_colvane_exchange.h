// The view library's export of one view to a .clx file (with the offer to mail it) and its import of views
// from a .clx file or from another company's data set, with their dialogs.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/types.h"

namespace kesm2 {

inline constexpr std::string_view kClxFilter = "Colvane Export files (*.clx)|*.clx|All Files|*.*";
inline constexpr std::string_view kExportDialogTitle = "Indicate an Export Filename";
inline constexpr std::string_view kImportDialogTitle = "Select a Colvane Export File";
inline constexpr std::string_view kEmailQuestion = "Do you wish to send this exported View as an|email attachment?";
inline constexpr std::string_view kEmailCaption = "Email File?";
inline constexpr std::string_view kImportTypeQuestion =
    "Do you wish to import from an existing company|data set or from an exported Colvane file?";
inline constexpr std::string_view kImportTypeCaption = "Select Import Type";
inline constexpr std::string_view kImportRefusedCaption = "Import View";

// Export of the view with this ReportID: the save dialog (proposing the current folder and the view's title
// + ".clx"), the e-mail question, the file, and on "&Yes" the mail window with the file attached
// (REPORTFILTER "Export Colvane", then back to `selectedType`). False when nothing was written. The file is
// written under the whole chosen path; PDFFILENAME (250 characters) carries it to the mail window, so a
// longer path with "&Yes" is refused (PathTooLongToMailText) before anything is written.
std::string PathTooLongToMailText(const std::string& path);
bool ExportColvaneView(rt::ULong reportID, std::string_view selectedType);

// Import: "&Data Set" runs ImportViews ("IMPORTVIEWS@F"); "&Export File" asks for a .clx file and imports
// it (by its whole path), with ImportWarning when the view exists; then AvailableQueue is built again for
// REPORTFILTER, and a file with short lines says how many.
void ImportColvaneViews();

}  // namespace kesm2
