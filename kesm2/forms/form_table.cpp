// The report-form table.
#include "kesm2/forms/form_table.h"

#include <cctype>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// Holds the constant table that binds report types to procedures, libraries, rights and sample
// data, and answers look-ups in it. The rows live as long as the program and never change, so the
// pointers and views handed out stay valid and threads can share them. findReportForm is the basic
// search. favouriteForm replaces the one stored alias before using it, and favouriteFormExport
// turns the row found into an export name through formExportName.
constexpr bool W = true;
// Marks rows whose sample data also empties REPORTFILTER. PrepareSamplePrintData gets that far
// only when the row has a sampleValue, so the mark has no effect without one.
constexpr bool Clears = true;

// Procedure names must stay unique, because the search stops at the first match; right bytes may
// repeat, as 257 does for rows 13 to 16. The names follow no fixed pattern (PrintJCAnalysis has no
// QX), so write them exactly as the library exports them, apart from case. For row 36, sample
// printing stores 999999999 and calls CREATEARINVPRT@F; for row 42 it stores 0, empties
// REPORTFILTER and calls nothing.
constexpr ReportForm kForms[] = {
    {1, "General Ledger Transactions", "PrintGLTransQX", "KESGL", 111, W, "", "", false},
    {2, "General Ledger Detail by Account", "PrintGLDetailQX", "KESGL", 112, W, "", "", false},
    {3, "General Ledger Check Register", "PrintCheckRegisterQX", "KESGL", 113, W, "", "", false},
    {4, "General Ledger Chart of Accounts", "PrintAccountListQX", "KESGL", 114, false, "", "", false},
    {5, "General Ledger Trial Balance", "PrintTrialBalanceQX", "KESGL", 116, W, "", "", false},
    {6, "Accounts Payable Posted Invoices", "PrintAPAgingQX", "KESAP", 163, false, "", "", false},
    {7, "Accounts Payable Vendors", "PrintVendorListQX", "KESAP", 167, false, "", "", false},
    {8, "Accounts Receivable Posted Invoices", "PrintARAgingQX", "KESAR", 207, false, "", "", false},
    {9, "Accounts Receivable Posted Receipts", "PrintARRcptQX", "KESAR", 207, false, "", "", false},
    {10, "Accounts Receivable Job Status", "PrintARJobStatQX", "KESAR", 209, false, "", "", false},
    {11, "Accounts Receivable Customers", "PrintARCustQX", "KESAR", 210, false, "", "", false},
    {12, "Payroll Employee List", "PrintEmployeeListQX", "KESPR", 256, W, "", "", false},
    {13, "Payroll Earnings Detail", "PrintEarningsDetailQX", "KESPR", 257, W, "", "", false},
    {14, "Payroll Federal Earnings", "PrintFedEarningsQX", "KESPR", 257, W, "", "", false},
    {15, "Payroll State Earnings", "PrintStateEarningsQX", "KESPR", 257, W, "", "", false},
    {16, "Payroll Local Earnings", "PrintLocalEarningsQX", "KESPR", 257, W, "", "", false},
    {17, "Job Cost Analysis", "PrintJCAnalysis", "KESJC", 302, false, "", "", false},
    {18, "Job Cost Summary", "PrintJCSummaryQX", "KESJC", 303, false, "", "", false},
    {19, "Job Cost Detail", "PrintJCDetailQX", "KESJC", 304, W, "", "", false},
    {20, "Job Cost Job Listing", "PrintJobListQX", "KESJC", 333, false, "", "", false},
    {21, "Job Cost Code Listing", "PrintCodeListQX", "KESJC", 330, false, "", "", false},
    {22, "Job Cost Change Orders", "PrintChangeOrdersQX", "KESJC", 308, false, "", "", false},
    {23, "Equipment Analysis", "PrintEQAnalysisQX", "KESEQ", 343, false, "", "", false},
    {24, "Equipment Detail", "PrintEquipmentDetailQX", "KESEQ", 344, false, "", "", false},
    {25, "Equipment Listing", "PrintEquipmentListQX", "KESEQ", 345, false, "", "", false},
    {26, "Equipment Cost Categories", "PrintEQCategoryQX", "KESEQ", 346, false, "", "", false},
    {27, "Equipment Usage Logs", "PrintUsageLogQX", "KESEQ", 347, false, "", "", false},
    {28, "Purchase Order List", "PrintPOListQX", "KESAP", 376, false, "", "", false},
    {29, "Inventory Item List", "PrintItemListQX", "KESIN", 403, false, "", "", false},
    {30, "Accounts Payable Checks", "PrintAPCheckQX", "KESAP", 159, false, "1", "CREATEAPCPRINT@F", false},
    {31, "Accounts Payable Lien Releases", "PrintAPLienReleaseQX", "KESAP", 190, false, "777.77", "", false},
    {32, "Price Quotes", "PrintPriceQuoteQX", "KESAR", 0, false, "999999999", "CREATEQUOTEPRINT@F", false},
    {33, "Sales Orders", "PrintSalesOrderQX", "KESAR", 0, false, "999999999", "CREATEORPRINT@F", false},
    {34, "Sales Order Pick Tickets", "PrintSOPickTicketQX", "KESAR", 0, false, "999999999", "CREATEORPRINT@F", false},
    {35, "Sales Order Packing Slips", "PrintSOPackSlipQX", "KESAR", 0, false, "999999999", "CREATEORPRINT@F", false},
    {36, "Accounts Receivable Invoices", "PrintARInvQX", "KESAR", 199, false, "999999999", "CREATEARINVPRT@F", false},
    {37, "Accounts Receivable Progress Billings", "PrintARBillQX", "KESAR", 0, false, "888888888", "CREATEARINVPRT@F", false},
    {38, "Accounts Receivable Statements", "PrintARStatementQX", "KESAR", 206, false, "", "", false},
    {39, "AIA Cover Sheet", "PrintAIACoverQX", "KESAR", 0, false, "", "", false},
    {40, "Payroll Checks", "PrintPRCheckQX", "KESPR", 247, false, "1", "CREATEPRCPRINT@F", false},
    {41, "Purchase Orders", "PrintPurchaseOrder", "KESAP", 375, false, "999999999", "CREATEPOPRINT@F", false},
    {42, "Change Order to Owner", "PrintOwnerChangeOrderQX", "KESJC", 0, false, "0", "", Clears},
    {43, "Change Order to Subcontractor", "PrintSubChangeOrderQX", "KESJC", 0, false, "0", "", Clears},
    {44, "Subcontract", "PrintSubcontractQX", "KESJC", 0, false, "0", "", Clears},
};

