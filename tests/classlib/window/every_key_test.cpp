// A browse over every declared key of every declared data file: the first and last page, a locate on the
// key's first component and a range of it, each checked against the records sorted by the key's own rules
// (components in order, descending ones reversed, text with or without regard to case, equal keys in the
// order added). A few rows per file, with repeated values so that later components decide the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/statements.h"
#include "tests/support/data_set.h"
#include "tests/support/scripted_run.h"
#include "tests/support/fixture_writes.h"

namespace everykey {

// Keys whose later components run the other way from the first, which no data file declares yet.
#define TMIXED_FIELDS(X)       \
  X(ULONG, Id, 0, 0, 0)        \
  X(STRING, Grp, 4, 0, 0)      \
  X(LONG, Amount, 0, 0, 0)     \
  X(DECIMAL, Price, 7, 2, 0)   \
  X(STRING, Name, 10, 0, 0)
#define TMIXED_KEYS(K)                                  \
  K(KeyId, "Id", kUnique | kPrimary)                    \
  K(KeyGrpAmountDown, "Grp,-Amount", kDup | kNoCase)    \
  K(KeyGrpDownNameId, "-Grp,Name,-Id", kDup)            \
  K(KeyPriceDownGrp, "-Price, +Grp", kDup | kNoCase)
RT_DATA_FILE_H(TMIXED, TMX, TMIXED_FIELDS, TMIXED_KEYS)
RT_DATA_FILE_CPP(TMIXED, TMX, "TMixed.tps", TMIXED_FIELDS, TMIXED_KEYS, "")

namespace {

constexpr int kRows = 9;
constexpr int kPage = 4;

std::vector<const rt::FileDecl*> declaredFiles() {
  std::vector<const rt::FileDecl*> files = kesdata::allFiles();
  files.push_back(&TMIXED_DECL);
  return files;
}

// One record as read back: every field's text and number, and its identity (the primary key's value).
struct Record {
  std::vector<std::string> text;
  std::vector<rt::Decimal> number;
  std::string identity;
  rt::Position position = 0;
};

// Field values from a small set, so that keys repeat values; the primary key's field counts the rows.
void fill(const rt::FileDecl& file, int row, int primaryField) {
  static const char* texts[] = {"Bb", "aa", "AB"};
  rt::CLEAR(file);
  const auto& fields = file.layout.fields();
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
    if (fields[static_cast<std::size_t>(i)].dims != 0) continue;
    rt::FieldRef f = file.fieldRef(i);
    if (i == primaryField) {
      if (f.isText()) f.setText(std::to_string(row));
      else f.setNumber(rt::Decimal(row));
      continue;
    }
    unsigned v = (static_cast<unsigned>(row) * 7u + static_cast<unsigned>(i) * 5u + static_cast<unsigned>(row * i)) % 3u;
    if (f.isText()) f.setText(texts[v]);
    else f.setNumber(rt::Decimal(static_cast<int>(v) + 1));
  }
}

std::vector<Record> readBack(const rt::FileDecl& file, int primaryField) {
  std::vector<Record> out;
  rt::SET(file);
  for (rt::NEXT(file); rt::ErrorCode() == 0; rt::NEXT(file)) {
    Record r;
    for (int i = 0; i < static_cast<int>(file.layout.fields().size()); ++i) {
      bool scalar = file.field(i).dims == 0;
      r.text.push_back(scalar ? file.fieldRef(i).text() : "");
      r.number.push_back(scalar && !file.fieldRef(i).isText() ? file.fieldRef(i).number() : rt::Decimal());
    }
    r.identity = rt::clip(file.fieldRef(primaryField).text());
    r.position = rt::POSITION(file);
    out.push_back(std::move(r));
  }
  return out;
}

// The browse opens its file through the thread's file manager, which may count an open left by an earlier
// test on another data set: the file is kept open on this thread, so that the browse reads it either way.
void keepOpen(const rt::FileDecl& file) {
  if (!rt::isOpen(file)) rt::OPEN(file);
}

int sign(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

// One component's values compared as the key compares them, without its direction.
int compareValues(const rt::FileDecl& file, const rt::KeyComponent& c, const Record& a, const Record& b) {
  const auto f = static_cast<std::size_t>(c.field);
  if (!file.fieldRef(c.field).isText()) return sign(a.number[f] <=> b.number[f]);
  if (c.noCase) return sign(rt::compareText(rt::upper(a.text[f]), rt::upper(b.text[f])));
  return sign(rt::compareText(a.text[f], b.text[f]));
}

// The records in the key's order.
std::vector<Record> inKeyOrder(const rt::Key& key, std::vector<Record> records) {
  const rt::KeyDecl& k = key.decl();
  std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
    for (const rt::KeyComponent& c : k.components) {
      int d = compareValues(*key.file, c, a, b);
      if (d != 0) return c.descending ? d > 0 : d < 0;
    }
    return a.position < b.position;
  });
  return records;
}

std::vector<std::string> identities(const std::vector<Record>& records, std::size_t from, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < records.size() && i < from + count; ++i) out.push_back(records[i].identity);
  return out;
}

// What the list shows: the identities of its rows and of the highlighted row.
struct Page {
  std::vector<std::string> rows;
  std::string selected;
};

