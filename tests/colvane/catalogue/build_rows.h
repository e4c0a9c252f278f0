// Test helper: builds a report type's catalogue and keeps a copy of its rows.
#pragma once
#include <string_view>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"

namespace kesm2 {

struct BuiltRows {
  std::vector<AvailableQueueRecord> rows;
  std::size_t records() const { return rows.size(); }
  const AvailableQueueRecord& row(std::size_t position) const { return rows.at(position - 1); }
};

inline BuiltRows build(std::string_view type, const CatalogueInputs& in = {}) {
  AvailableQueueType q;
  BuildAvailableQueue(type, in, q);
  return BuiltRows{q.rows().copy()};
}

inline CatalogueInputs genericInputs() {
  CatalogueInputs in;
  in.generic = true;
  return in;
}

}  // namespace kesm2
