// A field label as the three readers of a report type's vocabulary write it: the field catalogue offers it,
// a builder's column map recognises it, a bind catalogue accepts it in braces. Most labels are literals;
// a few are built at run time from a company caption, and these are kept symbolic here, so that the
// three tables can be compared without a company.
#pragma once
#include <cstdint>
#include <string_view>

namespace kesm2 {

enum class LabelForm : std::uint8_t {
  Literal,    // `text` as written
  Title,      // the project-manager or superintendent title (`which`: CatalogueTitle), clipped
  CostType,   // `prefix` + the clipped cost-type caption `which` (CatalogueCostType) + `text`
  Deduction,  // the description of each PRDED record (one label per deduction)
  None,       // no label: a bind entry bound without a search (CDsign)
};

enum CatalogueTitle : std::uint8_t { kProjectManager, kSuperintendent };
// The six cost types in their fixed order; the burden type has no letter.
enum CatalogueCostType : std::uint8_t { kLabour, kMaterial, kSubcontract, kEquipment, kGeneral, kBurden };

struct FieldLabel {
  LabelForm form = LabelForm::Literal;
  std::string_view text{};    // the literal; the suffix of a cost-type label
  std::uint8_t which = 0;   // CatalogueTitle / CatalogueCostType
  std::string_view prefix{};  // the prefix of a cost-type label ("Total ")
};

constexpr FieldLabel literalLabel(std::string_view text) { return {LabelForm::Literal, text, 0, {}}; }
constexpr FieldLabel titleLabel(CatalogueTitle which) { return {LabelForm::Title, {}, which, {}}; }
constexpr FieldLabel costTypeLabel(CatalogueCostType which, std::string_view prefix, std::string_view suffix) {
  return {LabelForm::CostType, suffix, which, prefix};
}
constexpr FieldLabel deductionLabel() { return {LabelForm::Deduction, {}, 0, {}}; }

}  // namespace kesm2
