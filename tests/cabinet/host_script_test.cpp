// The host program runs the settings window on the sample company: with "FCSetup" a changed sort is
// written to the user's row at Close; a second run, without the hand-over, dumps the row. It runs the
// cabinet window on the small company of the window's tests from the script beside this test.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/ini/ini_file.h"
#include "tests/cabinet/fixture.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"
#include "tests/support/fixture_writes.h"

namespace {

TEST(HostScript, TheHandOverWritesTheChangedSortAndTheRowCanBeDumped) {
  SUPPORT_REQUIRE_HOST(host);
  const support::TempDir dir("cabinet-host");
  support::ProgramRun r = support::runProgram({host, "company", "create", "co", "--sample"}, {.cwd = dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  r = support::runProgram({host, "run", "FILECABINETSETTINGS@F", "--data", "co", "--script",
                           support::sourceFile("tests/cabinet/settings_fcsetup.json")},
                          {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  r = support::runProgram({host, "run", "FILECABINETSETTINGS@F", "--data", "co", "--script",
                           support::sourceFile("tests/cabinet/settings_dump.json")},
                          {.cwd = dir.path()});
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"Report\":\"File Cabinet Settings ADM\""), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"CabinetJobSort\":\"1\""), std::string::npos) << r.transcript();
  // Bytes 170-175, the include and show choices, lie in the ledger's JobTo field: the sample's workstation
  // default "111110" with the notes (175) checked.
  EXPECT_NE(r.out.find(R"("JobTo":"    \u0001\u0001\u0001\u0001\u0001\u0001")"), std::string::npos) << r.transcript();
}

using HostRun = cabinettest::Cabinet;

// The positions of the texts in the output, in order; npos for a text missing after the one before.
std::vector<std::size_t> inOrder(const std::string& out, const std::vector<std::string>& texts) {
  std::vector<std::size_t> at;
  std::size_t from = 0;
  for (const std::string& t : texts) {
    from = out.find(t, from);
    at.push_back(from);
    if (from == std::string::npos) break;
  }
  return at;
}

TEST_F(HostRun, TheCabinetListsSortsAndTagsTheDocumentsOfTheSmallCompanyAndWritesTheSettingsRowAtClose) {
  SUPPORT_REQUIRE_HOST(host);
  allRights();
  smallCompany();
  // Three dates, so that the sort by date shows.
  rt::OPEN(kesdata::IMAGES_DECL);
  kesdata::IMG.RecordID = 2;
  rt::GET(kesdata::IMG_Key::KeyRecordID);
  kesdata::IMG.FileDate = cabinettest::kToday + 1;
  support::PUT(kesdata::IMAGES_DECL);
  rt::CLOSE(kesdata::IMAGES_DECL);
  rt::OPEN(kesdata::NOTES_DECL);
  kesdata::NOTE.RecordID = 1;
  rt::GET(kesdata::NOTE_Key::KeyRecordID);
  kesdata::NOTE.Date = cabinettest::kToday - 1;
  support::PUT(kesdata::NOTES_DECL);
  rt::CLOSE(kesdata::NOTES_DECL);
  ASSERT_TRUE(rt::putIni("Marrowell Kestrin", "FileCabinetRestraints", "111111", dir + "/Kestrin.ini").ok());
  const support::ProgramOptions hostOptions{.cwd = dir, .environment = {"INIPATH=" + dir}};

  support::ProgramRun r = support::runProgram(
      {host, "run", "FILECABINET@F", "--data", data, "--script", support::sourceFile("tests/cabinet/cabinet_run.json")},
      hostOptions);
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  // The date header sorts ascending, then descending; the caption's header resets it.
  const auto at = inOrder(r.out, {"\"Date[+]\"", "\"Date[-]\"", "\"Caption[+]\",\"Date\""});
  EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0) << r.transcript();

  r = support::runProgram(
      {host, "run", "FILECABINET@F", "--data", data, "--script", support::sourceFile("tests/cabinet/cabinet_dump.json")},
      hostOptions);
  ASSERT_NE(r.out.find("{\"end\":\"success\"}"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find("\"Report\":\"File Cabinet Settings ADM\""), std::string::npos) << r.transcript();
}

}  // namespace
