// Every stored view of the sample company builds its rows when the host program runs it as the main job
// does (VIEWREPORT@F with the view in GLOBALREPORTLIMIT), without a question; together the views cover
// every report type whose rows are built.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kesm2/colvane/catalogue/report_type.h"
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

TEST_F(HostTest, EverySampleViewBuildsItsRows) {
  const auto listed = host({"run", "BROWSECOLVANE@F", "--data", "CO", "--user", "ADM"},
                           R"({"steps": [{"dump": "file", "name": "CRHeader.tps"}, {"press": "?CLOSE"}]})");
  ASSERT_EQ(listed.exitCode, 0) << listed.transcript();
  const json views = dumped(listed.out);
  ASSERT_GE(views.size(), 3u) << listed.out;
  std::set<std::string> types;
  for (const json& view : views) {
    const std::string id = view["ReportID"].get<std::string>();
    std::string type = view["ReportType"].get<std::string>();
    type.erase(type.find_last_not_of(' ') + 1);
    SCOPED_TRACE(type + " view " + id);
    const auto r = host({"run", "VIEWREPORT@F", "--data", "CO"}, R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": )" + id +
                                                                   R"(}, "steps": [{"timers": "idle"}, {"dump": "queue", "name": "DataQueue"},
                                                                   {"press": "?Cancel"}]})");
    ASSERT_EQ(r.exitCode, 0) << r.transcript();
    EXPECT_GT(dumped(r.out).size(), 0u) << r.out;
    types.insert(type);
  }
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors()) {
    if (type.rows != kesm2::RowSourceKind::NotBuilt && type.rows != kesm2::RowSourceKind::Nothing) {
      EXPECT_TRUE(types.contains(std::string(type.name))) << type.name << " has no sample view";
    }
  }
}

}  // namespace
}  // namespace hosttest
