// A company whose company.db was cut short (a copy that stopped, a full disk) is refused when opened, with
// the reason, and left as it is; the same file whole opens again.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/kesdata/company.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kesdata;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CompanyDamage, ATruncatedCompanyIsRefusedAtOpenAndLeftAsItIs) {
  support::TempDir temp("damage");
  const std::string dir = temp.path();
  const std::string db = temp / kCompanyDatabase;
  createCompany(dir, {.sample = true, .scale = 2000});
  closeCompany();
  const std::string whole = contents(db);
  const std::string truncated = whole.substr(0, whole.size() - 1);
  std::ofstream(db, std::ios::binary | std::ios::trunc) << truncated;
  try {
    openCompany(dir);
    ADD_FAILURE() << "a truncated company was opened";
  } catch (const CompanyError& e) {
    EXPECT_EQ(std::string(e.what()), db + " is damaged: it holds " + std::to_string(truncated.size()) + " bytes where its header counts " +
                                         std::to_string(whole.size() / 4096) + " pages of 4096 bytes (" + std::to_string(whole.size()) +
                                         " bytes)");
  }
  EXPECT_EQ(contents(db), truncated);
  EXPECT_EQ(std::filesystem::directory_iterator(dir)->path().filename(), kCompanyDatabase);  // nothing beside it
  std::ofstream(db, std::ios::binary | std::ios::trunc) << whole;
  EXPECT_NO_THROW(openCompany(dir));
  closeCompany();
}

}  // namespace