// The name favourites of change orders were stored under; it starts the change-order form.
constexpr std::string_view kStoredChangeOrderName = "PrintChangeOrderQX";
// Must equal the procedure of row 22 letter for letter, or the alias finds no row.
constexpr std::string_view kChangeOrderProcedure = "PrintChangeOrdersQX";

}  // namespace

std::span<const ReportForm> reportForms() { return kForms; }

// Only trailing blanks are forgiven: "PrintGLTransQX  " finds row 1, while "printgltransqx" gives
// nullptr.
const ReportForm* findReportForm(std::string_view procedure) {
  procedure = rt::clipView(procedure);
  for (const ReportForm& f : kForms)
    if (f.procedure == procedure) return &f;
  return nullptr;
}

// The blanks are cut before the suffix is added, or they would stand between the name and "@F".
// The table is not consulted, so an unknown name also yields a string; favouriteFormExport
// therefore searches first.
std::string formExportName(std::string_view procedure) {
  return rt::upper(rt::clipView(procedure)) + "@F";
}

// Clipping comes first so that a blank-padded alias is still recognised. "PrintChangeOrderQX"
// becomes "PrintChangeOrdersQX" and gives row 22, whereas "PrintSubChangeOrderQX" is no alias and
// gives its own row 43.
const ReportForm* favouriteForm(std::string_view storedProcedure) {
  storedProcedure = rt::clipView(storedProcedure);
  return findReportForm(storedProcedure == kStoredChangeOrderName ? kChangeOrderProcedure : storedProcedure);
}

std::optional<std::string> favouriteFormExport(std::string_view storedProcedure) {
  // The export name is built from the row's procedure, not the stored name; otherwise the alias
  // would give PRINTCHANGEORDERQX@F, without the S.
  if (const ReportForm* f = favouriteForm(storedProcedure)) return formExportName(f->procedure);
  return std::nullopt;
}

}  // namespace kesm2
