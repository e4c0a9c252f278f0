// The structure utilities called from the host without the option window that hands them their lengths:
// the job-number lengthening shows nothing and leaves every table of the sample as it was.
#include <sqlite3.h>

#include "platform/kesdata/company.h"
#include "tests/host/host_fixture.h"

namespace hosttest {
namespace {

// Every row of every table of the company's database, in table and row order.
std::string everyRow(const std::string& folder) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((folder + "/" + kesdata::kCompanyDatabase).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<std::string> tables;
  auto collect = [](void* out, int n, char** v, char**) {
    for (int i = 0; i < n; ++i) *static_cast<std::string*>(out) += std::string(v[i] ? v[i] : "\x01") + "\x1f";
    *static_cast<std::string*>(out) += "\n";
    return 0;
  };
  std::string names;
  sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", collect, &names, nullptr);
  std::string rows;
  for (std::size_t start = 0, end; (end = names.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string name = names.substr(start, end - start - 1);
    rows += "[" + name + "]\n";
    sqlite3_exec(db, ("SELECT * FROM \"" + name + "\" ORDER BY rowid").c_str(), collect, &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

TEST_F(HostTest, JobLengtheningWithoutTheHandOverReturnsAndChangesNothing) {
  const std::string before = everyRow(company());
  ASSERT_GT(before.size(), 1000u);
  const auto ran = host({"run", "CHANGEJOBNUMBER@F", "--data", "CO", "--user", "ADM"}, R"({"steps": []})");
  EXPECT_EQ(ran.exitCode, 0) << ran.transcript();
  EXPECT_EQ(ran.out.find("Change Job and Cost Code Digits"), std::string::npos) << "no window was shown";
  EXPECT_EQ(everyRow(company()), before);
}

}  // namespace
}  // namespace hosttest
