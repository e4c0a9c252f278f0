// The seven limits files hold LimitID, the title, the date and the flag at the byte offsets the module
// libraries write them, keyed by LimitID; the account fields the structure utilities rewrite stay where
// they were.
#include <gtest/gtest.h>

#include "kesm2/forms/favourite_kinds.h"
#include "platform/kesdata/files/catalog.h"

namespace {

long packedOffset(const rt::FileDecl& file, std::string_view field) {
  std::size_t off = 0;
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.name == field) return static_cast<long>(off);
    off += kesdata::packedSize(f);
  }
  return -1;
}

TEST(LimitsLayout, EveryLimitsFileHoldsTheFavouriteFieldsAtTheirOffsets) {
  struct Case {
    const char* kind;
    const char* label;
    long flag;
  };
  const Case cases[] = {{"APLimits", "APLIMITS", 1311}, {"ARLimits", "ARLIMITS", 405}, {"EQLimits", "EQLIMITS", 267},
                        {"GLLimits", "GLLIMITS", 564},  {"JCLimits", "JCLIMITS", 1333}, {"POLimits", "POLIMITS", 326},
                        {"PRLimits", "PRLIMITS", 698}};
  ASSERT_EQ(kesm2::limitsKinds().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const kesm2::LimitsKind* kind = kesm2::findLimitsKind(c.kind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->file.label, c.label);
    EXPECT_EQ(kesdata::findFile(c.label), &kind->file);
    EXPECT_EQ(packedOffset(kind->file, "LimitID"), 0);
    EXPECT_EQ(packedOffset(kind->file, "ReportTitle"), 44);
    EXPECT_EQ(packedOffset(kind->file, "Date"), 84);
    EXPECT_EQ(packedOffset(kind->file, "Flag"), c.flag);
    EXPECT_EQ(kind->file.layout.find("ReportTitle")->width, 40);
    EXPECT_EQ(kind->file.layout.find("Date")->type, rt::TypeCode::DATE);
    EXPECT_EQ(kind->file.layout.find("Flag")->type, rt::TypeCode::BYTE);
    EXPECT_EQ(kind->file.autoNumber, "LimitID");
    EXPECT_TRUE(rt::keyOf(kind->file, "KeyLimitID").valid());
  }
  // The account fields of the equipment and payroll limits did not move.
  EXPECT_EQ(packedOffset(*kesdata::findFile("EQLIMITS"), "Unnamed0253"), 253);
  EXPECT_EQ(packedOffset(*kesdata::findFile("PRLIMITS"), "Unnamed0100"), 100);
  EXPECT_EQ(packedOffset(*kesdata::findFile("PRLIMITS"), "Unnamed0112"), 112);
  EXPECT_EQ(kesdata::findFile("PRLIMITS")->prefix, "PRLIM");
}

}  // namespace
