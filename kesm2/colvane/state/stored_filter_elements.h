// A view's filter elements as stored: each CRLIMITS row with the LIMLIST rows of its list values (limit
// file "CRLimits", by the element's LimitID), as a window read them. The filter text of a view kept as
// elements is the one they build, so a save of the view compares them with the elements on file and writes
// the ones the window shows whole.
//
// One read of them is held in one place and shared, never changed: the definition window shows the one it
// made last (rw().FilterElementsRead), and a result window takes that same read as the elements it read and
// shows (view_save.h) until a save or a refusal reads them again.
#pragma once
#include <memory>
#include <vector>

#include "platform/kesdata/files/crlimits.h"
#include "platform/kesdata/files/limlist.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

struct StoredFilterElement {
  kesdata::CRLIMITS_Record row{};
  std::vector<kesdata::LIMLIST_Record> values;
  rt::RecordAsRead asRead;  // the row as read: a list's Delete acts on it as the list showed it

  // The same element with the same values: every field of every row alike.
  bool operator==(const StoredFilterElement& other) const;
};

// The elements of one view as read, in key order.
struct StoredFilterElements {
  rt::ULong reportID = 0;
  std::vector<StoredFilterElement> elements;
  bool operator==(const StoredFilterElements& other) const = default;
};

// One read of a view's elements, shared by all that hold it; never null.
using SharedFilterElements = std::shared_ptr<const StoredFilterElements>;
// The read of no view: no element.
SharedFilterElements noFilterElements();
SharedFilterElements sharedFilterElements(StoredFilterElements read);

}  // namespace kesm2
