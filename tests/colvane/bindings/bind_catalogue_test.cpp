// Every bind entry of every report type names something this build can bind, of the type, size and
// places its table gives, and every source of every builder declaration resolves: a misspelt field or a
// wrong width fails here, not in a user's filter or as a blank column.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "kesm2/colvane/builders/record_source.h"
#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/bind_names.h"
#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/state/row_variables.h"
#include "platform/kesdata/files/catalog.h"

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
        // A deduction entry binds the per-row sums "DedAmt1" .. "DedAmt20", all of one type.
        const std::string name = e.display.form == LabelForm::Deduction ? std::string(e.boundName) + "20" : std::string(e.boundName);
        if (e.display.form == LabelForm::Deduction) {
          EXPECT_TRUE(bindTarget(std::string(e.boundName) + "1").valid()) << where;
          EXPECT_FALSE(bindTarget(std::string(e.boundName) + "21").valid()) << where;
        }
        const rt::FieldRef target = bindTarget(name);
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

// The names a column's formula reads ("CDsign*GLT:Amount": CDsign, GLT:Amount); functions and numbers
// are not names.
std::vector<std::string> formulaNames(std::string_view formula) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < formula.size();) {
    const auto c = static_cast<unsigned char>(formula[i]);
    if (formula[i] == '\'' || formula[i] == '"') {
      const std::size_t end = formula.find(formula[i], i + 1);
      i = end == std::string_view::npos ? formula.size() : end + 1;
    } else if (std::isalpha(c) || formula[i] == '_') {
      std::size_t end = i;
      while (end < formula.size() && (std::isalnum(static_cast<unsigned char>(formula[end])) || formula[end] == '_' || formula[end] == ':')) ++end;
      if (end >= formula.size() || formula[end] != '(') names.emplace_back(formula.substr(i, end - i));
      i = end;
    } else if (std::isdigit(c)) {
      while (i < formula.size() && (std::isalnum(static_cast<unsigned char>(formula[i])) || formula[i] == '.')) ++i;
    } else {
      ++i;
    }
  }
  return names;
}

// Every source a builder declaration names resolves: a column-map entry to a declared field, a per-row
// variable, or a formula over them; the record key, the key choices, the joins, the employee fields and
// the row source. A misspelt source fails here instead of showing a blank column.
TEST(BuilderDeclarations, EverySourceResolves) {
  int columns = 0;
  for (const ReportTypeDescriptor& type : reportTypeDescriptors()) {
    const BuilderDecl& b = type.builder;
    const std::string name(type.name);
    for (const ColumnMapEntry& e : b.columns) {
      ++columns;
      const std::string where = name + ", column " + std::string(e.label.text) + ": " + std::string(e.source);
      switch (e.kind) {
        case ColumnSourceKind::Field:
          EXPECT_TRUE(recordField(e.source).valid()) << where;
          break;
        case ColumnSourceKind::RowVariable:
          EXPECT_TRUE(rowVariable(e.source).valid()) << where;
          break;
        case ColumnSourceKind::Computed: {
          const std::vector<std::string> names = formulaNames(e.source);
          EXPECT_FALSE(names.empty()) << where;
          for (const std::string& n : names) EXPECT_TRUE(bindTarget(n).valid()) << where << " (" << n << ")";
          break;
        }
      }
    }
    if (!b.recordId.empty()) {
      EXPECT_TRUE(bindTarget(b.recordId).valid()) << name << ", record key " << b.recordId;
    }
    for (std::string_view f : {b.employee.id, b.employee.executive, b.employee.name}) {
      if (!f.empty()) {
        EXPECT_TRUE(recordField(f).valid()) << name << ", employee field " << f;
      }
    }
    for (const KeyChoice& k : b.keyChoices) {
      EXPECT_TRUE(recordField(k.field).valid()) << name << ", key choice " << k.field;
      if (!k.renameTo.empty()) {
        EXPECT_TRUE(recordField(k.renameTo).valid()) << name << ", key choice " << k.renameTo;
      }
    }
    switch (type.rows) {
      case RowSourceKind::Nothing:
        EXPECT_EQ(type.hooks, nullptr) << name;
        break;
      case RowSourceKind::KeyScan:
        EXPECT_NO_THROW(KeyScanSource(b.primaryFile, b.key)) << name;
        break;
      case RowSourceKind::Declared:
        EXPECT_NO_THROW(RecordSource(b.primaryFile, b.joins)) << name;
        break;
      case RowSourceKind::Builder:
        ASSERT_NE(type.hooks, nullptr) << name;
        EXPECT_NE(type.hooks->makeSource, nullptr) << name;
        break;
    }
    if (type.rows != RowSourceKind::Nothing) {
      EXPECT_NE(kesdata::findFile(b.primaryFile), nullptr) << name << ", primary file " << b.primaryFile;
    }
  }
  EXPECT_GT(columns, 300);
  EXPECT_EQ(formulaNames("ROUND(CDsign*GLT:Amount,2) & 'A:B'"), (std::vector<std::string>{"CDsign", "GLT:Amount"}));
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
