// The host program runs the view library on the sample company from the JSON script beside this test:
// open the tree, choose a report type, duplicate a view, export the copy and import it under a new title.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HostScript, DuplicatesExportsAndImportsAViewOfTheSampleCompany) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("colvane-host");
  const std::string script = support::sourceFile("tests/colvane/browse/duplicate_export_import.json");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram({host, "run", "BROWSECOLVANE@F", "--data", "co", "--script", script}, {.cwd = dir.path()});
  // The run's own verdict is the transcript's last line (the exit status also covers the process's end).
  EXPECT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("Copy of Active Jobs"), std::string::npos);
  EXPECT_NE(r.out.find("Imported Jobs"), std::string::npos);
  std::ifstream clx(dir / "copy.clx");
  std::string first;
  std::getline(clx, first);
  EXPECT_EQ(first.rfind("CRH\tJob Listing\tCopy of Active Jobs\t", 0), 0u) << first;
}

}  // namespace
