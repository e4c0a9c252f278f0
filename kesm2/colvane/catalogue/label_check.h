// The agreement of a report type's three tables: every label its field catalogue offers should be filled by
// its builder's column map and accepted by its bind catalogue, and every label those two name should be one
// the catalogue offers (else it is a misspelling that nothing reaches). labelGaps lists where they differ.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2 {

// A label as builders and bindings must match it: the literal of a literal row, the fixed bind label of a
// captioned row ("User Defined 3", "Vacation Hours"), or the symbolic form of a label built at run time.
struct CatalogueLabel {
  LabelForm form = LabelForm::Literal;
  std::string text;
  std::uint8_t which = 0;
  std::string_view prefix;
};

// The distinct labels of a catalogue (all rows, as when GENERIC is clear), in order of first addition.
std::vector<CatalogueLabel> catalogueLabels(std::span<const CatalogueRow> rows);

// Whether a column-map label, or a bind entry's display name (a literal with its braces), names `label`.
bool columnLabelMatches(const FieldLabel& column, const CatalogueLabel& label);
bool bindDisplayMatches(const FieldLabel& display, const CatalogueLabel& label);

// The bind entry a report type's expressions bind a view's field name (a literal label, without its braces)
// to; nullptr when none does.
const BindEntry* bindEntryOfLabel(const ReportTypeDescriptor& type, std::string_view label);

// A label as one line of text: the literal itself, or its run-time form between angle brackets
// ("<project manager title>", "Total <labour caption> Costs", "<each deduction>").
std::string describeLabel(const CatalogueLabel& label);

enum class LabelGapKind : std::uint8_t {
  NoSource,          // offered, but no column-map entry fills it
  NoBinding,         // offered, but no bind entry accepts it
  NoSourceNoBinding, // both
  UnofferedColumn,   // a column-map label the catalogue does not offer
  UnofferedBinding,  // a bind display name the catalogue does not offer
};
// "no-source", "no-binding", "no-source-no-binding", "unoffered-column", "unoffered-binding".
std::string_view labelGapKindName(LabelGapKind kind);

struct LabelGap {
  LabelGapKind kind;
  std::string label;  // describeLabel of the label; an unoffered bind display name as written
};

// The gaps of one report type: first the catalogue's labels in order, then the unoffered names in the
// order of the column map and of the bind entries (each name once).
std::vector<LabelGap> labelGaps(const ReportTypeDescriptor& type);

}  // namespace kesm2
