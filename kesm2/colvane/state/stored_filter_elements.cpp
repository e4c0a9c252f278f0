// A view's filter elements as stored (stored_filter_elements.h).
#include "kesm2/colvane/state/stored_filter_elements.h"

#include "platform/runtime/queue/row_parts.h"

namespace kesm2 {

namespace {

// Whether two records of a file hold the same values (the bytes between and after the fields are no part
// of the record).
bool sameFields(const rt::RecordLayout& layout, const void* a, const void* b) {
  return rt::fieldOutside(layout, {}, a, b) < 0;
}

}  // namespace

bool StoredFilterElement::operator==(const StoredFilterElement& other) const {
  if (!sameFields(kesdata::CRLIMITS_DECL.layout, &row, &other.row) || values.size() != other.values.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!sameFields(kesdata::LIMLIST_DECL.layout, &values[i], &other.values[i])) return false;
  return true;
}

SharedFilterElements noFilterElements() {
  static const SharedFilterElements none = std::make_shared<const StoredFilterElements>();
  return none;
}

SharedFilterElements sharedFilterElements(StoredFilterElements read) {
  return std::make_shared<const StoredFilterElements>(std::move(read));
}

}  // namespace kesm2
