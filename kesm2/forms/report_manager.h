// The Quillmere report-form managers: ReportManager ("Quillmere", every report type of the form table) and
// ReportManagerChecksOnly ("Quillmere Checks", the payables and payroll checks). One window procedure,
// given one of two declarations.
//
// Rules kept here:
// - Print applies the wage-rate right (the full manager), the form's own right and the sample print data;
//   Add, Change and Delete the form's own right and the form design right. The buttons, the pop-up menu,
//   the keys and the double click all go through the same checks.
// - A form is handed to its procedure through the kit's globals and started on a thread of its own (25000
//   bytes of stack to run, 50000 to design or create); a file name longer than the 80 characters of
//   $FRB::REPORTFILENAME is refused, never started under a cut name.
// - The list layout lives under section "kesm2" of the settings object, each manager under its own keys;
//   a value is written only when it changed while the window was open.
// - After a design or a new form, regaining the focus refreshes the tree and selects the newest form when
//   the number of rows changed, else the row selected before.
// - PREVIEWCHECKS is 1 while a manager is open and $FRB::USESAVEDDEVMODE is put back when it closes.
#pragma once
#include <span>
#include <string_view>

namespace kesm2 {

struct ReportForm;

struct ReportManagerDecl {
  std::string_view procedure;     // "ReportManager": error object, window position, style, layout keys
  std::string_view title;         // "Quillmere"
  std::string_view recoverText;   // "Recover Preset Reports"
  std::string_view recoverScope;  // "Reports"
  std::string_view video;         // "Quillmere"
  bool favourites;                // the "Add to Favorites" button
  bool wageRateCheck;             // Print refuses W forms without the wage-rate right
  std::span<const ReportForm* const> forms;
};

void ReportManager();
void ReportManagerChecksOnly();
void RunReportManager(const ReportManagerDecl& decl);

inline constexpr std::string_view kReportManagerSection = "kesm2";

}  // namespace kesm2
