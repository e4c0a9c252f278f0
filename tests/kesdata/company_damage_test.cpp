// A company whose company.db was cut short (a copy that stopped, a full disk) is refused when opened, with
// the reason, and left as it is; the same file whole opens again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/kesdata/company.h"
#include "platform/kesdata/files/crdetail.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/fixture_writes.h"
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

// A company that lost a data file's table (CRDetail, whose rows are every view's columns) is damaged: it is
// refused at open, not given the table anew and empty; a table removed on purpose is made again.
TEST(CompanyDamage, ACompanyMissingATableItHadIsRefusedAtOpen) {
  support::TempDir temp("lost-table");
  const std::string dir = temp.path();
  const std::string db = temp / kCompanyDatabase;
  createCompany(dir, {.sample = true});
  closeCompany();
  auto sql = [&](const std::string& text) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << text;
    sqlite3_close(h);
  };
  sql("ALTER TABLE CRDETAIL RENAME TO CRDETAIL_ASIDE");
  try {
    openCompany(dir);
    ADD_FAILURE() << "a company without its CRDETAIL table was opened";
    closeCompany();
  } catch (const CompanyError& e) {
    EXPECT_EQ(std::string(e.what()), db + " is damaged: its data file CRDetail is missing");
  }
  sql("ALTER TABLE CRDETAIL_ASIDE RENAME TO CRDETAIL");
  ASSERT_NO_THROW(openCompany(dir));
  rt::OPEN(CRDETAIL_DECL);
  EXPECT_GT(rt::RECORDS(CRDETAIL_DECL), 0);
  rt::CLOSE(CRDETAIL_DECL);
  // The runtime's REMOVE (of a file in a reference: a keeper's) takes the table's mark with it: the next
  // open makes it again.
  support::REMOVE(CRDETAIL_DECL);
  ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  closeCompany();
  ASSERT_NO_THROW(openCompany(dir));
  rt::OPEN(CRDETAIL_DECL);
  EXPECT_EQ(rt::RECORDS(CRDETAIL_DECL), 0);
  rt::CLOSE(CRDETAIL_DECL);
  closeCompany();
}

// A data folder that cannot be written is said to be so, not "No such file or directory": SQLite's
// write-ahead log cannot be made beside the file. (Root writes through permissions: a read-only mount
// stands in for them there, when the test may mount.)
TEST(CompanyDamage, AReadOnlyDataFolderIsNamedAsSuch) {
  support::TempDir temp("read-only");
  const std::string dir = temp / "co";
  createCompany(dir, {});
  closeCompany();
  std::string folder = dir;
  bool mounted = false;
  if (::geteuid() == 0) {
    folder = temp / "ro";
    std::filesystem::create_directory(folder);
    mounted = std::system(("mount --bind '" + dir + "' '" + folder + "' 2>/dev/null && mount -o remount,bind,ro '" +
                           folder + "' 2>/dev/null").c_str()) == 0;
    if (!mounted) {
      std::system(("umount '" + folder + "' 2>/dev/null").c_str());
      GTEST_SKIP() << "no read-only folder can be made here";
    }
  } else {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  try {
    openCompany(folder);
    ADD_FAILURE() << "a company in a read-only folder was opened";
    closeCompany();
  } catch (const CompanyError& e) {
    const std::string why = e.what();
    EXPECT_NE(why.find("the data folder " + folder + " cannot be written: "), std::string::npos) << why;
    EXPECT_EQ(why.find("No such file or directory"), std::string::npos) << why;
  }
  if (mounted) std::system(("umount '" + folder + "'").c_str());
  else std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

}  // namespace
