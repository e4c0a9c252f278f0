// The report model: bands paginate by the body's height with header and footer on every page, a
// page-feed band starts a page only after a detail, hidden controls neither print nor take room,
// variables print through their pictures, and a page file that cannot be made stops the printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kits/report/report.h"
#include "platform/runtime/core/str.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kits::report;

ReportControl control(const char* equate, ControlKind kind, int x, int y, int width, int height = 0) {
  ReportControl c;
  c.equate = equate;
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  return c;
}

ReportControl shows(ReportControl c, rt::FieldRef use, std::string picture) {
  c.use = use;
  c.picture = std::move(picture);
  return c;
}

struct Fixture {
  Report r;
  rt::Str<20> name;
  double amount = 0;
  // These point at bands kept by r while later addBand calls add more, so a band's address must
  // not change as the report grows. The controls also refer to name and amount in this object, so
  // a Fixture must not be copied or moved.
  Band* detail;
  Band* feed;

  Fixture() {
    r.y = 1000;
    r.height = 1000;  // room for four 250-high details
    Band& header = r.addBand("?HEADER", BandKind::Header, 500, 500, 7000, 0);
    ReportControl title = control("?TITLE", ControlKind::String, 0, 0, 3000);
    title.text = "North Jobs";
    r.add(header, title);
    detail = &r.addBand("?DETAIL", BandKind::Detail, 0, 0, 7000, 250);
    r.add(*detail, shows(control("?NAME", ControlKind::String, 10, 10, 1500), rt::ref(name), "@s10"));
    r.add(*detail, shows(control("?AMOUNT", ControlKind::String, 1600, 10, 1000),
                         rt::FieldRef(rt::TypeCode::REAL, &amount), "@n-12.2b"))
        .justify = Justify::Right;
    r.add(*detail, control("?TALL", ControlKind::Box, 0, 0, 100, 900)).hidden = true;
    feed = &r.addBand("?PAGEFEED", BandKind::Detail, 0, 0, 7000, 50);
    feed->pageBefore = true;
    Band& footer = r.addBand("?FOOTER", BandKind::Footer, 500, 10000, 7000, 750);
    r.add(footer, control("?PAGENO", ControlKind::PageNumber, 6500, 400, 400));
  }
  // (band, page, y) of every band printed.
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    for (const BandLogEntry& e : r.bandLog) out.push_back(e.band + " " + std::to_string(e.page) + " " + std::to_string(e.y));
    return out;
  }
};

class ReportTest : public ::testing::Test {
 protected:
  // The switch belongs to the Report class, not to one report, so TearDown turns it off again for
  // the tests that follow.
  void SetUp() override { Report::setDetailedLogging(true); }
  void TearDown() override { Report::setDetailedLogging(false); }
  support::TempDir dir{"report"};
  Report::PageFileNamer namer() {
    // The returned function captures the test object for its folder, so a report may use it only
    // while the test runs; page 2 becomes "page2.wmf".
    return [this](long page, std::string& path) {
      path = dir / ("page" + std::to_string(page) + ".wmf");
      return rt::Status::success();
    };
  }
};

TEST_F(ReportTest, DetailsPaginateByTheBodyWithHeaderAndFooterOnEveryPage) {
  Fixture f;
  f.r.setPageFileNamer(namer());
  f.r.open();
  // The body runs from 1000 to 2000. Four details fill it exactly; a fifth would end at 2250, so
  // page 1 gets its footer and the fifth prints at 1000 on page 2.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(f.r.print("?DETAIL").ok());
  // No further detail pushes the last page out, so its footer and its file come from this call.
  ASSERT_TRUE(f.r.endLastPage().ok());
  EXPECT_EQ(f.log(), (std::vector<std::string>{"?HEADER 1 500", "?DETAIL 1 1000", "?DETAIL 1 1250", "?DETAIL 1 1500",
                                               "?DETAIL 1 1750", "?FOOTER 1 10000", "?HEADER 2 500", "?DETAIL 2 1000",
                                               "?FOOTER 2 10000"}));
  ASSERT_EQ(f.r.pages().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(f.r.pages()[1]));
  // Index 5 is page 1's footer, after the header at 0 and the details at 1 to 4; index 8 is page
  // 2's footer.
  EXPECT_EQ(f.r.bandLog[5].texts, (std::vector<std::pair<std::string, std::string>>{{"?PAGENO", "1"}}));
  EXPECT_EQ(f.r.bandLog[8].texts[0].second, "2");
}

TEST_F(ReportTest, APageFeedBandStartsAPageOnlyAfterADetail) {
  Fixture f;
  f.r.setPageFileNamer(namer());
  ASSERT_TRUE(f.r.print(*f.feed).ok());  // nothing on the page yet: no empty page
  ASSERT_TRUE(f.r.print(*f.detail).ok());
  // Page 1 now holds a detail, so this feed ends it and prints at the top of page 2. Being 50
  // high, it puts the next detail at 1050.
  ASSERT_TRUE(f.r.print(*f.feed).ok());
  ASSERT_TRUE(f.r.print(*f.detail).ok());
  ASSERT_TRUE(f.r.endLastPage().ok());
  EXPECT_EQ(f.log(), (std::vector<std::string>{"?HEADER 1 500", "?PAGEFEED 1 1000", "?DETAIL 1 1050", "?FOOTER 1 10000",
                                               "?HEADER 2 500", "?PAGEFEED 2 1000", "?DETAIL 2 1050", "?FOOTER 2 10000"}));
}

