// The files whose records a thread reads while a FilesRead is in force: every way of reading a record is
// noted, writing is not, another thread's reads are not, and an inner FilesRead takes the reads from the
// outer one while it lasts.
#include <thread>

#include "platform/runtime/store/fields_scan.h"
#include "platform/runtime/store/files_read.h"
#include "platform/runtime/store/scan.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

TEST_F(StoreTest, FilesReadNotesEveryReadOfARecordOnItsThreadOnly) {
  struct Case {
    const char* how;
    void (*read)();
  };
  const Case cases[] = {
      {"NEXT", [] { rt::SET(TITEM_DECL); rt::NEXT(TITEM_DECL); }},
      {"PREVIOUS", [] { rt::SET(TIT_Key::KeyId); rt::PREVIOUS(TITEM_DECL); }},
      {"GET by key", [] { TIT.Id = 1; rt::GET(TIT_Key::KeyId); }},
      {"a scan", [] { rt::Scan items(TITEM_DECL); items.next(); }},
      {"a scan of some fields", [] {
         TITEM_Record row;
         rt::FieldsScan items(TITEM_DECL, {TITEM_DECL.layout.indexOf("Name")}, &row);
         items.next();
       }},
  };
  ASSERT_EQ(addItem(1, "First"), 0);
  ASSERT_EQ(addLink(1, 1), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    rt::FilesRead read;
    EXPECT_FALSE(read.has("TITEM"));
    c.read();
    ASSERT_EQ(rt::ErrorCode(), 0);
    EXPECT_TRUE(read.has("titem"));
    EXPECT_FALSE(read.has("TLINK"));
  }

  rt::FilesRead read;
  ASSERT_EQ(addItem(2, "Second"), 0);  // a write reads nothing
  EXPECT_TRUE(read.labels().empty());
  std::thread other([] {
    rt::OPEN(TLINK_DECL);
    rt::SET(TLINK_DECL);
    rt::NEXT(TLINK_DECL);
    EXPECT_EQ(rt::ErrorCode(), 0);
    rt::CLOSE(TLINK_DECL);
  });
  other.join();
  EXPECT_TRUE(read.labels().empty()) << "another thread's read";
  TLK.LinkId = 1;
  rt::GET(TLK_Key::KeyLinkId);
  {
    rt::FilesRead inner;
    TIT.Id = 2;
    rt::GET(TIT_Key::KeyId);
    EXPECT_EQ(inner.labels(), std::vector<std::string>{"TITEM"});
  }
  EXPECT_EQ(read.labels(), std::vector<std::string>{"TLINK"}) << "the inner one's read is its own";
  rt::SET(TITEM_DECL);
  rt::NEXT(TITEM_DECL);
  EXPECT_EQ(read.labels(), (std::vector<std::string>{"TLINK", "TITEM"}));
}

}  // namespace
}  // namespace storetest
