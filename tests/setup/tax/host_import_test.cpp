// The host program runs the tax-code list from the JSON scripts beside this test: a ZIP-tax source is
// added for the California rate file, previewed (two lines rejected), imported, and imported again; and
// the same import with the data set refusing a ZIP row leaves the four tax files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace {

using json = nlohmann::json;

// The file dumps of a transcript, in order: name and rows.
std::vector<std::pair<std::string, json>> dumps(const std::string& transcript) {
  std::vector<std::pair<std::string, json>> out;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.value("dump", "") == "file") out.emplace_back(j["name"].get<std::string>(), j["content"]);
  }
  return out;
}

// A folder with the California rate file and an empty company "co" made by the host, with its user.
struct HostFolder {
  explicit HostFolder(const std::string& program) : host(program) {
    std::filesystem::copy_file(support::sourceFile("tests/fixtures/ziptax/california.csv"), temp / "california.csv");
    auto made = support::runProgram({host, "company", "create", "co", "--user", "ADM"}, {.cwd = temp.path()});
    EXPECT_EQ(made.exitCode, 0) << made.transcript();
  }
  std::string runScript(const std::string& script) {
    return support::runProgram({host, "run", "BROWSETAXCODES@F", "--data", "co", "--script",
                                support::sourceFile("tests/setup/tax/" + script)},
                               {.cwd = temp.path()})
        .out;
  }
  std::string host;
  support::TempDir temp{"ziptax-host"};
};

TEST(HostImport, ImportsTheRateFileOnceAndKeepsThePreviewOnAFailure) {
  SUPPORT_REQUIRE_HOST(host);
  HostFolder folder(host);
  const std::string out = folder.runScript("import_zip_codes.json");
  ASSERT_NE(out.find("{\"end\":\"success\"}"), std::string::npos) << out;
  EXPECT_NE(out.find("[\"     4\",\"Zip Code 94107 has no Tax Rate\"]"), std::string::npos);
  EXPECT_NE(out.find("[\"     5\",\"Tax Code SF has no Zip Code\"]"), std::string::npos);
  auto d = dumps(out);
  ASSERT_EQ(d.size(), 8u);
  const json& codes = d[0].second;
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]["TaxCode"], "SF");
  EXPECT_EQ(codes[0]["Description"], "SF");
  EXPECT_EQ(codes[0]["TaxRate"], "7.75");
  EXPECT_EQ(codes[0]["StateID"], "CA");
  EXPECT_EQ(codes[0]["Local1"], "SF-1");
  EXPECT_EQ(codes[0]["Local2"], "");
  EXPECT_EQ(codes[0]["IncludeVAT"], "0");
  const json& items = d[1].second;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]["LocalID"], "SF-1");
  EXPECT_EQ(items[0]["Description"], "Local 1 for SF");
  EXPECT_EQ(items[0]["Rate"], "0.5");
  const json& states = d[2].second;
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["StateID"], "CA");
  EXPECT_EQ(states[0]["StateName"], "California");
  EXPECT_EQ(states[0]["SalesTaxRate"], "7.25");
  const json& zips = d[3].second;
  ASSERT_EQ(zips.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(zips[i]["ZipCode"], i == 0 ? "94103" : "94102");
    EXPECT_EQ(zips[i]["TaxCode"], "SF");
    EXPECT_EQ(zips[i]["StateID"], "CA");
  }
  // The same import again adds no row and changes none.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(d[i + 4].second, d[i].second) << d[i].first;

  // A data set that refuses one ZIP row: the message, the preview kept, and nothing of the posting kept.
  HostFolder refusing(host);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((refusing.temp / "co/company.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON ARZIPTAX WHEN NEW.ZipCode='94102' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string refused = refusing.runScript("import_zip_codes_refused.json");
  ASSERT_NE(refused.find("{\"end\":\"success\"}"), std::string::npos) << refused;
  auto r = dumps(refused);
  ASSERT_EQ(r.size(), 4u);
  for (const auto& [name, rows] : r) EXPECT_TRUE(rows.empty()) << name << ": " << rows.dump();
}

}  // namespace
