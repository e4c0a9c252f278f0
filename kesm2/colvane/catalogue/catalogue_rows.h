// The field catalogue as data: one table of rows per report type, each row naming where its label comes
// from. The tables hang off the report-type descriptors (report_type.h) and are read by BuildAvailableQueue
// (catalogue.h) and by catalogueLabels (label_check.h); nothing else interprets them.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "kesm2/colvane/builders/field_label.h"

namespace kesm2 {

// Where a row's label comes from.
enum class CatalogueSource : std::uint8_t {
  Literal,       // the fixed text in `text`
  CaptionBlock,  // fifteen rows: the user captions of USERDEF kind `text`
  Accrual,       // clipped accrual title `which` + suffix `text`; bind label = accrual word + suffix
  Deductions,    // one row per PRDED record: its description, bind label = its number
  Title,         // the project-manager or superintendent title `which`, as it stands
  CostType,      // `prefix` + clipped cost-type caption `which` + suffix `text`
};

enum CatalogueAccrual : std::uint8_t { kVacation, kSick, kPension };

enum CatalogueRowFlags : std::uint8_t {
  kNotGeneric = 1,  // left out of a private-label edition (GENERIC set)
  kWithheld = 2,    // kept in the catalogue, but builders and bindings show it blank
};

struct CatalogueRow {
  CatalogueSource source;
  std::string_view text;     // literal label; accrual or cost-type suffix; caption-block kind
  std::string_view picture;  // display picture ("@s40" for a caption block)
  std::uint8_t flags = 0;
  std::uint8_t which = 0;    // CatalogueAccrual / CatalogueTitle / CatalogueCostType
  std::string_view prefix;   // cost-type prefix ("Total ")
};

// Row constructors, so that a table reads one catalogue row per line.
constexpr CatalogueRow lit(std::string_view label, std::string_view picture, std::uint8_t flags = 0) {
  return {CatalogueSource::Literal, label, picture, flags, 0, {}};
}
constexpr CatalogueRow captions(std::string_view kind) {
  return {CatalogueSource::CaptionBlock, kind, "@s40", 0, 0, {}};
}
constexpr CatalogueRow accrual(CatalogueAccrual which, std::string_view suffix, std::string_view picture,
                               std::uint8_t flags = 0) {
  return {CatalogueSource::Accrual, suffix, picture, flags, which, {}};
}
constexpr CatalogueRow deductions(std::string_view picture, std::uint8_t flags = 0) {
  return {CatalogueSource::Deductions, {}, picture, flags, 0, {}};
}
constexpr CatalogueRow title(CatalogueTitle which, std::string_view picture, std::uint8_t flags = 0) {
  return {CatalogueSource::Title, {}, picture, flags, which, {}};
}
constexpr CatalogueRow costType(CatalogueCostType which, std::string_view prefix, std::string_view suffix,
                                std::string_view picture, std::uint8_t flags = 0) {
  return {CatalogueSource::CostType, suffix, picture, flags, which, prefix};
}

}  // namespace kesm2