TEST_F(ReportTest, VariablesPrintThroughTheirPicturesAndHiddenControlsNeitherPrintNorTakeRoom) {
  Fixture f;
  f.r.setPageFileNamer(namer());
  struct Row {
    const char* name;
    double amount;
    // The expected texts show the pictures at work: "@s10" cuts the name to ten characters, the
    // "b" of the number picture prints zero as blank, and -7.125 rounds away from zero to -7.13.
    std::vector<std::pair<std::string, std::string>> printed;
  } rows[] = {
      {"Harbour Street Bridge", 1234.5, {{"?NAME", "Harbour St"}, {"?AMOUNT", "1,234.50"}}},
      {"Zero", 0, {{"?NAME", "Zero"}, {"?AMOUNT", ""}}},
      {"Owed", -7.125, {{"?NAME", "Owed"}, {"?AMOUNT", "-7.13"}}},
  };
  for (const Row& row : rows) {
    f.name = row.name;
    f.amount = row.amount;
    ASSERT_TRUE(f.r.print(*f.detail).ok());
    EXPECT_EQ(f.r.bandLog.back().texts, row.printed) << row.name;
    EXPECT_EQ(f.r.bandLog.back().height, 250);  // the hidden 900-high box takes no room
  }
  // The flag counts at the time of printing, so it can change between bands. The three rows end at
  // 1750, so this 900-high band no longer fits and goes to page 2; pages()[0] below is the page
  // with the rows.
  f.r.control("?TALL").hidden = false;
  ASSERT_TRUE(f.r.print(*f.detail).ok());
  EXPECT_EQ(f.r.bandLog.back().height, 900);
  ASSERT_TRUE(f.r.endLastPage().ok());
  std::ifstream in(f.r.pages()[0], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("Harbour St"), std::string::npos);
  EXPECT_EQ(bytes.str().find("Harbour Street"), std::string::npos);
}

TEST_F(ReportTest, APageFileThatCannotBeMadeStopsThePrintingAndSaysWhy) {
  Fixture f;
  int calls = 0;
  f.r.setPageFileNamer([&](long page, std::string& path) {
    ++calls;
    if (page != 1) return rt::Status::refused("No room for page " + std::to_string(page));
    path = dir / "page1.wmf";
    return rt::Status::success();
  });
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(f.r.print(*f.detail).ok());  // page 1 is written on the fifth
  EXPECT_EQ(f.r.print(*f.detail).message, "No room for page 2");  // the ninth ends page 2, which cannot be named
  EXPECT_EQ(f.r.status().message, "No room for page 2");
  EXPECT_FALSE(f.r.print(*f.detail).ok());  // and nothing more prints
  // One request for each page: after page 2 is refused the failed status stands, and the next
  // print fails without asking for a name again.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.r.pages(), std::vector<std::string>{dir / "page1.wmf"});

  // Here a name is given but its folder does not exist, so the failure comes when the file is
  // written. One detail does not fill the page, so it shows only at endLastPage.
  Fixture unwritable;
  unwritable.r.setPageFileNamer([&](long, std::string& path) {
    path = dir / "no-such-folder/page.wmf";
    return rt::Status::success();
  });
  ASSERT_TRUE(unwritable.r.print(*unwritable.detail).ok());
  const rt::Status ended = unwritable.r.endLastPage();
  EXPECT_FALSE(ended.ok());
  EXPECT_NE(ended.message.find("no-such-folder"), std::string::npos);
}

TEST_F(ReportTest, PaperCodesAndOrientationGiveThePageSize) {
  struct Case {
    int paper;
    bool landscape;
    int width, height;
  } cases[] = {{paper::Letter, false, 8500, 11000}, {paper::Letter, true, 11000, 8500}, {paper::Legal, false, 8500, 14000},
               {paper::Legal, true, 14000, 8500},   {paper::Ledger, false, 11000, 17000}, {paper::Ledger, true, 17000, 11000},
               {9, false, 8500, 11000}};
  // Landscape swaps width and height. The last case, a code other than the three named ones, gets
  // the size of Letter.
  for (const Case& c : cases) {
    const kits::wmf::Box box = pageSize(c.paper, c.landscape);
    EXPECT_EQ(box.width, c.width) << c.paper << c.landscape;
    EXPECT_EQ(box.height, c.height) << c.paper << c.landscape;
  }
}

TEST_F(ReportTest, AMultiLineTextIsAsTallAsItsTextUpToItsHeight) {
  Report r;
  rt::Str<300> memo;
  Band& b = r.addBand("?DETAIL", BandKind::Detail, 0, 0, 7000, 0);
  // The band's own height is 0, so its printed height is the control's offset of 10 plus the
  // height of the text.
  r.add(b, shows(control("?MEMO", ControlKind::Text, 0, 10, 615, 2281), rt::ref(memo), ""));
  r.setPageFileNamer(namer());
  memo = "short";
  ASSERT_TRUE(r.print(b).ok());
  EXPECT_EQ(r.bandLog.back().height, 10 + 133);  // one 8-point line
  // Fifty characters at eight a line take seven lines, six full and one of two: 10 + 931 = 941.
  memo = std::string(50, 'w');
  ASSERT_TRUE(r.print(b).ok());
  EXPECT_EQ(r.bandLog.back().height, 10 + 133 * 7);  // 8 "w" a line, measured in Arial Narrow's twin
  // At eight a line, 300 characters would need 38 lines, 5054 high, so the control's 2281 is the
  // limit that applies.
  memo = std::string(300, 'w');
  ASSERT_TRUE(r.print(b).ok());
  EXPECT_EQ(r.bandLog.back().height, 10 + 2281);  // no taller than the control
}

}  // namespace
