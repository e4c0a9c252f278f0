// The layout codec of ZIP-tax import sources: loading, numbering, saving and the import's reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kesm2/setup/tax/zip_tax_layout.h"

namespace {

using kesm2::tax::LayoutItem;

struct Row {
  std::string field;
  int length;
  int position;
};

std::vector<Row> rows(const std::vector<LayoutItem>& items) {
  std::vector<Row> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].number, static_cast<int>(i) + 1);
    out.push_back({items[i].field, items[i].length, items[i].position});
  }
  return out;
}

bool operator==(const Row& a, const Row& b) { return a.field == b.field && a.length == b.length && a.position == b.position; }
void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.field << " " << r.length << " @" << r.position << "}"; }

TEST(ZipTaxLayout, LoadsEntriesWithTheirStartPositions) {
  struct Case {
    std::string layout;
    std::vector<Row> expected;
  } cases[] = {
      {"Z10C10S08", {{"Zip+4", 10, 1}, {"Tax Code", 10, 11}, {"State Tax", 8, 21}}},
      {"X05", {{"Unused", 5, 1}}},
      {"0031002", {{"Unused", 3, 1}, {"Local Tax 1", 0, 4}}},  // 7 characters: the partial entry is dropped
      {"A00B00 ", {{"Zip Code", 0, 1}, {"4 Digit Ext", 0, 1}}},  // trailing blanks do not count
      {"", {}},
      {"      ", {}},
      {"2AbT9x", {{"Local Tax 2", 0, 1}, {"Total Tax", 90, 1}}},  // a non-digit length place reads as 0
      {"###A05", {{"Unused", 0, 1}, {"Zip Code", 5, 1}}},  // the editor does not stop at "###"
      // Entries count characters: a letter of the code page in a layout mended by hand is one.
      {"\u00fc05A1\u00fcC10", {{"Unused", 5, 1}, {"Zip Code", 10, 6}, {"Tax Code", 10, 16}}},
      {"A05\u00fc\u00fc", {{"Zip Code", 5, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(rows(kesm2::tax::loadLayout(c.layout)), c.expected) << "'" << c.layout << "'";
}

TEST(ZipTaxLayout, TheImportStopsAtHashesAndReadsUnknownCodesAsNotUsed) {
  struct Case {
    std::string layout;
    std::vector<std::string> fields;
  } cases[] = {
      {"A05###C10", {"Zip Code"}},
      {"###", {}},
      {"X05C10", {"Not Used", "Tax Code"}},
      {"00334T08", {"Not Used", "Local Tax 3"}},  // entries are cut every three characters: 003 34T (08)
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields;
    for (const LayoutItem& i : kesm2::tax::importLayout(c.layout)) fields.push_back(i.field);
    EXPECT_EQ(fields, c.fields) << c.layout;
  }
}

TEST(ZipTaxLayout, SavesCodesAndTwoDigitLengths) {
  auto item = [](std::string field, int length) {
    LayoutItem i;
    i.field = std::move(field);
    i.length = length;
    return i;
  };
  struct Case {
    std::vector<LayoutItem> items;
    std::string expected;
  } cases[] = {
      {{item("Zip Code", 5), item("Not Used", 3), item("Tax Code", 10)}, "A05003C10"},
      {{item("Unused", 5)}, "005"},
      {{item("Zip+4", 0), item("State Tax", 0), item("Local Tax 4", 7), item("Total Tax", 99)}, "Z00S00407T99"},
      {{item("Tax Code   ", 2)}, "C02"},        // trailing blanks ignored
      {{item("tax code", 2)}, "002"},           // case counts
      {{item("4 Digit Ext", 120)}, "B99"},      // held to two digits
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(kesm2::tax::saveLayout(c.items), c.expected) << c.expected;
  // Loading what was saved gives the same layout back, unknown codes aside.
  for (const char* layout : {"Z10C10S08", "A05003C10T08", "A00C00S00100200300400T00", "B04"}) {
    EXPECT_EQ(kesm2::tax::saveLayout(kesm2::tax::loadLayout(layout)), layout);
  }
}

TEST(ZipTaxLayout, TheStoredTextHoldsAtMost166Entries) {
  std::vector<LayoutItem> items(167);
  for (LayoutItem& i : items) i.field = "Tax Code", i.length = 1;
  EXPECT_TRUE(kesm2::tax::layoutTooLong(items));
  EXPECT_EQ(kesm2::tax::saveLayout(items).size(), 498u);
  items.pop_back();
  EXPECT_FALSE(kesm2::tax::layoutTooLong(items));
}

TEST(ZipTaxLayout, StartPositionsBeyond255StayWhole) {
  std::vector<LayoutItem> items(4);
  for (LayoutItem& i : items) i.field = "Unused", i.length = 99;
  kesm2::tax::renumberLayout(items);
  EXPECT_EQ(items[3].position, 298);
}

}  // namespace
