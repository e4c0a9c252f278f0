// The report types of the Quillmere form manager: each bound to the form procedure of a module library,
// with the user right that guards it, the wage-rate mark and the sample print data its Print prepares.
// One table, read by the managers, their rights checks and the favourites.
//
// Rules kept here:
// - Procedure names are compared exactly (case as written), trailing blanks ignored.
// - A form procedure is exported under its name in upper case followed by "@F".
// - A favourite names its form by the procedure name it stored; besides the table's names, the stored
//   name "PrintChangeOrderQX" (which older favourites carry) starts PRINTCHANGEORDERSQX@F.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesm2 {

struct ReportForm {
  int number;                       // 1 .. 44, the row of the table
  std::string_view title;           // the report type's title in the tree
  std::string_view procedure;       // the form procedure ("PrintGLTransQX")
  std::string_view library;         // the module library that exports it ("KESGL")
  int rightByte;                    // the USERFILE byte that guards the form; 0: not guarded
  bool wageRate;                    // refused to users without the wage-rate right
  std::string_view sampleValue;     // the DECIMALVARIABLE of the sample print data; "" none
  std::string_view printData;       // the print-data export called after it; "" none
  bool clearsReportFilter;          // the sample data also clears REPORTFILTER
};

// The 44 rows, in the order the manager lists them.
std::span<const ReportForm> reportForms();
// The row of a procedure name; nullptr when none.
const ReportForm* findReportForm(std::string_view procedure);
// "PRINTGLTRANSQX@F".
std::string formExportName(std::string_view procedure);
// The export a favourite's stored procedure name starts (the table's names and the stored alias); nullopt
// when the name starts nothing.
std::optional<std::string> favouriteFormExport(std::string_view storedProcedure);
// The row of a favourite's stored procedure name (the alias included); nullptr when none.
const ReportForm* favouriteForm(std::string_view storedProcedure);

}  // namespace kesm2
