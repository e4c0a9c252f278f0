// The keyboard navigator in the window procedures that use it, each opened through its export (or the
// window that opens it) as a user runs it: Enter and Down in an entry move to the next control, Up to the
// previous (a radio button takes only Enter, a button only the arrows); and in windows that do not use it,
// Enter and the arrows keep the window runtime's meaning.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

using nlohmann::json;

struct NavigatedWindow {
  const char* procedure;
  const char* exportName;
  std::string before;  // steps that open the window from the export's own
  const char* control;
  std::vector<std::pair<const char*, const char*>> moves;  // key on the control -> the control focused
  std::string after = R"({"close": true})";  // back out to the end of the run
};

const std::string kFilterElement =
    R"({"expand": "?RELTREE", "row": 7}, {"select": "?RELTREE", "text": "Job Listing"}, {"press": "?CHANGE"},
       {"select": "?SHEET1", "text": "Filter Records"}, {"press": "?INSERT:2"},
       {"set": "?CRL:FieldName", "value": "Job Name"}, {"set": "?CRL:Operator", "value": "is equal to"}, )";

// An entry moves forward on Enter and Down and back on Up.
std::vector<std::pair<const char*, const char*>> entry(const char* next, const char* previous) {
  return {{"Enter", next}, {"Down", next}, {"Up", previous}};
}

const std::vector<NavigatedWindow>& navigatedWindows() {
  static const std::vector<NavigatedWindow> rows{
      {"UpdateCRLimits", "BROWSECOLVANE@F", kFilterElement, "?CRL:StringValue1", entry("?OK", "?LOC:Constant"),
       R"({"press": "?Cancel"}, {"close": true}, {"close": true}, {"close": true})"},
      {"ExportSettings", "EXPORTSETTINGS@F", "", "?EXPORTFILENAME", entry("?FILELOOKUP", "?HELP")},
      {"ChangeFieldAttributes", "CHANGEFIELDATTRIBUTES@F", "", "?UQColumnName", entry("?FieldType:Radio1", "?Help")},
      {"UpdateZipTaxImport", "BROWSETAXCODES@F", R"({"press": "?IMPORT"}, {"press": "?INSERT"}, )", "?JCL:NameFrom",
       entry("?LOOKUPFILE", "?JCL:JobFrom"), R"({"close": true}, {"close": true}, {"close": true})"},
      {"SelectLogoFile", "SETUPOPTIONSPO@F", R"({"press": "?PurchaseOrderLogo"}, )", "?SYS:UNIVERSALFORMLOGO",
       entry("?ImageSize", "?OK"), R"({"close": true}, {"close": true})"},
      {"UpdatePRPostings", "UPDATEPRPOSTINGS@F", "", "?SYS:REGULARHOURLIMIT",
       entry("?SYS:PRPostingDetail", "?SYS:BREAKOUTBURDEN")},
      {"UpdateDirectDepositSettings", "UPDATEDIRECTDEPOSITSETTINGS@F", "", "?SYS:PRDDCash", entry("?LookupPRDDCash", "?HELP")},
      {"SetupOptionsSO", "SETUPOPTIONSSO@F", "", "?SYS:ORNEXTORDER", entry("?SYS:ORPrintName", "?SYS:ORAUTOASSIGNQUOTE")},
      {"SetupOptionsPO", "SETUPOPTIONSPO@F", "", "?SYS:NEXTPONUMBER", entry("?SYS:DEFAULTPOTAXRATE", "?SYS:POWARNOVERBUDGET")},
      {"SetupOptionsMisc", "SETUPOPTIONSMISC@F", "", "?LOC:EMAILPORT", entry("?LOC:ENCRYPTIONMETHOD", "?LOC:EmailServer")},
      {"SetupOptionsJC", "SETUPOPTIONSJC@F", "", "?SYS:SuperintendentTitle",
       entry("?SYS:FIRSTLEVELSUBTOTALS", "?SYS:ProjectManagerTitle")},
      {"SetupOptionsIN", "SETUPOPTIONSIN@F", "", "?SYS:CostOfGoodsSold",
       entry("?LookupCostOfGoodsSold", "?LookupInventoryControl")},
      {"SetupOptionsGL", "SETUPOPTIONSGL@F", "", "?SYS:CurrentEarnings",
       entry("?LookupCurrentEarnings", "?LookupRetainedEarnings")},
      {"SetupOptionsEQ", "SETUPOPTIONSEQ@F", "", "?SYS:EquipmentInternalIncome",
       entry("?LookupEquipmentInternalIncome", "?LookupEquipmentExpense")},
      {"SetupOptionsCS", "SETUPOPTIONSCS@F", "", "?SYS:CashTransitAccount",
       entry("?LookupCashTransitAccount", "?LookupCashDrawerAccount")},
      {"SetupOptionsCC", "SETUPOPTIONSCC@F", "", "?Cancel", {{"Up", "?OK"}, {"Down", "?Help"}}},
      {"SetupOptionsAR", "SETUPOPTIONSAR@F", "", "?SYS:RetentionReceivable",
       entry("?LookupRetentionReceivable", "?LookupAccountsReceivableTrade")},
      {"SetupOptionsAP", "SETUPOPTIONSAP@F", "", "?SYS:APChecking", entry("?LookupAPChecking", "?LookupAccountsPayable")},
      {"UpdateTaxStates", "UPDATETAXSTATES@F", "", "?PRS:SalesTaxRate", entry("?OK", "?PRS:StateID")},
      {"UpdateARTCode", "UPDATEARTCODE@F", "", "?ART:Description", entry("?ZIPLIST", "?ART:TaxCode")},
      {"LienWaiverSetup", "LIENWAIVERSETUP@F", "", "?APL:PAYSTATUSPAID:1", {{"Enter", "?APL:PAYSTATUSPAID:2"}}},
      {"TailorCurrentPeriod", "TAILORCURRENTPERIOD@F", "", "?SYS:CurrentFiscalPeriod", entry("?LookupPeriod", "?Cancel")},
      {"SetupCompany", "SETUPCOMPANY@F", "", "?SYS:Address1", entry("?SYS:Address2", "?SYS:CompanyName")},
      {"ChangeGLExceptionsDetail", "CHANGEGLEXCEPTIONS@F", R"({"press": "?ADD"}, )", "?EQ:To", entry("?OK", "?EQ:From"),
       R"({"close": true}, {"close": true})"},
      {"SetupVAT", "SETUPVAT@F", "", "?SYS:VATAbbreviation", entry("?OK", "?SYS:VATDescription")},
      {"ForceJCDefaults", "FORCEJCDEFAULTS@F", "", "?FORCEBURDENPERCENT", entry("?FORCEUNITBURDEN", "?FORCEACCOUNTS")},
  };
  return rows;
}

