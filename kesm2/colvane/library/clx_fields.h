// The field orders of the lines of a Colvane view exchange file (.clx): which record fields a "CRH",
// "CRD" or "CRL" line carries, in line order after the line kind.
#pragma once
#include <span>
#include <string_view>

#include "platform/runtime/core/record.h"

namespace kesm2 {

struct ClxLineFormat {
  std::string_view kind;                     // the line's first field: "CRH", "CRD" or "CRL"
  const rt::RecordLayout& layout;            // the record the line carries
  std::span<const std::string_view> fields;  // record fields in line order (fields 2, 3, ... of the line)
};

const ClxLineFormat& clxHeaderFormat();  // CRHEADER: every field but ReportID
const ClxLineFormat& clxColumnFormat();  // CRDETAIL: every field but RecordID and ReportID; PageFeed last
const ClxLineFormat& clxLimitFormat();   // CRLIMITS: every field but LimitID and ReportID

}  // namespace kesm2
