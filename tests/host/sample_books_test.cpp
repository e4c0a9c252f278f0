// What a user meets first in the sample company is accepted and named: its receivables account is taken as
// the trade receivable, and every field the report writer's catalogues and the payroll settings offer has a
// name, from the company's captions, job roles, cost types and time-off accruals, which the host hands the
// library when it opens the company.
#include <gtest/gtest.h>

#include <string>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/catalogue/catalogue_loader.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "platform/kesdata/company.h"
#include "tests/host/host_fixture.h"
#include "tests/support/files.h"

namespace hosttest {
namespace {

// The catalogue as the view library offers it on the sample: no field without a name, none whose name is
// a caption left blank in front of a fixed text (" Hours", "Total  Budget").
TEST_F(HostTest, EveryCatalogueOfTheSampleNamesEveryField) {
  auto data = kesm2::catalogueEnvironment().openCompany(company());
  for (const kesm2::ReportTypeDescriptor& type : kesm2::reportTypeDescriptors()) {
    const std::string name(type.name);
    const kesm2::CatalogueInputs inputs =
        kesm2::loadCatalogueInputs(*data, name, [&](const std::string& text) { ADD_FAILURE() << name << ": " << text; });
    kesm2::AvailableQueueType queue;
    kesm2::BuildAvailableQueue(name, inputs, queue);
    for (const kesm2::AvailableQueueRecord& row : queue.rows()) {
      const std::string label(row.AVFieldName.clipped());
      EXPECT_FALSE(label.empty() || label.front() == ' ' || label.find("  ") != std::string::npos)
          << name << " offers the field \"" << label << "\" (bind label \"" << row.AVUserDef.clipped() << "\")";
    }
  }
  data.reset();
  kesdata::closeCompany();
}

// A run starts with the company's names in the globals, and the payroll settings name their check boxes
// after the company's accruals.
TEST_F(HostTest, ARunHasTheCompanyNamesOfRolesCostTypesAndAccruals) {
  const auto r = host({"run", "UPDATEPRPOSTINGS@F", "--data", "CO"},
                      R"({"user": "ADM", "steps": [{"dump": "globals"}, {"press": "?Cancel"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  for (const char* expected : {R"("GLO:PROJECTMANAGERTITLE":"Project Manager")", R"("GLO:SUPERINTENDENTTITLE":"Superintendent")",
                               R"("UDCOSTTYPEL":"Labor")", R"("UDCOSTTYPE":"Burden")",
                               R"("control":"?SYS:PRVACATIONONSTUB","kind":"check","text":"Remaining Vacation Hours")",
                               R"("control":"?SYS:PRSICKPAYONSTUB","kind":"check","text":"Remaining Sick Hours")"})
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << " in\n" << r.out;
}

// The sample's receivables account is a receivable: the receivables options take it as the trade
// receivable without the "not designated as a Receivable account" refusal.
TEST(SampleBooks, TheReceivablesAccountIsTakenAsTheTradeReceivable) {
  SUPPORT_REQUIRE_HOST(program);
  const support::TempDir dir("sample-ar");
  support::ProgramRun r = support::runProgram({program, "company", "create", dir / "co", "--sample"});
  ASSERT_EQ(r.exitCode, 0) << r.transcript();
  support::writeFile(dir / "ar.json", R"({"user": "ADM", "steps": [
    {"set": "?SYS:AccountsReceivableTrade", "value": "12000000"}, {"press": "?OK"},
    {"dump": "file", "name": "Systems.tps"}]})");
  r = support::runProgram({program, "run", "SETUPOPTIONSAR@F", "--data", dir / "co", "--script", dir / "ar.json"},
                          {.environment = {"INIPATH=" + dir.path()}});
  EXPECT_EQ(r.exitCode, 0) << r.transcript();
  EXPECT_EQ(r.out.find("not designated"), std::string::npos) << r.transcript();
  EXPECT_NE(r.out.find(R"("AccountsReceivableTrade":"12000000")"), std::string::npos) << r.transcript();
}

// The sample's job-cost books hold together, in the small sample and at a scale: every job-cost ledger
// line (a job's cost, not its income "0000000000") names a cost line its job has, by the combined key and
// by its fields; and every cost line's entry mask is its code, type and group ("01000LA"), as the
// job-number lengthening builds it.
TEST_F(HostTest, EveryJobCostLineOfTheSampleHasItsCostLineAndEveryMaskItsParts) {
  const std::string scaled = folder() + "/scaled";
  const auto made = host({"company", "create", scaled, "--sample", "--scale", "2000"});
  ASSERT_EQ(made.exitCode, 0) << made.transcript();
  const char* const kCounts =
      "SELECT count(*), count(c.RecordID) FROM GLTRANS g LEFT JOIN JCCOST c ON c.RecordID = g.SubsidiaryCode AND "
      "c.JobID = g.JobID AND c.CostCode = g.CostCode AND c.CostType = g.CostType AND c.GroupCode = g.GroupCode "
      "WHERE g.SubsidiaryID = 'J' AND g.CostCode <> '0000000000'";
  const char* const kMasks =
      "SELECT count(*), count(CASE WHEN EntryMask = rtrim(substr(rtrim(CostCode) || substr(CostType || ' ', 1, 1) || "
      "substr(GroupCode || '   ', 1, 3), 1, 14)) THEN 1 END) FROM JCCOST";
  for (const std::string& folder : {company(), scaled}) {
    SCOPED_TRACE(folder);
    const std::string data = folder + "/" + kesdata::kCompanyDatabase;
    const auto lines = companyRows(data, kCounts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(std::stoi(lines[0][0]), 20);
    EXPECT_EQ(lines[0][1], lines[0][0]) << "job-cost lines with their cost line, of all";
    const auto masks = companyRows(data, kMasks);
    EXPECT_GT(std::stoi(masks[0][0]), 30);
    EXPECT_EQ(masks[0][1], masks[0][0]) << "cost lines whose mask is their code, type and group, of all";
  }
  EXPECT_EQ(companyRows(company() + "/" + kesdata::kCompanyDatabase, "SELECT EntryMask FROM JCCOST WHERE JobID = 'J10001' AND CostType = 'L'"),
            (std::vector<std::vector<std::string>>{{"01000LA"}}));
}

}  // namespace
}  // namespace hosttest
