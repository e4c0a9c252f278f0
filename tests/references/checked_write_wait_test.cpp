// A write that keeps the references between files waits for another station's write lock as every other
// write does: a local tax item renamed (what names it is checked), one deleted alone, a state deleted with
// the rows it owns and a postal code added to its tax code, each while another station holds the data set
// longer than five seconds, are saved once the other station lets go.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/kesdata/company.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/store/write_wait.h"
#include "tests/support/company.h"
#include "tests/support/sql.h"

namespace {

class CheckedWriteWait : public support::CompanyTest {
 protected:
  CheckedWriteWait() : support::CompanyTest("checked-write-wait") {}
};

// Reads the record the SQL names into its file's buffer, through its manager.
void readRecord(const rt::FileDecl& file, const rt::Key& key, const std::function<void()>& fill) {
  ASSERT_EQ(abc::access(file).Open(), abc::LevelBenign);
  rt::CLEAR(file);
  fill();
  ASSERT_EQ(abc::access(file).TryFetch(key), abc::LevelBenign) << rt::Error();
}

TEST_F(CheckedWriteWait, AWriteThatKeepsTheReferencesWaitsAsEveryWriteDoes) {
  support::sqlValue("INSERT INTO PRSTATE (RecordID, StateID, StateName) VALUES (1, 'CA', 'California'), (2, 'OR', 'Oregon')");
  support::sqlValue("INSERT INTO ARTITEM (RecordID, LocalID, Description, Rate) VALUES (1, 'L1', 'One', 1), (2, 'L2', 'Two', 2), "
                    "(3, 'L3', 'Three', 3)");
  support::sqlValue("INSERT INTO ARTCODE (RecordID, TaxCode, StateID, Local1) VALUES (1, 'T1', 'CA', 'L1')");
  ASSERT_EQ(rt::writeWait(), std::chrono::milliseconds(rt::kDefaultWriteWaitMs));

  struct Write {
    const char* name;
    std::function<int()> write;
  };
  const std::vector<Write> writes = {
      {"a local tax item renamed", [] {
         readRecord(kesdata::ARTITEM_DECL, kesdata::ARTI_Key::KeyLocalID, [] { kesdata::ARTI.LocalID = "L2"; });
         kesdata::ARTI.LocalID = "L9";
         return abc::access(kesdata::ARTITEM_DECL).TryUpdate();
       }},
      {"a local tax item deleted alone", [] {
         readRecord(kesdata::ARTITEM_DECL, kesdata::ARTI_Key::KeyLocalID, [] { kesdata::ARTI.LocalID = "L3"; });
         return abc::access(kesdata::ARTITEM_DECL).TryDelete();
       }},
      {"a state deleted with its rows", [] {
         readRecord(kesdata::PRSTATE_DECL, kesdata::PRS_Key::KeyStateID, [] { kesdata::PRS.StateID = "OR"; });
         return abc::relate(kesdata::PRSTATE_DECL).TryDelete();
       }},
      {"a postal code added to its tax code", [] {
         EXPECT_EQ(abc::access(kesdata::ARZIPTAX_DECL).Open(), abc::LevelBenign);
         rt::CLEAR(kesdata::ARZIPTAX_DECL);
         kesdata::ARZ.ZipCode = "90001";
         kesdata::ARZ.TaxCode = "T1";
         return abc::access(kesdata::ARZIPTAX_DECL).TryInsert();
       }},
  };

  // Another station holds the data set's write lock for six seconds, longer than a transaction's five.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/" + kesdata::kCompanyDatabase).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread letGo([other] {
    std::this_thread::sleep_for(std::chrono::seconds(6));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  std::vector<int> levels(writes.size(), -1);
  std::vector<std::string> errors(writes.size());
  std::vector<std::thread> stations;
  for (std::size_t i = 0; i < writes.size(); ++i)
    stations.emplace_back([&, i] {
      levels[i] = writes[i].write();
      errors[i] = rt::Error();
      abc::access(kesdata::ARTITEM_DECL).Close();
    });
  for (std::thread& t : stations) t.join();
  letGo.join();
  sqlite3_close(other);
  for (std::size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(levels[i], abc::LevelBenign) << writes[i].name << ": " << errors[i];
  EXPECT_EQ(support::sqlValue("SELECT group_concat(LocalID) FROM (SELECT LocalID FROM ARTITEM ORDER BY LocalID)"), "L1,L9");
  EXPECT_EQ(support::sqlValue("SELECT group_concat(StateID) FROM PRSTATE"), "CA");
  EXPECT_EQ(support::sqlValue("SELECT TaxCode FROM ARZIPTAX WHERE ZipCode = '90001'"), "T1");
}

}  // namespace
