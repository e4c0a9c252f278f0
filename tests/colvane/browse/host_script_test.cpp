// The host program runs the view library on the sample company from the JSON script beside this test:
// open the tree, choose a report type, duplicate a view, export the copy and import it under a new title.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  status = pclose(p);
  return out;
}

TEST(HostScript, DuplicatesExportsAndImportsAViewOfTheSampleCompany) {
  const char* build = std::getenv("KESM2_BUILD");
  const char* source = std::getenv("KESM2_SOURCE");
  if (!build || !source) GTEST_SKIP() << "KESM2_BUILD and KESM2_SOURCE are set by ctest";
  const std::string host = std::string(build) + "/host/kesm2";
  if (!std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built: " << host;
  char pattern[] = "/tmp/kesm2-colvane-host-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string script = std::string(source) + "/tests/colvane/browse/duplicate_export_import.json";
  int status = 0;
  std::string out = run("cd '" + dir + "' && '" + host + "' company create co --sample 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  out = run("cd '" + dir + "' && '" + host + "' run BROWSECOLVANE@F --data co --script '" + script + "' 2>&1", status);
  // The run's own verdict is the transcript's last line (the exit status also covers the process's end).
  EXPECT_NE(out.find("{\"end\":\"success\"}"), std::string::npos) << out;
  EXPECT_NE(out.find("Copy of Active Jobs"), std::string::npos);
  EXPECT_NE(out.find("Imported Jobs"), std::string::npos);
  std::ifstream clx(dir + "/copy.clx");
  std::string first;
  std::getline(clx, first);
  EXPECT_EQ(first.rfind("CRH\tJob Listing\tCopy of Active Jobs\t", 0), 0u) << first;
  std::filesystem::remove_all(dir);
}

}  // namespace
