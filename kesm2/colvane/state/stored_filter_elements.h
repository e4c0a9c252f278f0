// A view's filter elements as stored: each CRLIMITS row with the LIMLIST rows of its list values (limit
// file "CRLimits", by the element's LimitID), as a window read them. The filter text of a view kept as
// elements is the one they build, so a save of the view compares them with the elements on file and writes
// the ones the window shows whole.
#pragma once
#include <vector>

#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

struct StoredFilterElement {
  kesdata::CRLIMITS_Record row{};
  std::vector<kesdata::LIMLIST_Record> values;

  // The same element with the same values: every field of every row alike.
  bool operator==(const StoredFilterElement& other) const;
};

// The elements of one view as read, in key order.
struct StoredFilterElements {
  rt::ULong reportID = 0;
  std::vector<StoredFilterElement> elements;
  bool operator==(const StoredFilterElements& other) const = default;
};

}  // namespace kesm2
