// Every stored view of the sample company builds its rows when the host program runs it as the main job
// does (VIEWREPORT@F with the view in GLOBALREPORTLIMIT), without a question; together the views cover
// every report type whose rows are built. In the same run a row is highlighted and "View Highlighted
// Record" pressed: a report type whose rows open a record opens that row's record in its module's window
// (never "The procedure ... is not available."), the others open nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/kesdata/files/catalog.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using json = nlohmann::json;

// The content of the run's dump step.
json dumped(const std::string& out) {
  for (const json& line : jsonLines(out))
    if (line.value("verb", "") == "dump") return line.value("content", json::array());
  return json::array();
}

// The window the drill-down of a report type opens on row `row`'s record: its title, and the key's first
// field showing the row's key text (its first piece). A posted record (a ledger line, an invoice, a
// receipt, a check, its union fringes, the post log) is shown, not changed, whatever the request.
void expectRecordOpened(const kesm2::DrillDownEntry& entry, const DrillRun& run, int row) {
  const rt::FileDecl* file = kesdata::findFile(entry.record.file);
  ASSERT_NE(file, nullptr);
  std::string display(file->fileName);
  display.erase(display.rfind('.'));
  static const std::set<std::string> posted = {"GLTRANS", "APINV", "ARINV", "ARRCPT", "PRTRANS", "PRUNTRAN", "POSTLOG"};
  const bool changed = entry.request == 2 && !posted.contains(std::string(file->label));
  const std::string title = (changed ? "Changing a " : "Viewing a ") + display + " Record";
  ASSERT_EQ(run.opened, std::vector<std::string>{title}) << run.transcript;
  ASSERT_GE(run.rows.size(), static_cast<std::size_t>(row));
  std::string key = clipped(run.rows[static_cast<std::size_t>(row - 1)].value("DQRecordID", ""));
  const kesm2::KeyPart& part = entry.record.parts[0];
  if (part.value == kesm2::KeyValue::NumberBeforeBlank) key.erase(std::min(key.find(' '), key.size()));
  const json* shown = controlValue(run.form, "?" + std::string(file->prefix) + ":" + part.field);
  ASSERT_NE(shown, nullptr) << run.form.dump();
  if (part.value == kesm2::KeyValue::Text) EXPECT_EQ(clipped(shown->get<std::string>()), key);
  else EXPECT_EQ(shownNumber(shown->get<std::string>()), shownNumber(key)) << key;
}

TEST_F(HostTest, EverySampleViewBuildsItsRowsAndOpensARowsRecord) {
  const auto listed = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                           R"({"steps": [{"dump": "file", "name": "CRHeader.tps"}, {"press": "?CLOSE"}]})");
  ASSERT_EQ(listed.exitCode, 0) << listed.transcript();
  const json views = dumped(listed.out);
  ASSERT_GE(views.size(), 3u) << listed.out;
  // The row highlighted: the first, but where its record is not on file (the sample keeps no prior
  // deduction row of the first employee's first deduction, and that row rightly opens nothing).
  const std::map<std::string, int> rowOf = {{"Standard Deductions", 2}};
  std::set<std::string> types, opened;
  for (const json& view : views) {
    const std::string id = view["ReportID"].get<std::string>();
    const std::string type = clipped(view["ReportType"].get<std::string>());
    SCOPED_TRACE(type + " view " + id);
    const kesm2::ReportTypeDescriptor* descriptor = kesm2::reportTypeByName(type);
    ASSERT_NE(descriptor, nullptr);
    const kesm2::DrillDownEntry* entry = descriptor->drillDown;
    const int row = rowOf.contains(type) ? rowOf.at(type) : 1;
    const DrillRun run = drillInto("ADM", id, row, entry ? std::vector<std::string>{"?Cancel", "?Cancel"}
                                                         : std::vector<std::string>{"?Cancel"});
    EXPECT_GT(run.rows.size(), 0u) << run.transcript;
    EXPECT_TRUE(run.messages.empty()) << run.messages.front();
    types.insert(type);
    if (entry == nullptr) {
      EXPECT_TRUE(run.opened.empty()) << run.opened.front();
      continue;
    }
    expectRecordOpened(*entry, run, row);
    if (!HasFatalFailure()) opened.insert(type);
  }
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors()) {
    if (type.rows == kesm2::RowSourceKind::Nothing) continue;
    EXPECT_TRUE(types.contains(std::string(type.name))) << type.name << " has no sample view";
    if (type.drillDown != nullptr) EXPECT_TRUE(opened.contains(std::string(type.name))) << type.name << " opened nothing";
  }
  EXPECT_GE(opened.size(), 52u);
}

}  // namespace
}  // namespace hosttest
