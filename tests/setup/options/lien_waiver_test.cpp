// The lien-waiver formats: the payables options' button leaves one "Lien Waivers" row (the surplus
// deleted together or not at all) and opens the form on it, or to add it; the form's file fields follow
// the layouts; a delete request is refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kesm2/setup/options/lien_waiver_setup.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/aplimits.h"
#include "platform/runtime/window/window.h"
#include "tests/setup/options/setup_fixture.h"
#include "tests/support/scripted_run.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace setup_test;
using kesdata::APL;

struct LienRow {
  rt::ULong id;
  std::string report;
  int conditionalProgress;
  std::string conditionalProgressFile;
};

class LienWaiverTest : public SetupTest {
 protected:
  LienWaiverTest() : SetupTest("lien-waivers") {}
  void SetUp() override {
    SetupTest::SetUp();
    kesdata::GENERIC = 0;
    addSystems("Acme");
  }
  static void addRow(rt::ULong id, std::string_view report, int layout, std::string_view file = {}) {
    rt::OPEN(kesdata::APLIMITS_DECL);
    rt::CLEAR(kesdata::APLIMITS_DECL);
    APL.LimitID = id;
    APL.Report = report;
    APL.PAYSTATUSOPEN = static_cast<rt::Byte>(layout);
    APL.LienCPFilename = file;
    support::ADD(kesdata::APLIMITS_DECL);
    rt::CLOSE(kesdata::APLIMITS_DECL);
  }
  static std::vector<LienRow> rows() {
    std::vector<LienRow> out;
    rt::OPEN(kesdata::APLIMITS_DECL);
    rt::SET(kesdata::APLIMITS_DECL);
    for (rt::NEXT(kesdata::APLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::APLIMITS_DECL))
      out.push_back({APL.LimitID, APL.Report.clip(), APL.PAYSTATUSOPEN, APL.LienCPFilename.clip()});
    rt::CLOSE(kesdata::APLIMITS_DECL);
    return out;
  }
  static std::vector<rt::ULong> ids() {
    std::vector<rt::ULong> out;
    for (const LienRow& r : rows()) out.push_back(r.id);
    return out;
  }
  // Opens the payables options, presses "Lien Release Forms" and runs `form` in what it opens.
  static std::shared_ptr<rt::ScriptedOperator> fromPayables(const std::function<void(rt::ScriptedOperator&)>& form) {
    return support::runScripted([&](rt::ScriptedOperator& s) {
      s.select("?Sheet", 2).press("?LienReleaseForms");
      form(s);
      s.press("?Cancel");
    }, [] { kesm2::SetupOptionsAP(); });
  }
  static constexpr const char* kFiles[] = {"?APL:LienCPFilename", "?APL:LienCFFilename", "?APL:LienUPFilename",
                                           "?APL:LienUFFilename"};
  static constexpr const char* kLayouts[] = {"?APL:PAYSTATUSOPEN", "?APL:PAYSTATUSPAID", "?APL:PAYSTATUSREADY",
                                             "?APL:PAYSTATUSASOF"};
};

// Three rows: the first in file order stays and opens in change mode (its Quillmere kind shows its file);
// rows of other reports are left alone.
TEST_F(LienWaiverTest, SurplusRowsGoAndTheFirstOpens) {
  addRow(5, "Lien Waivers", 3, "/forms/cp.rpt");
  addRow(6, "Force AP Defaults", 1);
  addRow(7, "Lien Waivers", 2);
  addRow(8, "Lien Waivers", 1);
  fromPayables([](rt::ScriptedOperator& s) {
    s.expectWindow("Lien Waiver Form Selection")
        .expect("?APL:PAYSTATUSOPEN", {{"value", "3"}})
        .expect("?APL:LienCPFilename", {{"hidden", false}, {"value", "/forms/cp.rpt"}})
        .expect("?LookupLienCP", {{"hidden", false}})
        .expect("?APL:LienCFFilename", {{"hidden", true}})
        .press("?Cancel");
  });
  EXPECT_EQ(ids(), (std::vector<rt::ULong>{5, 6}));
}

