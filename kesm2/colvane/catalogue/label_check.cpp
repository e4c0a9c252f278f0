// labelGaps: the comparison of a report type's field catalogue with its column map and its bind catalogue.
#include "kesm2/colvane/catalogue/label_check.h"

#include <algorithm>

#include "kesm2/colvane/catalogue/catalogue.h"

namespace kesm2 {
namespace {

// Full equality over the four parts, used to drop duplicates from the catalogue's own labels. It
// is stricter than sameRunTimeForm, which compares just the parts that count for the form in hand.
bool sameLabel(const CatalogueLabel& a, const CatalogueLabel& b) {
  return a.form == b.form && a.text == b.text && a.which == b.which && a.prefix == b.prefix;
}

// Run-time forms match on their parts; literals are compared by the caller.
bool sameRunTimeForm(const FieldLabel& l, const CatalogueLabel& label) {
  // Looks at l.form alone, because both callers have already returned when the two forms differ. A
  // title is told apart by `which`, a cost type also by the words around its caption, and one
  // deduction entry stands for all deductions. Literal and None fall to the default and do not
  // match here.
  switch (l.form) {
    case LabelForm::Title: return l.which == label.which;
    case LabelForm::CostType: return l.which == label.which && l.prefix == label.prefix && l.text == label.text;
    case LabelForm::Deduction: return true;
    default: return false;
  }
}

// Lets names from the column map and the bind entries go through describeLabel. The text is copied
// but the prefix stays a view, so the result must not outlive the characters behind the prefix.
CatalogueLabel fromFieldLabel(const FieldLabel& l) { return {l.form, std::string(l.text), l.which, l.prefix}; }

// A linear search that keeps the first occurrence, so the labels stay in the order of the
// catalogue's rows.
void addDistinct(std::vector<CatalogueLabel>& labels, CatalogueLabel label) {
  for (const CatalogueLabel& known : labels) {
    if (sameLabel(known, label)) return;
  }
  labels.push_back(std::move(label));
}

// Kind and label together make a gap a duplicate, so one name may still appear under two different
// kinds.
void addGap(std::vector<LabelGap>& gaps, LabelGapKind kind, std::string label) {
  for (const LabelGap& g : gaps) {
    if (g.kind == kind && g.label == label) return;
  }
  gaps.push_back({kind, std::move(label)});
}

}  // namespace

// Turns the rows into labels that can be matched without the captions set at run time: captioned
// rows become literals, while titles, cost types and deductions keep a symbolic form.
std::vector<CatalogueLabel> catalogueLabels(std::span<const CatalogueRow> rows) {
  std::vector<CatalogueLabel> labels;
  for (const CatalogueRow& row : rows) {
    switch (row.source) {
      case CatalogueSource::Literal:
        addDistinct(labels, {LabelForm::Literal, std::string(row.text), 0, {}});
        break;
      case CatalogueSource::CaptionBlock:
        // One caption-block row stands for 15 fields, so it adds up to 15 literals, numbered from
        // 1.
        for (int n = 1; n <= 15; ++n) addDistinct(labels, {LabelForm::Literal, userDefinedLabel(n), 0, {}});
        break;
      case CatalogueSource::Accrual:
        addDistinct(labels, {LabelForm::Literal, accrualBindLabel(row), 0, {}});
        break;
      case CatalogueSource::Deductions:
        addDistinct(labels, {LabelForm::Deduction, {}, 0, {}});
        break;
      case CatalogueSource::Title:
        addDistinct(labels, {LabelForm::Title, {}, row.which, {}});
        break;
      case CatalogueSource::CostType:
        addDistinct(labels, {LabelForm::CostType, std::string(row.text), row.which, row.prefix});
        break;
    }
  }
  return labels;
}

bool columnLabelMatches(const FieldLabel& column, const CatalogueLabel& label) {
  if (column.form != label.form) return false;
  return column.form == LabelForm::Literal ? column.text == label.text : sameRunTimeForm(column, label);
}

// A bind display carries its braces inside the literal, the catalogue label does not: "{Job}"
// matches "Job" because 5 == 3 + 2 and the inner 3 characters agree.
bool bindDisplayMatches(const FieldLabel& display, const CatalogueLabel& label) {
  if (display.form != label.form) return false;
  if (display.form != LabelForm::Literal) return sameRunTimeForm(display, label);
  const std::string_view d = display.text;
  // The size test must come first: it guarantees at least two characters, without which front()
  // and back() would be undefined on an empty display.
  return d.size() == label.text.size() + 2 && d.front() == '{' && d.back() == '}' &&
         d.substr(1, label.text.size()) == label.text;
}

// The first match in run order wins. The label is wrapped as a literal, so entries with a run-time
// form are passed over. The pointer refers to the routine's own entry and is not the caller's to
// free.
const BindEntry* bindEntryOfLabel(const ReportTypeDescriptor& type, std::string_view label) {
  const CatalogueLabel literal{LabelForm::Literal, std::string(label), 0, {}};
  for (const BindRoutine* routine : type.bindRoutines)
    for (const BindEntry& e : routine->entries)
      if (bindDisplayMatches(e.display, literal)) return &e;
  return nullptr;
}

std::string describeLabel(const CatalogueLabel& label) {
  constexpr std::string_view kTitles[] = {"<project manager title>", "<superintendent title>"};
  constexpr std::string_view kCostTypes[] = {"labour", "material", "subcontract", "equipment", "general", "burden"};
  switch (label.form) {
    case LabelForm::Literal: return label.text;
    // The remainder keeps the index inside the table: a `which` of 3 gives 3 % 2 = 1, the
    // superintendent. The cost types below do the same with 6.
    case LabelForm::Title: return std::string(kTitles[label.which % 2]);
    case LabelForm::CostType:
      return std::string(label.prefix) + "<" + std::string(kCostTypes[label.which % 6]) + " caption>" + label.text;
    case LabelForm::Deduction: return "<each deduction>";
    case LabelForm::None: break;
  }
  return "<none>";
}

std::string_view labelGapKindName(LabelGapKind kind) {
  constexpr std::string_view kNames[] = {"no-source", "no-binding", "no-source-no-binding", "unoffered-column",
                                         "unoffered-binding"};
  // Indexed by the enumerator's value, so the names must stand in the order of LabelGapKind.
  return kNames[static_cast<std::size_t>(kind)];
}

std::vector<LabelGap> labelGaps(const ReportTypeDescriptor& type) {
  const std::vector<CatalogueLabel> labels = catalogueLabels(type.catalogue);
  const std::span<const ColumnMapEntry> columns = type.builder.columns;
  std::vector<LabelGap> gaps;

  auto bound = [&](const CatalogueLabel& label) {
    for (const BindRoutine* routine : type.bindRoutines) {
      for (const BindEntry& e : routine->entries) {
        if (bindDisplayMatches(e.display, label)) return true;
      }
    }
    return false;
  };
  for (const CatalogueLabel& label : labels) {
    const bool sourced = std::any_of(columns.begin(), columns.end(),
                                     [&](const ColumnMapEntry& c) { return columnLabelMatches(c.label, label); });
    const bool binding = bound(label);
    // Tested before the single cases, so a label missing from both tables yields one gap instead
    // of two.
    if (!sourced && !binding) {
      addGap(gaps, LabelGapKind::NoSourceNoBinding, describeLabel(label));
    } else if (!sourced) {
      addGap(gaps, LabelGapKind::NoSource, describeLabel(label));
    } else if (!binding) {
      addGap(gaps, LabelGapKind::NoBinding, describeLabel(label));
    }
  }

  auto offered = [&](auto matches) { return std::any_of(labels.begin(), labels.end(), matches); };
  for (const ColumnMapEntry& c : columns) {
    if (!offered([&](const CatalogueLabel& l) { return columnLabelMatches(c.label, l); }))
      addGap(gaps, LabelGapKind::UnofferedColumn, describeLabel(fromFieldLabel(c.label)));
  }
  for (const BindRoutine* routine : type.bindRoutines) {
    for (const BindEntry& e : routine->entries) {
      if (e.display.form == LabelForm::None) continue;
      if (offered([&](const CatalogueLabel& l) { return bindDisplayMatches(e.display, l); })) continue;
      const std::string name = describeLabel(fromFieldLabel(e.display));
      // A literal display already contains its braces; a run-time form gets them here, as in
      // "{<each deduction>}".
      addGap(gaps, LabelGapKind::UnofferedBinding, e.display.form == LabelForm::Literal ? name : "{" + name + "}");
    }
  }
  return gaps;
}

}  // namespace kesm2