// A browse window over one key, opened for the length of one look.
class KeyBrowse {
 public:
  KeyBrowse(const rt::Key& key, int primaryField) : file_(*key.file), primaryField_(primaryField) {
    window_.add(rt::ControlKind::List, "?List");
    browse_ = std::make_unique<abc::BrowseClass>(manager_, "?List", file_);
    browse_->AddField(file_.field(primaryField).name);
    browse_->AddSortOrder(key);
    browse_->PageSize = kPage;
  }
  abc::BrowseClass& browse() { return *browse_; }
  void open() { manager_.Init(); }
  ~KeyBrowse() { manager_.Kill(); }

  Page page() {
    Page p;
    int selected = browse_->Selected();
    for (int i = 1; i <= static_cast<int>(browse_->Rows()); ++i) p.rows.push_back(identityOfRow(i));
    if (selected > 0) p.selected = identityOfRow(selected);
    browse_->Select(selected);
    return p;
  }

 private:
  std::string identityOfRow(int row) {
    browse_->Select(row);
    return rt::clip(file_.fieldRef(primaryField_).text());
  }

  const rt::FileDecl& file_;
  int primaryField_;
  rt::Window window_{"Every key"};
  abc::WindowManager manager_{window_, "BrowseEveryKey"};
  std::unique_ptr<abc::BrowseClass> browse_;
};

// Any message box (a failed read, say) is unexpected and fails the test, naming it.
class EveryKeyTest : public support::ScriptedTest {
 protected:
  void SetUp() override {
    abc::SetGlobalINIClass(nullptr);
    abc::SetGlobalErrorClass(nullptr);
    putOperatorInForce();
  }
  support::TempDataSet dataSet{"every-key", declaredFiles()};
};

TEST_F(EveryKeyTest, BrowseLocateAndRangeFollowEachKeysOrder) {
  for (const rt::FileDecl* file : declaredFiles()) {
    SCOPED_TRACE(std::string(file->label));
    const rt::Key primary = file->primaryKey();
    ASSERT_TRUE(primary.valid());
    const int primaryField = primary.decl().components.front().field;
    rt::OPEN(*file);
    ASSERT_EQ(rt::ErrorCode(), 0);
    for (int row = 1; row <= kRows; ++row) {
      fill(*file, row, primaryField);
      support::ADD(*file);
      // A row that repeats another unique key is left out.
      ASSERT_TRUE(rt::ErrorCode() == 0 || rt::ErrorCode() == rt::kDuplicateKey) << rt::Error();
    }
    const std::vector<Record> records = readBack(*file, primaryField);
    ASSERT_GE(records.size(), 2u);

    for (int k = 0; k < static_cast<int>(file->keys.size()); ++k) {
      const rt::Key key{file, k};
      const rt::KeyDecl& decl = key.decl();
      SCOPED_TRACE(std::string(decl.name) + " (" + std::string(decl.componentList) + ")");
      const std::vector<Record> ordered = inKeyOrder(key, records);
      const std::size_t n = ordered.size();
      const rt::KeyComponent& first = decl.components.front();
      const auto firstField = static_cast<std::size_t>(first.field);
      const std::string firstName(file->field(first.field).name);

      {  // The first page, then the last.
        keepOpen(*file);
        KeyBrowse b(key, primaryField);
        b.open();
        EXPECT_EQ(b.page().rows, identities(ordered, 0, kPage));
        b.browse().TakeScroll(rt::ev::ScrollBottom);
        std::size_t last = n > kPage ? n - kPage : 0;
        EXPECT_EQ(b.page().rows, identities(ordered, last, kPage));
        EXPECT_EQ(b.page().selected, ordered.back().identity);
      }

      // Locating each row's first-component value lands on the first row that holds that value, on a page
      // that starts there (or ends with the last rows).
      for (std::size_t at = 0; at < n; ++at) {
        const std::string value = rt::clip(ordered[at].text[firstField]);
        SCOPED_TRACE("locate " + value);
        std::size_t want = 0;
        while (compareValues(*file, first, ordered[want], ordered[at]) != 0) ++want;
        keepOpen(*file);
        KeyBrowse b(key, primaryField);
        b.open();
        b.browse().Locate(value);
        Page p = b.page();
        std::size_t start = std::min(want, n > kPage ? n - kPage : 0);
        EXPECT_EQ(p.rows, identities(ordered, start, kPage));
        EXPECT_EQ(p.selected, ordered[want].identity);
      }

      // A range of the first component: one value, and from the lowest value to it.
      std::vector<Record> byValue = ordered;
      std::stable_sort(byValue.begin(), byValue.end(),
                       [&](const Record& a, const Record& b) { return compareValues(*file, first, a, b) < 0; });
      const Record& lowest = byValue.front();
      const Record& middle = byValue[n / 2];
      for (const Record* low : {&middle, &lowest}) {
        const std::string lowText = rt::clip(low->text[firstField]), highText = rt::clip(middle.text[firstField]);
        SCOPED_TRACE("range " + lowText + " .. " + highText);
        std::vector<Record> inRange;
        for (const Record& r : ordered)
          if (compareValues(*file, first, r, *low) >= 0 && compareValues(*file, first, r, middle) <= 0) inRange.push_back(r);
        keepOpen(*file);
        KeyBrowse b(key, primaryField);
        b.browse().AddRange(firstName, lowText, highText);
        b.open();
        EXPECT_EQ(b.page().rows, identities(inRange, 0, kPage));
        b.browse().TakeScroll(rt::ev::ScrollBottom);
        std::size_t last = inRange.size() > kPage ? inRange.size() - kPage : 0;
        EXPECT_EQ(b.page().rows, identities(inRange, last, kPage));
      }
    }
    rt::CLOSE(*file);
  }
  op->finish();
}

}  // namespace
}  // namespace everykey
