// The host prints a stored view of the sample company from its result window under a JSON script and
// exports it from the preview: "kesm2 run VIEWREPORT@F --data DIR --script S.json". Needs the host built
// beside the tests (a full build); skipped when it is not there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

using support::runProgram;

TEST(HostPrint, AStoredViewPrintsAndExportsFromThePreview) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("host-print");
  support::ProgramRun r = runProgram({host, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  support::writeFile(dir / "print.json", R"({"user": "ADM", "globals": {"GLOBALREPORTLIMIT": 1},
    "steps": [{"timers": "idle"}, {"press": "?PRINT"}, {"timers": "idle"},
              {"expect_window": "Report Preview"}, {"press": "?EXPORT"}, {"press": "?CLOSE"},
              {"press": "?CANCEL"}]})");
  r = runProgram({host, "run", "VIEWREPORT@F", "--data", dir / "co", "--script", dir / "print.json"});
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  EXPECT_NE(r.out.find(R"("end":"success")"), std::string::npos) << r.transcript();
  std::ifstream in(dir / "co/Export.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string lines = text.str();
  EXPECT_NE(lines.find("Active Jobs\r\n\r\nJob Number\tJob Name\tContract Amount\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\r\nReport Type: Job Listing\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Printed Using Marrowell Colvane Report Generator\r\n"), std::string::npos) << lines;
}

}  // namespace
