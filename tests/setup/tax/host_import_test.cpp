// The host program runs the tax-code list from the JSON scripts beside this test: a ZIP-tax source is
// added for the California rate file, previewed (two lines rejected), imported, and imported again; and
// the same import with the data set refusing a ZIP row leaves the four tax files as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  status = pclose(p);
  return out;
}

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

class HostImport : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("KESM2_BUILD");
    const char* source = std::getenv("KESM2_SOURCE");
    if (!build || !source) GTEST_SKIP() << "KESM2_BUILD and KESM2_SOURCE are set by ctest";
    host = std::string(build) + "/host/kesm2";
    if (!std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built: " << host;
    src = source;
    char pattern[] = "/tmp/kesm2-ziptax-host-XXXXXX";
    dir = mkdtemp(pattern);
    std::filesystem::copy_file(src + "/tests/fixtures/ziptax/california.csv", dir + "/california.csv");
    int status = 0;
    std::string out = run("cd '" + dir + "' && '" + host + "' company create co 2>&1", status);
    ASSERT_EQ(status, 0) << out;
  }
  void TearDown() override {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::string runScript(const std::string& script) {
    int status = 0;
    return run("cd '" + dir + "' && '" + host + "' run BROWSETAXCODES@F --data co --script '" + src +
                   "/tests/setup/tax/" + script + "' 2>&1",
               status);
  }
  std::string host, src, dir;
};

TEST_F(HostImport, ImportsTheRateFileOnceAndKeepsThePreviewOnAFailure) {
  const std::string out = runScript("import_zip_codes.json");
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
  TearDown();
  SetUp();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/co/company.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON ARZIPTAX WHEN NEW.ZipCode='94102' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const std::string refused = runScript("import_zip_codes_refused.json");
  ASSERT_NE(refused.find("{\"end\":\"success\"}"), std::string::npos) << refused;
  auto r = dumps(refused);
  ASSERT_EQ(r.size(), 4u);
  for (const auto& [name, rows] : r) EXPECT_TRUE(rows.empty()) << name << ": " << rows.dump();
}

}  // namespace
