// BuildAvailableQueue: the one engine that turns a report type's row table into AvailableQueue rows.
#include "kesm2/colvane/catalogue/catalogue.h"

#include "kesm2/colvane/catalogue/report_type.h"

#include <string>

namespace kesm2 {
namespace {

// Expands a report type's rows into queue records in two passes. BuildAvailableQueue empties the
// queue and passes each admitted row to addRows, which picks the label source and adds zero, one
// or fifteen or more records through addRow. A second pass then numbers the finished records. Both
// passes work through the queue's single record buffer, so a field that addRow does not set
// carries over from record to record.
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
  // Written even when empty, so a row without a bind label does not inherit the previous row's.
  q.buf.AVUserDef = bindLabel;
  q.add();
}

void addCaptionBlock(AvailableQueueType& q, const CatalogueInputs& in, const CatalogueRow& row) {
  auto found = in.captionBlocks.find(row.text);
  for (int n = 1; n <= 15; ++n) {
    const std::string bind = userDefinedLabel(n);
    // Only a missing kind takes the default labels; a blank caption in a block that was found
    // stays blank.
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
      // The title is clipped before the suffix is joined, so padding cannot split the label: title
      // "PTO" with suffix " Hours" shows "PTO Hours" but binds as "Vacation Hours".
      std::string label(accrualTitle(in, row.which).clipped());
      label += row.text;
      addRow(q, label, row.picture, accrualBindLabel(row));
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

std::string userDefinedLabel(int n) { return "User Defined " + std::to_string(n); }

std::string accrualBindLabel(const CatalogueRow& row) {
  constexpr std::string_view kAccrualWords[] = {"Vacation", "Sick", "Pension"};
  std::string label(kAccrualWords[row.which]);
  label += row.text;
  return label;
}

std::span<const CatalogueRow> catalogueRowsFor(std::string_view reportType) {
  const ReportTypeDescriptor* type = reportTypeByName(reportType);
  return type ? type->catalogue : std::span<const CatalogueRow>{};
}

void BuildAvailableQueue(std::string_view reportFilter, const CatalogueInputs& inputs, AvailableQueueType& queue) {
  queue.free();
  queue.buf.AVUserDef.clear();
  setListColours(queue.buf);  // rows never carry colours left in the buffer by a list
  ReportTypeName = reportFilter;
  for (const CatalogueRow& row : catalogueRowsFor(reportFilter)) {
    // Skipping before expansion keeps the later numbering free of gaps; kWithheld rows are still
    // added.
    if ((row.flags & kNotGeneric) && inputs.generic) continue;
    addRows(queue, inputs, row);
  }
  // Records count from 1, and each is fetched into the buffer before put writes it back with its
  // number.
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    if (queue.get(i) != 0) break;
    queue.buf.AVSort = static_cast<rt::ULong>(i);
    queue.put();
  }
}

bool isWithheldField(std::string_view reportType, std::string_view label) {
  for (const CatalogueRow& row : catalogueRowsFor(reportType)) {
    // The flag counts on literal rows alone; on another source it has no effect here.
    if ((row.flags & kWithheld) && row.source == CatalogueSource::Literal &&
        rt::compareText(row.text, label) == 0) {
      return true;
    }
  }
  return false;
}

std::string catalogueMessage(std::string_view errorText, std::string_view suffix) {
  // The suffix brings its own leading space: "File Not Found" and " Using PRDed" give "File Not
  // Found Using PRDed".
  std::string text(rt::clipView(errorText));
  text += suffix;
  return text;
}

}  // namespace kesm2
