// The serial of what this thread may have taken away from a file (takenAwaySerial): it changes at each
// statement after which a record the thread found in the file may be gone, and at nothing else, so that
// what was found in a file is asked again exactly when it may no longer be there; the serial of every file
// at once changes whenever any file's does.
#include <functional>
#include <string>

#include "platform/runtime/store/datafiles.h"
#include "tests/runtime/store/test_files.h"

namespace storetest {
namespace {

TEST_F(StoreTest, TheSerialOfAFileChangesWhenItsRecordsMayBeTakenAway) {
  struct Case {
    const char* name;
    std::function<void()> statement;
    bool changes;  // the items' serial
    bool anywhere;  // every file's
  };
  auto readItem = [](unsigned id) {
    rt::CLEAR(TITEM_DECL);
    TIT.Id = id;
    rt::GET(TIT_Key::KeyId);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  };
  auto readLink = [](unsigned id) {
    rt::CLEAR(TLINK_DECL);
    TLK.LinkId = id;
    rt::GET(TLK_Key::KeyLinkId);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  };
  const Case cases[] = {
      {"an item added", [&] { ASSERT_EQ(addItem(10, "ten"), 0); }, false, false},
      {"an item's name changed", [&] { readItem(1); TIT.Name = "renamed"; rt::PUT(TITEM_DECL); }, true, true},
      {"an item deleted", [&] { readItem(2); rt::DELETE(TITEM_DECL); }, true, true},
      {"a link added", [&] { ASSERT_EQ(addLink(10, 1), 0); }, false, false},
      {"a link changed", [&] { readLink(1); TLK.Note = "changed"; rt::PUT(TLINK_DECL); }, false, true},
      {"a link deleted", [&] { readLink(1); rt::DELETE(TLINK_DECL); }, false, true},
      {"a transaction begun", [] { rt::LOGOUT(1, {&TITEM_DECL}); }, true, true},
      {"an item added in it", [&] { ASSERT_EQ(addItem(11, "eleven"), 0); }, false, false},
      {"a link changed in it", [&] { readLink(2); TLK.Note = "changed"; rt::PUT(TLINK_DECL); }, false, true},
      {"an item changed in it", [&] { readItem(3); TIT.Amount = 5; rt::PUT(TITEM_DECL); }, true, true},
      {"rolled back", [] { rt::ROLLBACK(); }, true, true},
      {"another begun", [] { rt::LOGOUT(1, {&TITEM_DECL}); }, true, true},
      {"committed", [] { rt::COMMIT(); }, true, true},
      {"the links made anew", [] { rt::CREATE(TLINK_DECL); }, false, true},
      {"the items made anew", [] { rt::CREATE(TITEM_DECL); }, true, true},
      {"a data file copied", [this] { rt::copyDataFile(dir + "/TLink.tps", dir + "/TLink.tmp"); }, true, true},
      {"a data file renamed", [this] { rt::renameDataFile(dir + "/TLink.tmp", dir + "/TLink.old"); }, true, true},
      {"a data file removed", [this] { rt::removeDataFile(dir + "/TLink.old"); }, true, true},
      {"the links removed", [] { rt::CLOSE(TLINK_DECL); rt::REMOVE(TLINK_DECL); }, false, true},
      {"the items removed", [] { rt::CLOSE(TITEM_DECL); rt::REMOVE(TITEM_DECL); }, true, true},
  };
  for (unsigned id = 1; id <= 3; ++id) {
    ASSERT_EQ(addItem(id, "item " + std::to_string(id)), 0);
    ASSERT_EQ(addLink(id, id), 0);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned long long before = rt::takenAwaySerial(TITEM_DECL), anywhereBefore = rt::takenAwaySerial();
    c.statement();
    EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    EXPECT_EQ(rt::takenAwaySerial(TITEM_DECL) != before, c.changes);
    EXPECT_EQ(rt::takenAwaySerial() != anywhereBefore, c.anywhere);
  }
}

}  // namespace
}  // namespace storetest
