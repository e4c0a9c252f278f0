// The report writer's view files, field by field as the view records define them, and their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kesdata/files/all_files.h"

namespace {

using rt::TypeCode;
using T = TypeCode;

// One row of the expected table. Rows are matched to declared fields by position, so their order
// is part of what is tested. Types other than STRING and DECIMAL carry width 0 here.
struct Expected {
  const char* name;
  TypeCode type;
  int width;   // STRING width, DECIMAL digits
  int places;
};

// One file's expectations: label is the name given to findFile, and the other members are compared
// with the declaration it returns.
struct FileCase {
  const char* label;
  const char* prefix;
  const char* fileName;
  const char* autoNumber;
  std::vector<Expected> fields;
  // Looked up by name, so the order of these pairs does not matter; only the declaration's first
  // key is tested by position.
  std::vector<std::pair<const char*, const char*>> keys;  // name, components
};

// The table is built once, on the first call, and both tests below walk the same copy through the
// returned reference.
const std::vector<FileCase>& cases() {
  static const std::vector<FileCase> c{
      {"CRHEADER", "CRH", "CRHeader.tps", "ReportID",
       {{"ReportID", T::ULONG, 0, 0},        {"ReportType", T::STRING, 30, 0},  {"ReportTitle", T::STRING, 40, 0},
        {"UserID", T::STRING, 3, 0},         {"ModifyDate", T::DATE, 0, 0},     {"LimitFile", T::STRING, 8, 0},
        {"LimitID", T::ULONG, 0, 0},         {"Filter", T::STRING, 2000, 0},    {"Typeface", T::STRING, 20, 0},
        {"FontSize", T::LONG, 0, 0},         {"FontColor", T::LONG, 0, 0},      {"FontStyle", T::LONG, 0, 0},
        {"Orientation", T::STRING, 1, 0},    {"Paper", T::STRING, 6, 0},        {"DoubleSpace", T::BYTE, 0, 0},
        {"ReadabilityBars", T::LONG, 0, 0},  {"Locked", T::BYTE, 0, 0},         {"SubtotalsOnly", T::BYTE, 0, 0},
        {"EarningsYear", T::DECIMAL, 5, 0},  {"FilterType", T::BYTE, 0, 0},     {"Spare1", T::BYTE, 0, 0},
        {"PrintFilter", T::BYTE, 0, 0},      {"FromNumeric", T::ULONG, 0, 0},   {"ToNumeric", T::ULONG, 0, 0},
        {"Spare2", T::STRING, 20, 0},        {"Spare3", T::STRING, 20, 0}},
       {{"KeyReportID", "ReportID"}, {"KeyReportTitle", "ReportTitle"}}},
      {"CRDETAIL", "CRD", "CRDetail.tps", "RecordID",
       {{"RecordID", T::ULONG, 0, 0},        {"ReportID", T::ULONG, 0, 0},        {"ColumnName", T::STRING, 30, 0},
        {"FieldName", T::STRING, 30, 0},     {"Order", T::BYTE, 0, 0},            {"Formula", T::STRING, 700, 0},
        {"Picture", T::STRING, 12, 0},       {"Justification", T::STRING, 10, 0}, {"DecimalPlaces", T::BYTE, 0, 0},
        {"TrueFalseType", T::STRING, 10, 0}, {"Width", T::USHORT, 0, 0},          {"UserPicture", T::STRING, 12, 0},
        {"CharCase", T::STRING, 5, 0},       {"Total", T::BYTE, 0, 0},            {"DataQPointer", T::BYTE, 0, 0},
        {"SortID", T::STRING, 3, 0},         {"Heading", T::BYTE, 0, 0},          {"Subtotal", T::BYTE, 0, 0},
        {"PageFeed", T::BYTE, 0, 0},         {"RunningField", T::STRING, 30, 0},  {"UserDef", T::STRING, 30, 0}},
       {{"KeyRecordID", "RecordID"}, {"KeyReportID", "ReportID"}}},
      {"CRLIMITS", "CRL", "CRLimits.tps", "LimitID",
       {{"LimitID", T::ULONG, 0, 0},        {"ReportID", T::ULONG, 0, 0},       {"Order", T::BYTE, 0, 0},
        {"FieldName", T::STRING, 30, 0},    {"Spare1", T::STRING, 20, 0},       {"Spare2", T::STRING, 20, 0},
        {"Spare3", T::STRING, 1, 0},        {"Operator", T::STRING, 30, 0},     {"StringValue1", T::STRING, 30, 0},
        {"StringValue2", T::STRING, 30, 0}, {"NumericValue1", T::ULONG, 0, 0},  {"NumericValue2", T::ULONG, 0, 0},
        {"Real1", T::REAL, 0, 0},           {"Real2", T::REAL, 0, 0},           {"Constant", T::STRING, 20, 0},
        {"Prefix", T::STRING, 3, 0},        {"Display", T::STRING, 50, 0},      {"Picture", T::STRING, 10, 0},
        {"Spare4", T::STRING, 1, 0}},
       {{"KeyLimitID", "LimitID"}, {"KeyReportID", "ReportID"}}},
  };
  return c;
}

TEST(ReportWriterFiles, FieldsInRecordOrderWithTypesAndWidths) {
  for (const FileCase& fc : cases()) {
    SCOPED_TRACE(fc.label);
    const rt::FileDecl* f = kesdata::findFile(fc.label);
    // An ASSERT leaves the whole test, so a file that is not found also stops the checks of the
    // files after it.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->prefix, fc.prefix);
    EXPECT_EQ(f->fileName, fc.fileName);
    EXPECT_EQ(f->autoNumber, fc.autoNumber);
    const auto& fields = f->layout.fields();
    // The sizes must agree before the loop, because it uses one index for both lists and would
    // read past the end of the shorter one.
    ASSERT_EQ(fields.size(), fc.fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Counted from one: i = 0 is reported as field #1.
      SCOPED_TRACE("field #" + std::to_string(i + 1));
      EXPECT_EQ(fields[i].name, fc.fields[i].name);
      EXPECT_EQ(fields[i].type, fc.fields[i].type);
      EXPECT_EQ(fields[i].width, fc.fields[i].width);
      EXPECT_EQ(fields[i].places, fc.fields[i].places);
      EXPECT_EQ(fields[i].dims, 0);
    }
  }
}

TEST(ReportWriterFiles, KeysByIdentityAndByView) {
  for (const FileCase& fc : cases()) {
    SCOPED_TRACE(fc.label);
    const rt::FileDecl* f = kesdata::findFile(fc.label);
    ASSERT_NE(f, nullptr);
    for (const auto& key : fc.keys) {
      // Views make the comparisons below go by characters; two const char* would be compared by
      // address.
      const std::string_view name = key.first, comps = key.second;
      auto it = std::find_if(f->keys.begin(), f->keys.end(), [name](const rt::KeyDecl& k) { return k.name == name; });
      // Stops here when the key is missing, since the next line reads through the iterator.
      ASSERT_NE(it, f->keys.end()) << name;
      EXPECT_EQ(it->componentList, comps) << name;
    }
    // The identity is the primary key; the by-view key allows many rows per view.
    EXPECT_TRUE(f->keys.front().flags & rt::kPrimary);
    EXPECT_EQ(f->keys.front().componentList, fc.autoNumber);
  }
  // A lower-case prefix in place of the label CRHEADER: the lookup has to accept this form too.
  const rt::FileDecl* h = kesdata::findFile("crh");
  ASSERT_NE(h, nullptr);
  // Taken by position, unlike the search by name above, so reordering the header's keys would
  // change which key is tested here.
  EXPECT_EQ(h->keys[1].flags & rt::kUnique, 0u) << "titles need not be unique";
}

TEST(ReportWriterFiles, RecordBuffersAreTheDeclaredStructs) {
  // The text has 50 characters and the field holds 40. The fortieth is the h of "which", so no
  // trailing blank can blur the size expected below. The value stays in the global record after
  // the test.
  kesdata::CRH.ReportTitle = "A title longer than forty characters, which is cut";
  EXPECT_EQ(kesdata::CRH.ReportTitle.view().size(), 40u);
  EXPECT_EQ(kesdata::CRHEADER_DECL.buffer(), &kesdata::CRH);
  // The field name is given in lower case and must still reach SortID.
  auto ref = rt::fieldOf(kesdata::CRD, "sortid");
  ASSERT_TRUE(ref.valid());
  EXPECT_EQ(ref.width(), 3);
  // The same address as the struct member: the reference works on the record itself, so a write
  // through it changes the global buffer.
  EXPECT_EQ(ref.address(), &kesdata::CRD.SortID);
}

}  // namespace
