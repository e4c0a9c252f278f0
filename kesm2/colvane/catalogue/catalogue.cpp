// BuildAvailableQueue: the dispatch by report-type name and the one engine that turns a row table into
// AvailableQueue rows.
#include "kesm2/colvane/catalogue/catalogue.h"

#include <string>

namespace kesm2 {
namespace {

// The report-type names in the order the dispatch compares them.
constexpr std::string_view kDispatchOrder[] = {
    "Transaction Report", "Detail by Account", "Check Registers", "Chart of Accounts Listing", "Trial Balance",
    "Cash Disbursements", "Posted Invoice Analysis", "Posted Invoice Detail", "Invoice Payment Detail",
    "Vendor Lists",
    "Contact Listing", "Activity Listing", "Quote Listing", "Quote Detail", "Sales Order Listing",
    "Sales Order Detail", "AR Invoice Listing", "AR Invoice Detail Listing", "Receipt Listing",
    "Job Status Reports", "Customer Lists", "Customer Ship-to Addresses",
    "Employee Listing", "Earnings Detail", "Deduction Detail", "Timesheet Detail", "Federal Earnings",
    "State Earnings", "Local Earnings", "State Setup", "Deduction Setup", "Union Transactions", "Union Fringes",
    "Union Listing", "Union Tables", "Timesheet Proof Listing", "Standard Deductions",
    "Job Summary Report", "Job Cost Analysis Report", "Job Cost Detail Listing", "Job Listing",
    "Cost Code Listing", "Change Order Listing", "Change Order Detail", "Job Billing Phases",
    "Equipment Analysis Reports", "Equipment Detail Reports", "Equipment Listing", "Cost Category Listing",
    "Usage Log History", "Purchase Order Listing", "Purchase Order Detail", "Item Listing", "Notes", "Post Log",
};

constexpr std::string_view kAccrualWords[] = {"Vacation", "Sick", "Pension"};

// Exact and case-sensitive; trailing blanks of the request do not count.
bool sameReportType(std::string_view request, std::string_view name) { return rt::clipView(request) == name; }

std::span<const CatalogueRow> rowsOfName(std::string_view name) {
  for (auto group : {payablesCatalogueLists(), receivablesCatalogueLists(), payrollCatalogueLists(),
                     jobCostCatalogueLists()}) {
    for (const CatalogueList& list : group) {
      if (list.reportType == name) return list.rows;
    }
  }
  return {};
}

const rt::Str<20>& accrualTitle(const CatalogueInputs& in, std::uint8_t which) {
  switch (which) {
    case kVacation: return in.vacationTitle;
    case kSick: return in.sickTitle;
    default: return in.pensionTitle;
  }
}

void addRow(AvailableQueueType& q, std::string_view label, std::string_view picture, std::string_view bindLabel) {
  q.buf.AVFieldName = label;
  q.buf.AVPicture = picture;
  q.buf.AVUserDef = bindLabel;
  q.add();
}

void addCaptionBlock(AvailableQueueType& q, const CatalogueInputs& in, const CatalogueRow& row) {
  auto found = in.captionBlocks.find(row.text);
  for (int n = 1; n <= 15; ++n) {
    const std::string bind = "User Defined " + std::to_string(n);
    if (found != in.captionBlocks.end()) {
      addRow(q, found->second[n - 1].view(), row.picture, bind);
    } else {
      addRow(q, bind, row.picture, bind);
    }
  }
}

void addRows(AvailableQueueType& q, const CatalogueInputs& in, const CatalogueRow& row) {
  switch (row.source) {
    case CatalogueSource::Literal:
      addRow(q, row.text, row.picture, {});
      break;
    case CatalogueSource::CaptionBlock:
      addCaptionBlock(q, in, row);
      break;
    case CatalogueSource::Accrual: {
      std::string label(accrualTitle(in, row.which).clipped());
      label += row.text;
      addRow(q, label, row.picture, std::string(kAccrualWords[row.which]) + std::string(row.text));
      break;
    }
    case CatalogueSource::Deductions:
      for (const CatalogueDeduction& d : in.deductions) {
        addRow(q, d.description.view(), row.picture, std::to_string(d.number));
      }
      break;
    case CatalogueSource::Title:
      addRow(q, (row.which == kProjectManager ? in.projectManagerTitle : in.superintendentTitle).view(),
             row.picture, {});
      break;
    case CatalogueSource::CostType: {
      std::string label(row.prefix);
      label += in.costTypeCaptions[row.which].clipped();
      label += row.text;
      addRow(q, label, row.picture, {});
      break;
    }
  }
}

}  // namespace

std::span<const std::string_view> catalogueReportTypes() { return kDispatchOrder; }

std::span<const CatalogueRow> catalogueRowsFor(std::string_view reportType) {
  for (std::string_view name : kDispatchOrder) {
    if (sameReportType(reportType, name)) return rowsOfName(name);
  }
  return {};
}

void BuildAvailableQueue(std::string_view reportFilter, const CatalogueInputs& inputs, AvailableQueueType& queue) {
  queue.free();
  queue.buf.AVUserDef.clear();
  setListColours(queue.buf);  // rows never carry colours left in the buffer by a list
  ReportTypeName = reportFilter;
  for (const CatalogueRow& row : catalogueRowsFor(reportFilter)) {
    if ((row.flags & kNotGeneric) && inputs.generic) continue;
    addRows(queue, inputs, row);
  }
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    if (queue.get(i) != 0) break;
    queue.buf.AVSort = static_cast<rt::ULong>(i);
    queue.put();
  }
}

bool isWithheldField(std::string_view reportType, std::string_view label) {
  for (const CatalogueRow& row : catalogueRowsFor(reportType)) {
    if ((row.flags & kWithheld) && row.source == CatalogueSource::Literal &&
        rt::compareText(row.text, label) == 0) {
      return true;
    }
  }
  return false;
}

std::string catalogueMessage(std::string_view errorText, std::string_view suffix) {
  std::string text(rt::clipView(errorText));
  text += suffix;
  return text;
}

}  // namespace kesm2
