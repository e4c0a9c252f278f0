// The job-cost structure utilities run by the host on the sample company under a script, as the job-cost
// options window calls them: the dictionary replacement (refused with No, then done) and the forced job
// income account, and the records they leave, read back from the company's data set.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/jccode.h"
#include "platform/kesdata/files/jccodelink.h"
#include "platform/kesdata/files/jcdlink.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/store/open_files.h"
#include "tests/setup/structure/account_fixture.h"
#include "tests/support/company.h"
#include "tests/support/host_runner.h"
#include "tests/support/temp_dir.h"

namespace structure_test {
namespace {

const std::vector<const rt::FileDecl*> kHostDictionaryFiles{&kesdata::JCCODE_DECL, &kesdata::JCCODELINK_DECL,
                                                            &kesdata::JCDLINK_DECL, &kesdata::SYSTEMS_DECL};

// The dictionary files of the company in `data`, read in this process once the host has ended.
Dump companyDictionary(const std::string& data) {
  kesdata::openCompany(data);
  Dump dump;
  {
    rt::OpenFiles open(kHostDictionaryFiles);
    dump = dumpFiles(kHostDictionaryFiles);
  }
  kesdata::closeCompany();
  return dump;
}

// A field's texts in a dump, row by row.
std::vector<std::string> dumpColumn(const Dump& dump, const rt::FileDecl& file, std::string_view field) {
  const int index = file.layout.indexOf(field);
  std::vector<std::string> values;
  for (const auto& row : dump.at(std::string(file.label))) values.push_back(std::string(rt::clipView(row.at(static_cast<std::size_t>(index)))));
  return values;
}

TEST(StructureHostRun, DictionaryReplacedOnTheSample) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("dictionary-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const Dump before = companyDictionary(data);
  auto script = [&](const std::string& name, const std::string& answer, const std::string& last) {
    const std::string path = temp.path() + "/" + name;
    std::ofstream(path) << R"json({"user": "ADM", "steps": [
      {"expect_window": "Change Cost Code Dictionary"},
      {"press": "?DICT:Radio3"},
      {"press": "?Proceed"},
      {"answer": {"text": "Are you sure you want to select a new dictionary?", "button": ")json" + answer + R"json("}},
      )json" + last + "]}";
    return support::runProgram({host, "run", "SELECTDICTIONARY@F", "--data", data, "--user", "ADM", "--script", path});
  };

  const support::ProgramRun no = script("no.json", "&No", R"json({"press": "?Cancel"})json");
  ASSERT_EQ(no.exitCode, 0) << no.transcript();
  EXPECT_EQ(no.out.find("A new cost code dictionary has been created."), std::string::npos) << no.out;
  EXPECT_EQ(firstDifference(before, companyDictionary(data)), "");

  const support::ProgramRun yes =
      script("yes.json", "&Yes", R"json({"answer": {"text": "A new cost code dictionary has been created.", "button": "&OK"}})json");
  ASSERT_EQ(yes.exitCode, 0) << yes.transcript();
  EXPECT_NE(yes.out.find("\"caption\":\"Process Complete\""), std::string::npos) << yes.out;
  const Dump after = companyDictionary(data);
  const std::vector<std::string> codes = dumpColumn(after, kesdata::JCCODE_DECL, "CostCode");
  ASSERT_EQ(codes.size(), 113u);
  for (const std::string& code : codes) EXPECT_EQ(code.size(), 3u) << code;
  EXPECT_EQ(dumpColumn(after, kesdata::JCCODELINK_DECL, "CostCode"), codes);
  EXPECT_EQ(dumpColumn(after, kesdata::SYSTEMS_DECL, "CostCodeDigits"), std::vector<std::string>{"3"});
  // The company's defaults in every cost code.
  EXPECT_EQ(dumpColumn(after, kesdata::JCCODE_DECL, "LaborControl"), std::vector<std::string>(113, "50000000"));
  for (const auto& [codeField, companyField] : {std::pair{"LaborControl", "LaborOpen"}, std::pair{"BurdenControl", "BurdenOpen"},
                                                std::pair{"LaborBurden", "LABORBURDENPERCENT"}}) {
    const std::string company = dumpColumn(after, kesdata::SYSTEMS_DECL, companyField).at(0);
    for (const std::string& value : dumpColumn(after, kesdata::JCCODE_DECL, codeField)) {
      // An account as text; a percent as its number ("25" in the cost code, "25.00" in the company record).
      const auto number = rt::Decimal::parse(value), companyNumber = rt::Decimal::parse(company);
      EXPECT_TRUE(number && companyNumber ? *number == *companyNumber : value == company) << codeField << " " << value << " / " << company;
    }
  }
}

// "Force Job Income Account" gives every job of the sample the company's job income account.
TEST(StructureHostRun, JobIncomeForcedOnTheSample) {
  SUPPORT_REQUIRE_HOST(host);
  support::TempDir temp("force-jc-host");
  const std::string data = temp.path() + "/co";
  ASSERT_EQ(support::runProgram({host, "company", "create", data, "--sample"}).exitCode, 0);
  const std::string script = temp.path() + "/s.json";
  std::ofstream(script) << R"json({"user": "ADM", "steps": [
    {"expect_window": "Force Default Accounts"},
    {"check": "?FORCEHEADER", "value": true},
    {"press": "?Proceed"},
    {"answer": {"text": "Are you sure you wish to proceed?", "button": "&Yes"}},
    {"answer": {"text": "Process Complete", "button": "&OK"}}]})json";
  auto incomes = [&] {
    kesdata::openCompany(data);
    std::vector<std::string> accounts;
    {
      rt::OpenFiles open({&kesdata::JCHEADER_DECL});
      accounts = support::fileRows(kesdata::JCHEADER_DECL, [] { return std::string(kesdata::JCH.IncomeControl.clipped()); });
    }
    kesdata::closeCompany();
    return accounts;
  };
  const std::vector<std::string> before = incomes();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before, std::vector<std::string>(before.size(), ""));
  const support::ProgramRun run = support::runProgram({host, "run", "FORCEJCDEFAULTS@F", "--data", data, "--user", "ADM", "--script", script});
  ASSERT_EQ(run.exitCode, 0) << run.transcript();
  EXPECT_EQ(incomes(), std::vector<std::string>(before.size(), "40000000"));
}

}  // namespace
}  // namespace structure_test
