// A build reads records in part (only the fields it needs) and lists what reading them whole lists: for
// every report type with a builder, a view of each catalogue column alone, and a view filtered on each
// name its bind catalogue offers, give the same rows, record keys and messages both ways on the sample
// company. In this checked build the fields a build leaves out hold a marker, so a builder hook that
// reads a field its builder does not declare shows here as a difference.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/bind_names.h"
#include "kesm2/colvane/engine/read_projection.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date.h"
#include "tests/colvane/jobviews/job_views.h"
#include "tests/colvane/view_fixture/view_fixture.h"

namespace kesm2::testing {
namespace {

struct CatalogueColumn {
  std::string field, picture, userDef;
};

// The report type's catalogue as the company's captions and deductions make it.
std::vector<CatalogueColumn> catalogueColumns(std::string_view type) {
  const std::unique_ptr<CatalogueDataSet> data = companyCatalogueEnvironment().openDataSet();
  const CatalogueInputs inputs = loadCatalogueInputs(*data, type, [](const std::string&) {});
  AvailableQueueType queue;
  BuildAvailableQueue(type, inputs, queue);
  std::vector<CatalogueColumn> columns;
  for (const AvailableQueueRecord& row : queue.rows())
    if (!row.AVFieldName.blank()) columns.push_back({row.AVFieldName.clip(), row.AVPicture.clip(), row.AVUserDef.clip()});
  return columns;
}

class ReadInPart : public JobViews {
 protected:
  void TearDown() override {
    setReadProjection(true);
    rt::clearTestClock();
    JobViews::TearDown();
  }

  // The rows of a stored view; the job summaries' question about field reports, when a column asks it,
  // answered No. None for a filter whose name stands for no field under the company's settings (the
  // filter is refused, with a question, either way).
  std::optional<Shown> showAnswering(rt::ULong id) {
    try {
      return showStored(id);
    } catch (const std::exception& e) {
      const std::string_view what = e.what();
      if (what.find("Illegal Expression in Report Filter") != std::string_view::npos) return std::nullopt;
      if (what.find("Are field reports current?") == std::string_view::npos) throw;
    }
    return showStored(id, {"&No"});
  }

  // The view's rows read both ways, compared; `rows` counts the rows read whole.
  void sameBothWays(std::string_view type, const CatalogueColumn& column, const std::string& filter, std::size_t& rows) {
    std::vector<Column> stored = {{.title = column.field.c_str(), .field = column.field.c_str(), .picture = column.picture.c_str(),
                                   .userDef = column.userDef.c_str()}};
    const rt::ULong id = addStoredView({.reportType = std::string(type), .title = "Parts", .filter = filter, .earningsYear = 2020}, stored);
    setReadProjection(false);
    const std::optional<Shown> whole = showAnswering(id);
    setReadProjection(true);
    const std::optional<Shown> part = showAnswering(id);
    EXPECT_EQ(part.has_value(), whole.has_value()) << type << ": " << column.field << " filtered " << filter;
    if (!part || !whole) return;
    rows += whole->rows.size();
    EXPECT_EQ(part->rows, whole->rows) << type << ": " << column.field << " filtered " << filter;
    EXPECT_EQ(part->ids, whole->ids) << type << ": " << column.field << " filtered " << filter;
    EXPECT_EQ(part->dialogs, whole->dialogs) << type << ": " << column.field << " filtered " << filter;
  }
};

// Every field a builder declares its logic reads is a record field: a misspelt one would be read by no
// build, and the hook that reads it would show a marker.
TEST(ReadInPartDeclarations, EveryFieldABuilderReadsIsARecordField) {
  for (const ReportTypeDescriptor& type : reportTypeDescriptors())
    for (const std::string_view name : type.builder.reads) EXPECT_TRUE(recordField(name).valid()) << type.name << ": " << name;
}

TEST_F(ReadInPart, EachColumnAloneAndEachFilterNameGiveTheRowsOfWholeRecords) {
  rt::setTestClock(rt::date(6, 1, 2020), 1);  // the payroll views' year
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    if (type.rows == RowSourceKind::Nothing) continue;
    const std::vector<CatalogueColumn> columns = catalogueColumns(type.name);
    ASSERT_FALSE(columns.empty()) << type.name;
    std::size_t rows = 0;
    for (const CatalogueColumn& column : columns) sameBothWays(type.name, column, "", rows);
    EXPECT_GT(rows, 0u) << type.name << " lists nothing on the sample company: the comparison shows nothing";
    // A filter that keeps a row by the value of one name: a marker ('?' or 77) where the value is blank,
    // 0 or one digit changes the rows.
    for (const BindRoutine* routine : type.bindRoutines)
      for (const BindEntry& entry : routine->entries)
        if (const std::string name = bindDisplayName(entry); !name.empty())
          sameBothWays(type.name, columns.front(), "LEN(CLIP(" + name + ")) > 1", rows);
  }
}

}  // namespace
}  // namespace kesm2::testing
