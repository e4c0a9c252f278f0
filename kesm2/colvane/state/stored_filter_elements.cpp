// A view's filter elements as stored (stored_filter_elements.h).
#include "kesm2/colvane/state/stored_filter_elements.h"

#include <cstring>

namespace kesm2 {

namespace {

// Whether two records of a file hold the same values: their fields' bytes alike (the bytes between and
// after the fields are no part of the record).
bool sameFields(const rt::RecordLayout& layout, const void* a, const void* b) {
  for (const rt::FieldInfo& f : layout.fields()) {
    const std::size_t size = f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1);
    if (std::memcmp(static_cast<const unsigned char*>(a) + f.offset, static_cast<const unsigned char*>(b) + f.offset, size) != 0)
      return false;
  }
  return true;
}

}  // namespace

bool StoredFilterElement::operator==(const StoredFilterElement& other) const {
  if (!sameFields(kesdata::CRLIMITS_DECL.layout, &row, &other.row) || values.size() != other.values.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!sameFields(kesdata::LIMLIST_DECL.layout, &values[i], &other.values[i])) return false;
  return true;
}

}  // namespace kesm2
