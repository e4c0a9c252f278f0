// The rows a record owns (every reference the data library declares OnDelete::Cascade, found from the
// registry of references) go with it when it is deleted through its relation manager, and only when the
// delete is committed: a delete rolled back keeps the record and its row. What is registered to follow a
// row so removed (an IMAGES row's document leaving its archive) is done once for the row, with the row as
// it was deleted, after the commit and never after a roll-back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/files/removed_with_owner.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/references.h"
#include "platform/runtime/core/record.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/company.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/sql.h"

namespace {

class OwnedRows : public support::CompanyTest {
 protected:
  OwnedRows() : support::CompanyTest("owned-rows") {}
};

// The value an owner is named by in the test: one no record of an empty company holds.
void setName(rt::FieldRef field) {
  if (field.isText()) field.setText("ZQ");
  else field.setNumber(rt::Decimal(77));
}

// Adds the record in the file's buffer past the file managers, as a fixture; its position.
rt::Position added(const rt::FileDecl& file) {
  support::ADD(file);
  EXPECT_EQ(rt::ErrorCode(), 0) << file.label << ": " << rt::Error();
  return rt::POSITION(file);
}

long long onFile(const rt::FileDecl& file, rt::Position at) {
  return std::stoll(support::sqlValue("SELECT count(*) FROM \"" + std::string(file.label) + "\" WHERE _pos = " + std::to_string(at)));
}

TEST_F(OwnedRows, EveryOwnedRowGoesWithItsRecordOnlyWithACommittedDeleteAndWhatFollowsItComesAfterTheCommit) {
  ASSERT_FALSE(kesdata::ownedReferences().empty());
  // The data library's own declarations: a view's logo is an owned row, and its document follows it.
  EXPECT_TRUE(abc::followsRemovalWithOwner(kesdata::IMAGES_DECL));
  for (const abc::Reference& r : kesdata::ownedReferences()) {
    const rt::FileDecl& owner = *r.named;
    const rt::FileDecl& rows = *r.naming;
    SCOPED_TRACE(std::string(rows.label) + " owned by " + std::string(owner.label));
    // What follows the row's removal, noted (and passed on to what was registered, if anything).
    struct Followed {
      bool inTransaction;
      std::string name;  // the row's first naming field as it was deleted
    };
    std::vector<Followed> followed;
    std::function<void(const void*)> registered;
    registered = abc::whenRemovedWithOwner(rows, [&](const void* row) {
      followed.push_back({rt::inTransaction(), rt::clip(rt::FieldRef(rows.field(r.namingFields.front()), const_cast<void*>(row)).text())});
      if (registered) registered(row);
    });

    ASSERT_EQ(abc::relate(owner).Open(), abc::LevelBenign);
    // The owner, named by values no other record holds, and a row it owns.
    rt::CLEAR(owner);
    if (!owner.autoNumber.empty()) rt::AUTOINC(owner);
    for (int field : r.namedFields)
      if (owner.field(field).name != owner.autoNumber) setName(owner.fieldRef(field));
    const rt::Position ownerAt = added(owner);
    const std::vector<unsigned char> ownerRecord(static_cast<const unsigned char*>(owner.buffer()),
                                                 static_cast<const unsigned char*>(owner.buffer()) + owner.layout.size());
    rt::CLEAR(rows);
    if (!rows.autoNumber.empty()) rt::AUTOINC(rows);
    for (std::size_t i = 0; i < r.namingFields.size(); ++i)
      rows.fieldRef(r.namingFields[i]).copyFrom(rt::FieldRef(owner.field(r.namedFields[i]), const_cast<unsigned char*>(ownerRecord.data())));
    for (const abc::ReferenceRow& test : r.rows)
      if (!test.differs) rows.fieldRef(test.field).setText(test.text);
    const rt::Position rowAt = added(rows);
    const std::string name = rt::clip(rows.fieldRef(r.namingFields.front()).text());

    // Deleted inside a transaction that is rolled back: both stay, and nothing follows.
    rt::GET(owner, ownerAt);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::beginWriteTransaction({&owner});
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    EXPECT_EQ(abc::relate(owner).TryDelete(), abc::LevelBenign) << rt::Error();
    rt::ROLLBACK();
    EXPECT_EQ(onFile(owner, ownerAt), 1);
    EXPECT_EQ(onFile(rows, rowAt), 1);
    EXPECT_TRUE(followed.empty());

    // Deleted and committed: both gone, and what follows the row comes once, after the commit.
    rt::GET(owner, ownerAt);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    EXPECT_EQ(abc::relate(owner).TryDelete(), abc::LevelBenign) << rt::Error();
    EXPECT_EQ(onFile(owner, ownerAt), 0);
    EXPECT_EQ(onFile(rows, rowAt), 0);
    EXPECT_EQ(followed.size(), 1u);
    for (const Followed& f : followed) {
      EXPECT_FALSE(f.inTransaction);
      EXPECT_EQ(f.name, name);
    }

    abc::relate(owner).Close();
    abc::whenRemovedWithOwner(rows, registered);
  }
}

}  // namespace
