// The host program adds a view on the sample company from the JSON script beside this test: columns, a
// calculated column, a running total, a filter element and a sort level, chosen through the view library
// window; the dumps of the three view files at the end of the script show what was stored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

std::string runCommand(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  status = pclose(p);
  return out;
}

// The rows of the dump of one file in the transcript.
json dumpOf(const std::string& transcript, const std::string& file) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.value("name", "") == file && j.contains("content")) return j["content"];
  }
  return json::array();
}

TEST(HostScript, AddsAViewWithAFilterElementAFormulaARunningTotalAndASortLevel) {
  const char* build = std::getenv("KESM2_BUILD");
  const char* source = std::getenv("KESM2_SOURCE");
  if (!build || !source) GTEST_SKIP() << "KESM2_BUILD and KESM2_SOURCE are set by ctest";
  const std::string host = std::string(build) + "/host/kesm2";
  if (!std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built: " << host;
  char pattern[] = "/tmp/kesm2-definition-host-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string script = std::string(source) + "/tests/colvane/definition/add_view.json";
  int status = 0;
  std::string out = runCommand("cd '" + dir + "' && '" + host + "' company create co --sample 2>&1", status);
  ASSERT_EQ(status, 0) << out;
  out = runCommand("cd '" + dir + "' && '" + host + "' run BROWSECOLVANE@F --data co --script '" + script + "' 2>&1", status);
  std::filesystem::remove_all(dir);
  ASSERT_NE(out.find("{\"end\":\"success\"}"), std::string::npos) << out;

  unsigned long id = 0;
  for (const json& h : dumpOf(out, "CRHeader.tps"))
    if (h["ReportTitle"] == "Contracts by Size") {
      id = std::stoul(h["ReportID"].get<std::string>());
      EXPECT_EQ(h["Filter"], "{Contract Amount} > 10000");
      EXPECT_EQ(h["FilterType"], "1");
      EXPECT_EQ(h["UserID"], "ADM");
    }
  ASSERT_NE(id, 0u) << out;
  std::map<std::string, json> columns;
  for (const json& d : dumpOf(out, "CRDetail.tps"))
    if (std::stoul(d["ReportID"].get<std::string>()) == id) columns[d["ColumnName"]] = d;
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns["Contract Amount"]["SortID"], "-1");
  EXPECT_EQ(columns["Contract Amount"]["DataQPointer"], "21");
  EXPECT_EQ(columns["Job Number"]["DataQPointer"], "1");
  EXPECT_EQ(columns["With Overhead"]["FieldName"], "Calculated Field");
  EXPECT_EQ(columns["With Overhead"]["Formula"], "{Contract Amount} * 1.1");
  EXPECT_EQ(columns["Cumulative"]["FieldName"], "Running Total");
  EXPECT_EQ(columns["Cumulative"]["RunningField"], "With Overhead");
  int elements = 0;
  for (const json& l : dumpOf(out, "CRLimits.tps"))
    if (std::stoul(l["ReportID"].get<std::string>()) == id) {
      ++elements;
      EXPECT_EQ(l["FieldName"], "Contract Amount");
      EXPECT_EQ(l["Operator"], "is greater than");
      EXPECT_EQ(l["Real1"], "10000");
      EXPECT_EQ(l["Prefix"], "");
      EXPECT_EQ(l["Display"], "10,000.00");
    }
  EXPECT_EQ(elements, 1);
}

}  // namespace
