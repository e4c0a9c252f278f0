// What each report type's builder adds to the one builder frame: the record source it reads and the few
// lines of logic its rows need per record. The column maps are data of the report-type descriptor; a
// report type without an entry here builds no rows yet (its window still opens and shows its columns).
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "kesm2/colvane/builders/row_source.h"
#include "kesm2/colvane/catalogue/report_type.h"

namespace kesm2 {

struct ViewContext;

struct BuilderLogic {
  std::string_view reportType;
  // The records the builder reads.
  std::function<std::unique_ptr<RowSource>(const ReportTypeDescriptor&)> makeSource;
  // Per record after it was read: lookups and computed values; false leaves the record out.
  std::function<bool(ViewContext&)> prepareRecord;
  // Before the filter is translated: a filter the builder makes itself (from a standard limits row).
  std::function<void(ViewContext&)> beforePrepare{};
  // After the filter is translated, before the records are read (flags the columns set, the key
  // choice of a source that is not a record source).
  std::function<void(ViewContext&, RowSource*)> afterPrepare{};
};

// The logic of a report type's builder; nullptr when it has none yet.
const BuilderLogic* builderLogic(std::string_view reportType);

}  // namespace kesm2
