// The RFI print: what each page shows by print mode and range, the parties and the company block, the
// logo, and the ways a run ends (nothing to print, a cancel) without stale data or page files left behind.
#include <png.h>

#include <cstring>
#include <filesystem>

#include "kesm2/projectdocs/project_documents.h"
#include "platform/kesdata/files/all_files.h"
#include "tests/projectdocs/rfi_print_fixture.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"
#include "tests/support/fixture_writes.h"

namespace {

using namespace projectdocstest;
using Lines = std::vector<std::string>;

TEST_F(RFIPrint, ARangeTakesItsNumbersInTextOrderEachOnItsOwnPage) {
  for (const char* n : {"9", "10", "2", "100", "90", "1"}) addRFI({n});
  struct Case {
    bool selected;
    const char* from;
    const char* to;
    Lines numbers;
  } cases[] = {
      {true, "10", "9", {"10", "100", "2", "9"}},  // 90 sorts after 9
      {false, "", "", {"1", "10", "100", "2", "9", "90"}},
      {true, "3", "4", {""}},  // a range of none still prints its one form, without a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + std::string("..") + c.to);
    range(c.selected, c.from, c.to);
    print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    Lines numbers;
    for (const auto& page : pages()) {
      numbers.push_back(text(page, "?PDR:NUMBER"));
      EXPECT_EQ(text(page, "?PDR:NUMBER:2"), numbers.back());
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(last().pages, c.numbers.size());
    EXPECT_FALSE(std::filesystem::exists(last().folder)) << last().folder;
  }
}

// Another station saves the "Generate RFIs" row after the print read it: the run's save of the row keeps
// the other station's change, says nothing, and the print goes on.
TEST_F(RFIPrint, AnotherStationsSaveOfTheRowWhileItPrintsIsKept) {
  addRFI({"1"});
  range(true, "1", "1");
  auto other = std::make_shared<support::OtherStationOperator>();
  other->writes = {{[](const rt::Window& w) { return w.helpTopic == "PrintRFI"; },
                    [] { support::sqlValue("UPDATE POLIMITS SET POTo = '9', _rev = _rev + 1 WHERE LimitID = 1"); }}};
  scope.reset();
  op = other;
  scope = std::make_unique<rt::OperatorScope>(other);
  print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(pages().size(), 1u);
  EXPECT_EQ(support::sqlValue("SELECT POFrom || '|' || POTo FROM POLIMITS WHERE LimitID = 1"), "1|9");
}

TEST_F(RFIPrint, PartyBlocksCloseUpAndAPartyThatCannotBeReadPrintsBlank) {
  addRFI({"1", "O", 0, "Acme Supply", "V", 12});
  addRFI({"2", "O", 0, "Harbour Trust", "C", 345});
  addRFI({"3", "O", 0, "Gone Ltd", "S", 99});  // vendor 99 does not exist
  addRFI({"4", "X", 0, "Nobody", "", 0});
  print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  const auto p = pages();
  ASSERT_EQ(p.size(), 4u);
  const Lines company{"12 Quay Road", "Portland, ME  04101", "207-555-0100  FAX207-555-0199", ""};
  EXPECT_EQ(block(p[0], "?COMPANY"), company);
  // A vendor without a first address line: the second address, the city line, blank.
  EXPECT_EQ(block(p[0], "?SUBMITTEDTO"), (Lines{"Acme Supply", "Unit 4", "Bangor, ME  04401", ""}));
  // The own company: its closed-up first three lines.
  EXPECT_EQ(block(p[0], "?SUBMITTEDBY"),
            (Lines{"Kestrin Builders", "12 Quay Road", "Portland, ME  04101", "207-555-0100  FAX207-555-0199"}));
  EXPECT_EQ(block(p[1], "?SUBMITTEDTO"), (Lines{"Harbour Trust", "", "", ""}));
  // Never the address of the party printed before.
  EXPECT_EQ(block(p[2], "?SUBMITTEDTO"), (Lines{"Gone Ltd", "", "", ""}));
  EXPECT_EQ(block(p[3], "?SUBMITTEDBY"), (Lines{"Kestrin Builders", "", "", ""}));
  EXPECT_EQ(block(p[3], "?SUBMITTEDTO"), (Lines{"Nobody", "", "", ""}));
  for (const auto& page : p) {
    EXPECT_EQ(text(page, "?COMPANYNAME"), "Kestrin Builders");
    EXPECT_EQ(text(page, "?STRING1"), "Request for Information");
  }
}

TEST_F(RFIPrint, TwoRFIsOfOneNumberEachPrintTheirOwnParties) {
  addRFI({"5", "O", 0, "Acme Supply", "V", 12});
  addRFI({"5", "O", 0, "Harbour Trust", "C", 345});
  print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
  const auto p = pages();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(text(p[0], "?SUBMITTEDTOONE"), "Acme Supply");
  EXPECT_EQ(text(p[1], "?SUBMITTEDTOONE"), "Harbour Trust");
}

TEST_F(RFIPrint, TheDummyAndOneNumberPrintOnePageAndAMissingNumberPrintsNothing) {
  addRFI({"7"});
  addRFI({"8"});
  addRFI({"9"});
  struct Case {
    const char* filter;
    std::size_t pages;
    const char* number;
    const char* to;
  } cases[] = {
      {"9999999999", 1, "", ""},  // the buffer's number is never shown on a blank form
      {"8", 1, "8", "Acme Supply"},
      {"8 ", 1, "8", "Acme Supply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    kesdata::PDR.Number = "7";
    kesdata::PDR.SentTo = "Stale Party";
    print(c.filter, [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    ASSERT_EQ(pages().size(), c.pages);
    EXPECT_EQ(text(pages()[0], "?PDR:NUMBER"), c.number);
    EXPECT_EQ(text(pages()[0], "?PDR:NUMBER:2"), c.number);
    EXPECT_EQ(text(pages()[0], "?SUBMITTEDTOONE"), c.to);
    EXPECT_EQ(text(pages()[0], "?COMPANYONE"), "12 Quay Road");
  }
  // A number that names no RFI: the message counts the RFIs, and no preview comes.
  for (const char* filter : {"6", "8888888888888888"}) {
    kits::preview::clearPreviewRecords();
    EXPECT_EQ(print(filter, [](rt::ScriptedOperator& s) { s.answer("Your Limits have excluded all 3 records!", 1); }),
              abc::RequestCancelled);
    EXPECT_EQ(op->dialogs().back().request.caption, "Nothing to Print...");
    EXPECT_EQ(last().pages, 0u);
    EXPECT_TRUE(kits::preview::previewRecords().empty());
  }
}

TEST_F(RFIPrint, NothingToPrintCountsTheRFIs) {
  clearLimits();  // no limits row: the report is never opened
  struct Case {
    int rfis;
    const char* text;
  } cases[] = {{0, "The primary file has no records!"},
               {1, "Your Limits have excluded the one record!"},
               {2, "Your Limits have excluded both records!"},
               {3, "Your Limits have excluded all 3 records!"}};
  int added = 0;
  for (const Case& c : cases) {
    while (added < c.rfis) addRFI({std::to_string(++added)});
    op->answer(c.text, 1);
    run(kesm2::PrintRFI);
    EXPECT_EQ(op->dialogs().back().request.caption, "Nothing to Print...");
    EXPECT_EQ(op->dialogs().back().request.buttons, Lines{"&Ok"});
  }
}

// A grey PNG picture `width` x `height` pixels.
void writePicture(const std::string& path, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_GRAY;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height), 128);
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

TEST_F(RFIPrint, TheLogoIsScaledAndPlacedByItsPlacement) {
  addRFI({"1"});
  writePicture(dir + "/logo.png", 48, 96);  // 500 wide and 1000 high at 96 to the inch
  struct Case {
    const char* placement;
    bool logo, company;
    int imageX, companyX;
  } cases[] = {
      {"", true, true, 500, 1500},
      {"C", true, true, 230, 1500 - 920 + 510},
      {"L", true, false, 500, 1500},
      {"N", false, true, 500, 1500},
  };
  rt::ULong id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    add(kesdata::IMAGES_DECL, [&] {
      kesdata::IMG.RecordID = ++id;
      kesdata::IMG.Type = "RFILogo";
      kesdata::IMG.NumericID = 1;
      kesdata::IMG.FileName = dir + "/logo.png";
      kesdata::IMG.ImageSize = 120;
      kesdata::IMG.Placement = c.placement;
    });
    print("", [](rt::ScriptedOperator& s) { s.press("?CLOSE"); });
    const auto page = pages().at(0);
    EXPECT_EQ(page.count("?IMAGE1") == 1, c.logo);
    EXPECT_EQ(page.count("?COMPANYNAME") == 1, c.company);
    EXPECT_EQ(page.count("?COMPANYONE") == 1, c.company);
    const auto& image = last().controls.at("?IMAGE1");
    if (c.logo) {
      EXPECT_EQ(image.width, 510);
      EXPECT_EQ(image.height, 1020);
      EXPECT_EQ(image.x, c.imageX);
    }
    if (c.company) {
      EXPECT_EQ(last().controls.at("?COMPANYTHREE").x, c.companyX);
    }
    // The next case's row is the only logo row.
    rt::OPEN(kesdata::IMAGES_DECL);
    rt::SET(kesdata::IMAGES_DECL);
    for (rt::NEXT(kesdata::IMAGES_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::IMAGES_DECL))
      support::DELETE(kesdata::IMAGES_DECL);
    rt::CLOSE(kesdata::IMAGES_DECL);
  }
}

TEST_F(RFIPrint, CancelAsksTwiceAndEachAnswerEndsAsItSays) {
  for (const char* n : {"1", "2", "3"}) addRFI({n});
  // 30 limits rows: the first prints the three RFIs in the first timer event, 25 rows are read in it.
  for (rt::ULong id = 2; id <= 30; ++id) limits(false, "", "", id, "Other Report");
  struct Case {
    const char* name;
    int sure;     // "Are you sure": 1 Yes, 2 No
    int partial;  // Yes/No/Ignore, 0 when not asked
    bool preview;
    std::size_t previewPages;
    long long rowsRead;
  } cases[] = {
      {"no: the run goes on", 2, 0, true, 3, 30},
      {"yes, preview so far", 1, 1, true, 3, 26},
      {"yes, no preview", 1, 2, false, 0, 26},
      {"yes, ignore: one row a timer event", 1, 3, false, 0, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kits::preview::clearPreviewRecords();
    kesdata::REPORTFILTER = "";
    op->timers(1).press("?PROGRESS:CANCEL").answer("Are you sure you want to CANCEL this Report?", c.sure);
    if (c.partial) op->answer("Preview Report generated so far?", c.partial);
    if (c.partial == 3) {
      // One more timer event reads one row; a second cancel then stops without a preview.
      op->timers(1).press("?PROGRESS:CANCEL").answer("CANCEL", 1).answer("generated so far", 2);
    }
    if (c.preview) op->idle().press("?CLOSE");
    EXPECT_EQ(run(kesm2::PrintRFI), abc::RequestCancelled);
    EXPECT_EQ(kits::preview::previewRecords().size(), c.preview ? 1u : 0u);
    if (c.preview) {
      EXPECT_EQ(kits::preview::previewRecords()[0].pages, c.previewPages);
    }
    EXPECT_EQ(last().rowsRead, c.rowsRead);
    EXPECT_FALSE(std::filesystem::exists(last().folder));
  }
  // Without pages the first Yes stops at once.
  op->press("?PROGRESS:CANCEL").answer("CANCEL", 1);
  kits::preview::clearPreviewRecords();
  EXPECT_EQ(run(kesm2::PrintRFI), abc::RequestCancelled);
  EXPECT_TRUE(kits::preview::previewRecords().empty());
  EXPECT_EQ(op->dialogs().back().request.buttons, (Lines{"&Yes", "&No"}));
  EXPECT_EQ(op->dialogs().back().request.caption, "Question");
}

// The register's Print previews the highlighted RFI on any company: where the limits window never opened,
// it first makes the "Generate RFIs" row as that window's first opening does; a row that is there keeps
// its range.
TEST_F(RFIPrint, TheRegistersPrintPreviewsTheHighlightedRFIWithOrWithoutTheLimitsRow) {
  addRFI({"7"});
  struct Case {
    const char* what;
    bool rowThere;
    const char* rowAfter;
  } cases[] = {{"a new company", false, "ADM|*Standard Report|80066|0||"},
               {"a row with a range", true, "|||1|1|2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rowThere) range(true, "1", "2");
    else clearLimits();
    kits::preview::clearPreviewRecords();
    kesdata::USERID = "ADM";
    op->set("?SelectedJob", "100").select("?Browse", 1).press("?Print").idle().press("?CLOSE").press("?Close");
    run(kesm2::BrowseRFI);
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(kits::preview::previewRecords().size(), 1u);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(text(pages()[0], "?PDR:NUMBER:2"), "7");
    EXPECT_EQ(rows(kesdata::POLIMITS_DECL,
                   [] {
                     using kesdata::POL;
                     return POL.UserID.clip() + "|" + POL.ReportTitle.clip() + "|" + (POL.Date ? std::to_string(POL.Date) : "") +
                            "|" + std::to_string(POL.SelectedPONumbers) + "|" + POL.POFrom.clip() + "|" + POL.POTo.clip();
                   }),
              std::vector<std::string>{c.rowAfter});
  }
}

}  // namespace
