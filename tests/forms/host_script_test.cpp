// The host program runs the favourites window on a company with favourites of every kind, from the JSON
// script beside this test.
#include <filesystem>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/forms/favourites_fixture.h"
#include "tests/support/host_runner.h"

namespace {

using namespace formstest;
using nlohmann::json;

std::vector<json> lines(const std::string& out) {
  std::vector<json> result;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '{') result.push_back(json::parse(line, nullptr, false));
  return result;
}

TEST_F(Favourites, TheHostRunsTheFavouritesWindowFromAScript) {
  SUPPORT_REQUIRE_HOST(host);
  const std::string script = support::sourceFile("tests/forms/favourites_host.json");
  const support::ProgramRun r = support::runProgram({host, "run", "BROWSEMEMLIMIT@F", "--data", data, "--script", script},
                                                    {.cwd = dir});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  std::vector<json> standIns;
  std::string dumps;
  for (const json& l : lines(r.out)) {
    if (l.contains("stand_in")) standIns.push_back(l);
    if (l.value("verb", "") == "dump") dumps += l.dump();
  }
  ASSERT_EQ(standIns.size(), 3u) << r.transcript();
  EXPECT_EQ(standIns[0]["stand_in"], "BROWSEAPVENDORLISTLIMITS@F");
  EXPECT_EQ(standIns[0]["GLOBALREPORTLIMIT"], "70000");
  std::set<std::string> started{standIns[1]["stand_in"], standIns[2]["stand_in"]};
  EXPECT_EQ(started, (std::set<std::string>{"PRINTPRICEQUOTEQX@F", "PRINTCHANGEORDERSQX@F"}));
  EXPECT_EQ(standIns[1]["stack"], 25000);
  // Reconciled on opening: the renamed ledger row's title, the other user's orphan gone.
  EXPECT_NE(dumps.find("Cash accounts (renamed)"), std::string::npos);
  EXPECT_EQ(dumps.find("\"UserID\":\"BOB\",\"LimitFile\""), std::string::npos);
  // The limits copy: "Copy of " and 32 characters, flag 0, the settings bytes carried.
  EXPECT_NE(dumps.find("Copy of Vendors with a forty character l"), std::string::npos) << dumps;
  EXPECT_NE(r.out.find("Are you sure you want to delete the highlighted record?"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(forms / "Copy of Aging.rpt"));
  EXPECT_TRUE(std::filesystem::exists(forms / "Copy (2) of Aging.rpt"));
  // The view copy: five more column rows, no more filter elements.
  rt::OPEN(kesdata::CRDETAIL_DECL);
  EXPECT_EQ(rt::RECORDS(kesdata::CRDETAIL_DECL), 10);
  rt::CLOSE(kesdata::CRDETAIL_DECL);
  EXPECT_EQ(count(kesdata::CRLIMITS_DECL), 1);
}

}  // namespace
