// The current fiscal period of the ledger.
#include <gtest/gtest.h>

#include "kesm2/setup/state/setup_state.h"
#include "platform/kesdata/files/glfiscal.h"
#include "platform/kesdata/files/glgroup.h"
#include "platform/kesdata/files/glstmt.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/setup/options/setup_fixture.h"

namespace {

using namespace setup_test;
using kesdata::SYS;

class LedgerSideWindowsTest : public SetupTest {
 protected:
  LedgerSideWindowsTest() : SetupTest("ledger-side") {}
  static void design(int id, int multiCompany, int firstValue) {
    support::addRecord(kesdata::GLSTMT_DECL, [&] {
      kesdata::GLS.StatementID = static_cast<rt::UShort>(id);
      kesdata::GLS.Description = "Design " + std::to_string(id);
      kesdata::GLS.MultiCompany = static_cast<rt::Byte>(multiCompany);
      for (std::size_t i = 0; i < kesdata::GLS.OverviewGroup.size(); ++i)
        kesdata::GLS.OverviewGroup[i] = static_cast<rt::UShort>(firstValue == 0 ? 0 : firstValue + static_cast<int>(i));
    });
  }
  static void item(int group, int statement, const char* description, const char* department = "") {
    support::addRecord(kesdata::GLGROUP_DECL, [&] {
      rt::AUTOINC(kesdata::GLGROUP_DECL);
      kesdata::GLG.GroupID = static_cast<rt::UShort>(group);
      kesdata::GLG.SortID = static_cast<rt::UShort>(group);
      kesdata::GLG.StatementID = static_cast<rt::UShort>(statement);
      kesdata::GLG.Description = description;
      kesdata::GLG.DepartmentID = department;
    });
  }
  static std::vector<std::string> overviewOf(int id) {
    std::vector<std::string> out;
    support::fileRows(kesdata::GLSTMT_DECL, [&] {
      if (kesdata::GLS.StatementID == id)
        for (rt::UShort g : kesdata::GLS.OverviewGroup) out.push_back(std::to_string(g));
      return std::string();
    });
    return out;
  }
};

// The period typed is looked up; one GLFISCAL lacks opens the browse, and a cancelled choice keeps the
// focus there; the lookup's choice and OK store the period and its label and set the globals at once; a
// period of 0 stores no label, not the one read before; an empty options file is refused with error 25.
TEST_F(LedgerSideWindowsTest, CurrentPeriod) {
  support::addRecord(kesdata::GLFISCAL_DECL, [] {
    kesdata::GLF.FiscalPeriod = 1;
    kesdata::GLF.FPLabel = "P1";
    kesdata::GLF.Description = "Period 1";
  });
  std::vector<int> browsed;
  rt::ExportInfo saved;
  if (const rt::ExportInfo* e = rt::findExport("BROWSEGLFISCAL@F")) saved = *e;
  rt::unregisterExport("BROWSEGLFISCAL@F");
  rt::registerExport("BROWSEGLFISCAL@F", [&] {
    browsed.push_back(kesdata::GLF.FiscalPeriod);
    abc::GLOBALREQUEST = 0;
    const bool choose = browsed.size() > 1;
    abc::GLOBALRESPONSE = choose ? abc::RequestCompleted : abc::RequestCancelled;
    if (choose) {
      kesdata::GLF.FiscalPeriod = 12;
      kesdata::GLF.FPLabel = "P12";
      kesdata::GLF.Description = "Period 12";
    }
  });
  run([](rt::ScriptedOperator& s) {
    s.answer("inserts are not allowed", 1);
  }, [] { kesm2::TailorCurrentPeriod(); });
  EXPECT_EQ(count(kesdata::SYSTEMS_DECL), 0);

  addSystems("Acme");
  kesdata::CURRENTFISCALPERIOD = 0;
  run([](rt::ScriptedOperator& s) {
    s.expectWindow("Set Fiscal Period")
        .set("?SYS:CurrentFiscalPeriod", "1")
        .expect("?GLF:Description", {{"value", "Period 1"}})
        .set("?SYS:CurrentFiscalPeriod", "9")
        .key("F2", "?SYS:CurrentFiscalPeriod")
        .expect("?GLF:Description", {{"value", "Period 12"}})
        .press("?OK");
  }, [] { kesm2::TailorCurrentPeriod(); });
  EXPECT_EQ(browsed, (std::vector<int>{9, 9}));
  auto sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CurrentFiscalPeriod.value(), rt::Decimal(12));
  EXPECT_EQ(sys.CurrentFPLabel.clip(), "P12");
  EXPECT_EQ(kesdata::CURRENTFISCALPERIOD, 12u);
  EXPECT_EQ(kesdata::CURRENTFPLABEL.clip(), "P12");

  run([](rt::ScriptedOperator& s) { s.set("?SYS:CurrentFiscalPeriod", "1").set("?SYS:CurrentFiscalPeriod", "0").press("?OK"); },
      [] { kesm2::TailorCurrentPeriod(); });
  sys = systemsRecords().at(0);
  EXPECT_EQ(sys.CurrentFiscalPeriod.value(), rt::Decimal(0));
  EXPECT_EQ(sys.CurrentFPLabel.clip(), "");
  rt::unregisterExport("BROWSEGLFISCAL@F");
  if (saved.procedure) rt::registerExport(saved.name, saved.procedure, saved.summary);
}

}  // namespace
