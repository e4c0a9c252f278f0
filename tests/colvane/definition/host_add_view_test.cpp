// The host program adds a view on the sample company from the JSON script beside this test: columns, a
// calculated column, a running total, a filter element and a sort level, chosen through the view library
// window; the dumps of the three view files at the end of the script show what was stored.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

// The rows of the dump of one file in the transcript.
json dumpOf(const std::string& transcript, const std::string& file) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.value("name", "") == file && j.contains("content")) return j["content"];
  }
  return json::array();
}

unsigned long idOf(const json& row) { return std::stoul(row["ReportID"].get<std::string>()); }

TEST(HostScript, AddsAViewWithAFilterElementAFormulaARunningTotalAndASortLevel) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("definition-host");
  const std::string script = support::sourceFile("tests/colvane/definition/add_view.json");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram({host, "run", "BROWSECOLVANE@F", "--data", "co", "--script", script}, {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();

  unsigned long id = 0;
  for (const json& h : dumpOf(r.out, "CRHeader.tps"))
    if (h["ReportTitle"] == "Contracts by Size") {
      id = idOf(h);
      EXPECT_EQ(h["Filter"], "{Contract Amount} > 10000");
      EXPECT_EQ(h["FilterType"], "1");
      EXPECT_EQ(h["UserID"], "ADM");
    }
  ASSERT_NE(id, 0u) << r.out;
  std::map<std::string, json> columns;
  for (const json& d : dumpOf(r.out, "CRDetail.tps"))
    if (idOf(d) == id) columns[d["ColumnName"]] = d;
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns["Contract Amount"]["SortID"], "-1");
  EXPECT_EQ(columns["Contract Amount"]["DataQPointer"], "21");
  EXPECT_EQ(columns["Job Number"]["DataQPointer"], "1");
  EXPECT_EQ(columns["With Overhead"]["FieldName"], "Calculated Field");
  EXPECT_EQ(columns["With Overhead"]["Formula"], "{Contract Amount} * 1.1");
  EXPECT_EQ(columns["Cumulative"]["FieldName"], "Running Total");
  EXPECT_EQ(columns["Cumulative"]["RunningField"], "With Overhead");
  int elements = 0;
  for (const json& l : dumpOf(r.out, "CRLimits.tps"))
    if (idOf(l) == id) {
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
