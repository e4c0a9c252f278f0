// The company record and a user's row, read one way: found, missing and failed, and what each leaves in
// the record buffers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/kesdata/company.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/user_record.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kesdata;

class RecordReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    createCompany(dir, {.sample = true});
    openCompany(dir);
  }
  void TearDown() override { closeCompany(); }
  // Takes a table away under the open company, as a damaged data set would have it.
  void dropTable(const std::string& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/company.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = '" + file + "'";
    std::string table;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0];
          return 0;
        },
        &table, nullptr);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(sqlite3_exec(db, ("ALTER TABLE \"" + table + "\" RENAME TO gone_" + file).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  support::TempDir temp{"records"};
  const std::string dir = temp.path();
};

TEST_F(RecordReaders, AUsersRowIsHandedBackAndTheBufferKeepsWhatItHeld) {
  rt::CLEAR(USERFILE_DECL);
  USR.UserID = "XYZ";  // what another window left in the buffer
  const UserRecord adm = userRecord("ADM");
  ASSERT_TRUE(adm.found());
  EXPECT_EQ(adm.row.UserID.clipped(), "ADM");
  EXPECT_FALSE(adm.fullName().empty());
  EXPECT_NE(adm.fullName().back(), ' ');
  EXPECT_EQ(USR.UserID.clipped(), "XYZ");
  // The sample's administrator holds both payroll rights; the viewer neither.
  EXPECT_NE(userRight(adm.row, 287), 0);
  EXPECT_EQ(userRight(userRecord("VEW").row, 287), 0);
  EXPECT_EQ(userRight(adm.row, 100000), 0);

  const UserRecord nobody = userRecord("NOB");
  EXPECT_FALSE(nobody.found());
  EXPECT_FALSE(nobody.failed());
  EXPECT_EQ(nobody.fullName(), "");
  EXPECT_EQ(userRight(nobody.row, 287), 0);
  EXPECT_EQ(rt::ErrorCode(), 0);
}

TEST_F(RecordReaders, TheCompanyRecordIsFoundOrItsFileErrorIsGivenInTheFilesWords) {
  const CompanyRecord found = readCompanyRecord();
  ASSERT_TRUE(found.found());
  EXPECT_FALSE(SYS.CompanyName.clipped().empty());

  dropTable("systems");
  const CompanyRecord broken = readCompanyRecord();
  EXPECT_TRUE(broken.failed());
  EXPECT_NE(broken.message.find("Systems"), std::string::npos) << broken.message;
  EXPECT_EQ(SYS.CompanyName.clipped(), "");
  EXPECT_EQ(rt::ErrorCode(), 0);

  dropTable("userfile");
  const UserRecord user = userRecord("ADM");
  EXPECT_TRUE(user.failed());
  EXPECT_NE(user.message.find("UserFile"), std::string::npos) << user.message;
}

// A write that copies the buffer's values into other records begins only from a buffer that a company
// record was read into: one never read (as the host hands a thread over) holds no company's values. The
// record's own write, and any write from a buffer read, begins.
TEST_F(RecordReaders, ValuesOfABufferNeverReadAreNotCopiedIntoOtherRecords) {
  struct Case {
    const char* name;
    bool read;
    CompanyWriteOf what;
    CompanyWrite::Result result;
  };
  const Case cases[] = {
      {"never read, other records", false, CompanyWriteOf::OtherRecords, CompanyWrite::Result::NotRead},
      {"never read, the record", false, CompanyWriteOf::Record, CompanyWrite::Result::Begun},
      {"read, other records", true, CompanyWriteOf::OtherRecords, CompanyWrite::Result::Begun},
      {"read, the record", true, CompanyWriteOf::Record, CompanyWrite::Result::Begun},
  };
  rt::OpenFiles files{&SYSTEMS_DECL};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::CLEAR(SYSTEMS_DECL);
    restoreCompanyRecordBase({});
    if (c.read) ASSERT_TRUE(readCompanyRecord().found());
    static constexpr std::string_view kTakes[] = {"CompanyName"};
    const CompanyWrite write = beginCompanyWrite({&SYSTEMS_DECL}, c.what, kTakes);
    EXPECT_EQ(write.result, c.result) << write.message;
    EXPECT_EQ(rt::inTransaction(), write.begun());
    if (write.begun()) rt::ROLLBACK();
    else EXPECT_EQ(write.message, kCompanyRecordNotReadText);
  }
}

}  // namespace
