// Every bind entry of every report type names something this build can bind, of the type, size and
// places its table gives: a misspelt field or a wrong width fails here, not in a user's filter.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/view_bindings.h"

namespace kesm2 {
namespace {

int typeCode(const rt::FieldRef& f) { return static_cast<int>(f.type()); }

TEST(BindCatalogues, EveryEntryBindsAVariableOfItsDeclaredType) {
  int entries = 0;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    for (const BindRoutine* routine : type.bindRoutines) {
      for (const BindEntry& e : routine->entries) {
        ++entries;
        const std::string where = std::string(type.name) + ", " + std::string(routine->name) + ", " + std::string(e.boundName);
        if ((e.flags & kBySetting) != 0) {
          // The setting and every field it may choose exist.
          EXPECT_TRUE(bindTarget(e.replacement).valid()) << where;
          for (std::string_view names = e.boundName; !names.empty();) {
            const std::size_t comma = names.find(',');
            EXPECT_TRUE(bindTarget(names.substr(0, comma)).valid()) << where;
            names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
          }
          continue;
        }
        const rt::FieldRef target = bindTarget(e.boundName);
        ASSERT_TRUE(target.valid()) << where;
        EXPECT_EQ(typeCode(target), static_cast<int>(e.type)) << where;
        switch (e.type) {
          case BindType::String:
            EXPECT_EQ(target.width(), e.size) << where;
            break;
          case BindType::Decimal:
            EXPECT_EQ(target.width(), 2 * e.size - 1) << where;  // a DECIMAL of n bytes holds 2n - 1 digits
            EXPECT_EQ(target.places(), e.places) << where;
            break;
          default:
            break;
        }
        if (e.display.form == LabelForm::Literal) {
          EXPECT_EQ(e.display.text.front(), '{') << where;
          EXPECT_EQ(e.display.text.back(), '}') << where;
        }
      }
    }
  }
  EXPECT_GT(entries, 100);
}

// The slots of the equipment views, as their filters and formulas count them.
TEST(BindCatalogues, EquipmentSlots) {
  struct Case {
    int viewCode;
    std::size_t highest;
    std::size_t slot;
    const char* name;
  };
  const Case cases[] = {{21, 29, 7, "{Unit Name}"}, {22, 35, 19, ""}, {22, 35, 18, "{Detailed Description}"},
                        {23, 49, 34, "{License Plate}"}, {24, 5, 1, "{Cost Category}"}, {25, 17, 17, "{Journal Number}"}};
  for (const Case& c : cases) {
    const ReportTypeDescriptor* type = reportTypeByViewCode(c.viewCode);
    ASSERT_NE(type, nullptr);
    std::size_t slot = 0;
    std::string atSlot;
    for (const BindRoutine* r : type->bindRoutines)
      for (const BindEntry& e : r->entries)
        if (++slot == c.slot) atSlot = std::string(e.display.text);
    EXPECT_EQ(slot, c.highest) << c.viewCode;
    EXPECT_EQ(atSlot, c.name) << c.viewCode;
  }
}

}  // namespace
}  // namespace kesm2