void PrintTo(const NavigatedWindow& w, std::ostream* out) { *out << w.procedure << " through " << w.exportName; }

class NavigatorIsActive : public HostTest, public ::testing::WithParamInterface<NavigatedWindow> {};

TEST_P(NavigatorIsActive, EnterAndTheArrowsMoveTheFocus) {
  const NavigatedWindow& w = GetParam();
  std::string steps = w.before;
  for (const auto& [key, focus] : w.moves)
    steps += json{{"key", key}, {"control", w.control}}.dump() + R"(, {"dump": "window"}, )";
  const auto r = host({"run", w.exportName, "--data", "CO", "--user", "ADM"}, R"({"steps": [)" + steps + w.after + "]}");
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  std::vector<std::string> focused;
  for (const json& line : jsonLines(r.out))
    if (line.value("verb", "") == "dump") focused.push_back(line["window"]["focus"].get<std::string>());
  std::vector<std::string> expected;
  for (const auto& move : w.moves) expected.push_back(move.second);
  EXPECT_EQ(focused, expected);
}

INSTANTIATE_TEST_SUITE_P(Host, NavigatorIsActive, ::testing::ValuesIn(navigatedWindows()),
                         [](const auto& test) { return std::string(test.param.procedure); });

// The table holds every window procedure whose navigator is active, once each.
TEST(NavigatorWindows, TheTableCoversEveryProcedureThatUsesTheNavigator) {
  std::set<std::string> procedures;
  for (const NavigatedWindow& w : navigatedWindows()) {
    EXPECT_TRUE(kesm2::navigatorActive(w.procedure)) << w.procedure;
    procedures.insert(w.procedure);
  }
  EXPECT_EQ(procedures.size(), 26u);
  EXPECT_EQ(navigatedWindows().size(), 26u);
}

// In windows whose navigator is not active, Enter in an entry and an arrow on a button are not the
// window's keys: the run refuses the step, nothing moves.
TEST_F(HostTest, WindowsWithoutTheNavigatorKeepEnterAndTheArrowsToTheRuntime) {
  struct Case {
    const char* exportName;
    const char* key;
    const char* control;
  };
  const Case cases[] = {
      {"SETUPOPTIONS@F", "Down", "?GL"},
      {"SETUPREMINDERS@F", "Enter", "?LOC:APINVOICESTOPAYDAYS"},
      {"UPDATEJOURNAL@F", "Down", "?SYS:JournalNumber"},
      {"BROWSETAXCODES@F", "Up", "?CLOSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportName);
    const auto r = host({"run", c.exportName, "--data", "CO", "--user", "ADM"},
                        R"({"steps": [)" + json{{"key", c.key}, {"control", c.control}}.dump() + "]}");
    EXPECT_EQ(r.exitCode, 1) << r.transcript();
    EXPECT_NE(r.out.find(std::string("key ") + c.key + " is not registered on " + c.control), std::string::npos)
        << r.transcript();
  }
}

}  // namespace
}  // namespace hosttest