// No row: insert mode primes every kind with "Format 1" and no files shown; a Quillmere kind without a
// file stores a blank name; the row is the user's, dated today.
TEST_F(LienWaiverTest, NoRowOpensToAddOne) {
  fromPayables([](rt::ScriptedOperator& s) {
    s.expectWindow("Lien Waiver Form Selection");
    for (const char* layout : kLayouts) s.expect(layout, {{"value", "1"}});
    for (const char* file : kFiles) s.expect(file, {{"hidden", true}});
    s.set("?APL:PAYSTATUSOPEN", "3").expect("?APL:LienCPFilename", {{"hidden", false}})
        .set("?APL:PAYSTATUSASOF", "2").press("?OK");
  });
  ASSERT_EQ(rows().size(), 1u);
  rt::OPEN(kesdata::APLIMITS_DECL);
  rt::SET(kesdata::APLIMITS_DECL);
  rt::NEXT(kesdata::APLIMITS_DECL);
  EXPECT_EQ(APL.Report.clip(), "Lien Waivers");
  EXPECT_EQ(APL.UserID.clip(), "ADM");
  EXPECT_NE(APL.Date, 0);
  EXPECT_EQ(APL.PAYSTATUSOPEN, 3);
  EXPECT_EQ(APL.PAYSTATUSPAID, 1);
  EXPECT_EQ(APL.PAYSTATUSREADY, 1);
  EXPECT_EQ(APL.PAYSTATUSASOF, 2);
  EXPECT_EQ(APL.LienCPFilename.clip(), "");
  rt::CLOSE(kesdata::APLIMITS_DECL);
}

// A kind put back from Quillmere to "Format 2" hides its file and keeps the path; F2 in a shown file
// field opens the titled file dialog, whose choice replaces the path (a cancelled one keeps it).
TEST_F(LienWaiverTest, FileFieldsFollowTheirLayouts) {
  addRow(1, "Lien Waivers", 3, "/forms/cp.rpt");
  auto ran = fromPayables([](rt::ScriptedOperator& s) {
    s.set("?APL:PAYSTATUSASOF", "3")
        .key("F2", "?APL:LienUFFilename").chooseFile("/forms/uf.rpt")
        .expect("?APL:LienUFFilename", {{"value", "/forms/uf.rpt"}})
        .press("?LookupLienCP").cancelFile()
        .set("?APL:PAYSTATUSOPEN", "2").expect("?APL:LienCPFilename", {{"hidden", true}}).press("?OK");
  });
  const auto files = ran->dialogs();
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(files[0].request.caption, "Select a Format");
  EXPECT_EQ(files[0].request.filter, "Quillmere Reports|*.rpt|All Files|*.*");
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].conditionalProgress, 2);
  EXPECT_EQ(stored[0].conditionalProgressFile, "/forms/cp.rpt");
  rt::OPEN(kesdata::APLIMITS_DECL);
  rt::SET(kesdata::APLIMITS_DECL);
  rt::NEXT(kesdata::APLIMITS_DECL);
  EXPECT_EQ(APL.PAYSTATUSASOF, 3);
  EXPECT_EQ(APL.LienUFFilename.clip(), "/forms/uf.rpt");
  rt::CLOSE(kesdata::APLIMITS_DECL);
}

// A surplus row that cannot be deleted: the reason is shown, no row is deleted and the form stays shut.
TEST_F(LienWaiverTest, FailedDeleteKeepsEveryRow) {
  addRow(1, "Lien Waivers", 1);
  addRow(2, "Lien Waivers", 2);
  addRow(3, "Lien Waivers", 3);
  rt::OPEN(kesdata::APLIMITS_DECL);
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "CREATE TEMP TRIGGER lien_delete_fails BEFORE DELETE ON main.APLIMITS WHEN OLD.LimitID = 3 "
                         "BEGIN SELECT RAISE(ABORT, 'injected delete failure'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  support::runScripted([](rt::ScriptedOperator& s) {
    s.select("?Sheet", 2).press("?LienReleaseForms").answer("Deleting APLimits", 1)
        .expectWindow("Accounts Payable Setup Options  (Acme)").press("?Cancel");
  }, [] { kesm2::SetupOptionsAP(); });
  sqlite3_exec(rt::threadConnection(), "DROP TRIGGER temp.lien_delete_fails", nullptr, nullptr, nullptr);
  rt::CLOSE(kesdata::APLIMITS_DECL);
  EXPECT_EQ(ids(), (std::vector<rt::ULong>{1, 2, 3}));
}

// A delete request is refused with the error object's message and no window; the row stays.
TEST_F(LienWaiverTest, DeleteRequestIsRefused) {
  addRow(1, "Lien Waivers", 2);
  abc::GLOBALREQUEST = abc::DeleteRecord;
  support::runScripted([](rt::ScriptedOperator& s) { s.answer("deletes are not allowed for this procedure", 1); },
                         [] { kesm2::LienWaiverSetup(); });
  EXPECT_EQ(abc::GLOBALRESPONSE, abc::RequestCancelled);
  EXPECT_EQ(abc::GLOBALREQUEST, 0);
  EXPECT_EQ(ids(), std::vector<rt::ULong>{1});
}

}  // namespace
