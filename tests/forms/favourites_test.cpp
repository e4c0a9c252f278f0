// The favourites window over ADM's favourites: reconciled on opening, reopened through the limits windows
// and the form procedures, duplicated without overwriting or half-done copies, removed after a question.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kesm2/forms/favourite_paths.h"
#include "kesm2/forms/favourites.h"
#include "tests/colvane/interrupt_once.h"
#include "tests/forms/favourites_fixture.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/other_station.h"
#include "tests/support/sql.h"

namespace {

namespace fs = std::filesystem;
using namespace formstest;

// Drives the favourites window with a scripted operator and then checks the tables, the form files
// and the recorded procedure calls. The script is queued first, BrowseMemLimit plays it, and
// finish closes it; two tests call DuplicateFavourite directly on the current MEMLIMIT record
// instead. List rows are not RecordIDs: favourite 5 is BOB's, so ADM's rows 1 to 4 are favourites
// 1 to 4, but row 5 is favourite 6 and row 6 is favourite 7. New favourites take their place after
// these.
TEST_F(Favourites, OpeningFollowsRenamesAndDropsFavouritesWhoseReportIsGone) {
  op->expectWindow("Favorite Reports")
      .expect("?UserName", {{"text", "Ann Lee"}})
      .expect("?List", {{"rows", 6}})
      .press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  // The whole table is compared, not just ADM's part: opening ADM's window also drops BOB's
  // favourite 5, whose limits row 77 does not exist, and gives favourite 2 the title its ledger
  // row has now.
  EXPECT_EQ(favourites(), (std::vector<std::string>{
                              "1 ADM APLimits 70000 Vendors with a forty character long name",
                              "2 ADM GLLimits 5 Cash accounts (renamed)",
                              "3 ADM Custom 40 Open jobs",
                              "4 ADM Quillmere 0 Aging.rpt",
                              "6 ADM Quillmere 0 Quotes.rpt",
                              "7 ADM Quillmere 0 Changes.rpt",
                          }));
}

TEST_F(Favourites, SelectOpensTheLimitsWindowWithTheWholeLimitIDAndClearsItOnClosing) {
  op->select("?List", 1).press("?Select").press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  const auto recorded = calls();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].exportName, "BROWSEAPVENDORLISTLIMITS@F");
  // Cut to 16 bits, 70000 would arrive as 4464.
  EXPECT_EQ(recorded[0].handOver, "70000");  // more than 16 bits: never another saved report
  // The global carries the LimitID to the window that is opened, so it has to be zero again
  // afterwards or a later window could take it for its own.
  EXPECT_EQ(kesdata::GLOBALREPORTLIMIT, 0u);
}

TEST_F(Favourites, ACustomFavouriteReopensItsOneViewInTheReportTypeBrowse) {
  // Row 3 is view 40, which belongs to BOB although the favourite is ADM's. The inner browse
  // closes with "?CLOSE" and the favourites window with "?Close", so the order of the two presses
  // matters.
  op->select("?List", 3)
      .press("?Select")
      .expectWindow("Colvane - Job Listing")
      .expect("?LIST", {{"rows", 1}})
      .expect("?INSERT", {{"hidden", true}})
      .press("?CLOSE")
      .press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Job Listing");
  EXPECT_EQ(kesdata::GLOBALREPORTLIMIT, 0u);
}

TEST_F(Favourites, FormFavouritesStartTheirProcedureOnAThreadWithTheFileName) {
  struct Case {
    int row;
    const char* button;
    const char* exportName;
    const char* file;
    int action;
  };
  // For row 6 the expected export has the spelling of the form file's Type line,
  // PrintChangeOrdersQX, and not that of the favourite, PrintChangeOrderQX. Action 0 goes with
  // Print and 1 with Edit.
  const Case cases[] = {{5, "?PrintReport", "PRINTPRICEQUOTEQX@F", "Quotes.rpt", 0},
                        {6, "?EditReport", "PRINTCHANGEORDERSQX@F", "Changes.rpt", 1},
                        {4, "?PrintReport", "PRINTAPAGINGQX@F", "Aging.rpt", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportName);
    // Calls add up across the cases, and each case expects exactly one.
    mods::clearReportFormCalls();
    op->select("?List", c.row).press("?Select").expectWindow("").press(c.button).press("?Close");
    kesm2::BrowseMemLimit();
    op->finish();
    const auto recorded = calls();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].exportName, c.exportName);
    EXPECT_NE(recorded[0].thread, rt::threadNumber());
    EXPECT_EQ(recorded[0].stackSize, 25000);
    // The stored path is handed over in two parts: forms/Quotes.rpt becomes the name "Quotes.rpt"
    // and the folder with its closing slash.
    EXPECT_EQ(recorded[0].globals.REPORTFILENAME.clip(), c.file);
    EXPECT_EQ(recorded[0].globals.REPORTSEARCHPATH.clip(), forms.string() + "/");
    EXPECT_EQ(recorded[0].globals.REPORTEDITACTION, c.action);
  }
}

TEST_F(Favourites, FormFavouritesRunUnderTheFormRights) {
  struct Case {
    std::initializer_list<int> withheld;
    int row;
    const char* button;
    const char* refusal;
  };
  // Withholding 458 must stop printing of the quote form and 459 its editing, while 163 must stop
  // both for the aging form.
  const Case cases[] = {
      {{458}, 5, "?PrintReport", "This user does not have access to the selected report type."},
      {{459}, 5, "?EditReport", "This user does not have access to the selected report type."},
      {{163}, 4, "?PrintReport", "This user does not have access to the selected report type."},
      {{163}, 4, "?EditReport", "This user does not have access to the selected report type."},
  };
  for (const Case& c : cases) {
    rt::OPEN(kesdata::USERFILE_DECL);
    rt::CLEAR(kesdata::USERFILE_DECL);
    kesdata::USR.UserID = "ADM";
    // GET makes ADM's row the current one, so that the PUT below replaces it. The record is then
    // overwritten whole, which also gives back the right that the case before withheld.
    rt::GET(kesdata::USR_Key::KeyUserID);
    kesdata::USR = userWithRights(c.withheld);
    support::PUT(kesdata::USERFILE_DECL);
    rt::CLOSE(kesdata::USERFILE_DECL);
    op->select("?List", c.row).press("?Select").press(c.button).answer(c.refusal, "default").press("?Close");
    kesm2::BrowseMemLimit();
    op->finish();
    // The log needs no clearing between cases because a refused form must start no procedure in
    // any of them.
    EXPECT_TRUE(calls().empty());
  }
  // The wage-rate right guards Print of an earnings form.
  favourite(8, "ADM", "Quillmere", 0, "PrintEarningsDetailQX", "Aging.rpt", (forms / "Aging.rpt").string());
  rt::OPEN(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = "ADM";
  rt::GET(kesdata::USR_Key::KeyUserID);
  // Only 287 is withheld now; 163, missing in the last case, is granted again and cannot cause the
  // refusal.
  kesdata::USR = userWithRights({287});
  support::PUT(kesdata::USERFILE_DECL);
  rt::CLOSE(kesdata::USERFILE_DECL);
  // Favourite 8 is row 7, since favourite 5 is not in ADM's list. Its file is the aging form, so
  // the wage-rate refusal has to come from the report name stored in the favourite.
  op->select("?List", 7).press("?Select").press("?PrintReport").answer("Ann Lee does not have access to view employee wage rates.", "default").press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_TRUE(calls().empty());
}

TEST_F(Favourites, DuplicateCopiesALimitsRowWithTodaysDateAndNoFlag) {
  // The list had six rows, so the copy is the seventh and must be the highlighted one.
  op->select("?List", 1).press("?Duplicate").expect("?List", {{"selected", 7}}).press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  std::vector<kesdata::APLIMITS_Record> limits;
  // The callback runs with each row in the APL buffer and copies the whole record; the string it
  // returns is not used.
  rows(kesdata::APLIMITS_DECL, [&] {
    limits.push_back(kesdata::APL);
    return "";
  });
  ASSERT_EQ(limits.size(), 2u);
  const auto& copy = limits[1];
  // The title holds 40 characters: "Copy of " takes 8, which leaves the first 32 of the source's
  // title.
  EXPECT_EQ(copy.ReportTitle.clip(), "Copy of Vendors with a forty character l");
  EXPECT_EQ(copy.Date, kToday);
  // The source has flag 7, so a plain copy of its record would fail here.
  EXPECT_EQ(copy.Flag, 0);
  EXPECT_EQ(copy.Reserved1150.clip(), "settings kept as they are");
  EXPECT_EQ(copy.Report, limits[0].Report);
  EXPECT_EQ(favourites().back(), "8 ADM APLimits " + std::to_string(copy.LimitID) + " Copy of Vendors with a forty character l");
}

TEST_F(Favourites, DuplicateCopiesAViewWithItsColumnsOnlyAndKeepsItsOwner) {
  op->select("?List", 3).press("?Duplicate").press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  const auto views = rows(kesdata::CRHEADER_DECL, [] {
    return std::to_string(kesdata::CRH.ReportID) + " " + kesdata::CRH.UserID.clip() + " " + kesdata::CRH.ReportTitle.clip();
  });
  ASSERT_EQ(views.size(), 2u);
  // The ReportID is cut off because its value is not fixed. ADM makes the copy, yet the view stays
  // BOB's; only the new favourite is ADM's.
  EXPECT_EQ(views[1].substr(views[1].find(' ')), " BOB Copy of Open jobs");
  const std::string copyID = views[1].substr(0, views[1].find(' '));
  const auto columns = rows(kesdata::CRDETAIL_DECL, [] { return std::to_string(kesdata::CRD.ReportID); });
  // The source's columns carry ReportID 40, so counting the new ID finds the copied ones alone.
  EXPECT_EQ(std::count(columns.begin(), columns.end(), copyID), 5);
  // The one filter element belongs to view 40 and must not be copied along.
  EXPECT_EQ(count(kesdata::CRLIMITS_DECL), 1);
  EXPECT_EQ(favourites().back(), "8 ADM Custom " + copyID + " Copy of Open jobs");
}

TEST_F(Favourites, DuplicatingAFormNeverOverwritesAnotherFile) {
  // Row 4 is the original both times, because the first copy is added further down. The second
  // round finds "Copy of Aging.rpt" taken and has to number its file.
  op->select("?List", 4).press("?Duplicate").select("?List", 4).press("?Duplicate").press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_TRUE(fs::exists(forms / "Copy of Aging.rpt"));
  EXPECT_TRUE(fs::exists(forms / "Copy (2) of Aging.rpt"));
  const auto all = favourites();
  EXPECT_EQ(all[all.size() - 2], "8 ADM Quillmere 0 Copy of Aging.rpt");
  EXPECT_EQ(all.back(), "9 ADM Quillmere 0 Copy (2) of Aging.rpt");
}

TEST_F(Favourites, DuplicatingASourceGoneMeanwhileAddsNothing) {
  for (rt::ULong id : {1u, 3u}) {
    // The saved report vanishes after the list was filled.
    if (id == 1) {
      rt::OPEN(kesdata::APLIMITS_DECL);
      kesdata::APL.LimitID = 70000;
      rt::GET(kesdata::APL_Key::KeyLimitID);
      support::DELETE(kesdata::APLIMITS_DECL);
      rt::CLOSE(kesdata::APLIMITS_DECL);
    } else {
      rt::OPEN(kesdata::CRHEADER_DECL);
      kesdata::CRH.ReportID = 40;
      rt::GET(kesdata::CRH_Key::KeyReportID);
      support::DELETE(kesdata::CRHEADER_DECL);
      rt::CLOSE(kesdata::CRHEADER_DECL);
    }
    rt::OPEN(kesdata::MEMLIMIT_DECL);
    kesdata::ML.RecordID = id;
    // DuplicateFavourite takes no argument and works on the favourite in the ML buffer, so the
    // record is read, and the file kept open, before the call.
    rt::GET(kesdata::ML_Key::KeyRecordID);
    op->answer("This report definition has been deleted.", "default");
    EXPECT_EQ(kesm2::DuplicateFavourite(), 0u);
    rt::CLOSE(kesdata::MEMLIMIT_DECL);
  }
  op->finish();
  // All seven are still there, BOB's favourite 5 included, because the window that would drop it
  // was never opened.
  EXPECT_EQ(favourites().size(), 7u);
  EXPECT_EQ(count(kesdata::CRHEADER_DECL), 0);
  EXPECT_EQ(count(kesdata::APLIMITS_DECL), 0);
}

TEST_F(Favourites, ADuplicateThatFailsAnywhereLeavesNeitherTheCopyNorItsFavourite) {
  add(kesdata::JCLIMITS_DECL, [] {
    kesdata::JCL.LimitID = 12;
    kesdata::JCL.ReportTitle = "North jobs";
  });
  favourite(9, "ADM", "JCLimits", 12, "J/C Job Listing", "North jobs");
  struct Case {
    rt::ULong id;
    const char* insertFailure;  // the suffix of a failed insert of the copied row
  };
  for (const Case& c : {Case{1, " Inserting APLimits"}, Case{9, " Inserting JCCimits"}, Case{3, " Inserting CRHeader"}}) {
    const rt::ULong id = c.id;
    SCOPED_TRACE(id);
    int failures = 0;
    bool insertFailed = false;
    // Each pass sets the interruption further on, at 1, 4, 7 and so forth, until a pass ends
    // without it having fired. This takes the fault through the steps of the duplication.
    for (long long n = 1;; n += 3) {
      // Counted anew in each pass, because a pass that succeeds leaves its copy and favourite
      // behind.
      const long long favouritesBefore = count(kesdata::MEMLIMIT_DECL);
      const long long limitsBefore = count(kesdata::APLIMITS_DECL) + count(kesdata::JCLIMITS_DECL) +
                                     count(kesdata::CRHEADER_DECL) + count(kesdata::CRDETAIL_DECL);
      // A fresh operator for each pass keeps the dialog count below to that pass alone.
      auto sweep = std::make_shared<rt::ScriptedOperator>();
      sweep->answer("", "default");
      rt::OperatorScope sweepScope(sweep);
      rt::OPEN(kesdata::MEMLIMIT_DECL);
      kesdata::ML.RecordID = id;
      rt::GET(kesdata::ML_Key::KeyRecordID);
      ASSERT_EQ(rt::ErrorCode(), 0);
      rt::ULong added = 0;
      bool fired = false;
      {
        // The fault lives only for this block, so that closing the file and counting the rows run
        // undisturbed; fired() must be read before it goes.
        colvanetest::InterruptOnce fault(n);
        added = kesm2::DuplicateFavourite();
        fired = fault.fired();
      }
      rt::CLOSE(kesdata::MEMLIMIT_DECL);
      const long long limitsAfter = count(kesdata::APLIMITS_DECL) + count(kesdata::JCLIMITS_DECL) +
                                    count(kesdata::CRHEADER_DECL) + count(kesdata::CRDETAIL_DECL);
      // The result decides and not fired: a pass may be interrupted and still succeed, and then
      // both the copy and its favourite must exist.
      if (added == 0) {
        ++failures;
        EXPECT_EQ(count(kesdata::MEMLIMIT_DECL), favouritesBefore) << n;
        // The sum takes in CRDETAIL, so a view's columns left without their header would show up
        // too.
        EXPECT_EQ(limitsAfter, limitsBefore) << n;
        EXPECT_EQ(sweep->dialogs().size(), 1u) << n;
        if (!sweep->dialogs().empty() && sweep->dialogs()[0].request.text.find(c.insertFailure) != std::string::npos) insertFailed = true;
      } else {
        EXPECT_EQ(count(kesdata::MEMLIMIT_DECL), favouritesBefore + 1) << n;
        EXPECT_GT(limitsAfter, limitsBefore) << n;
      }
      if (!fired) break;
    }
    // Guards the sweep itself: if the fault hardly ever hit, the checks on failure would pass
    // without having tested anything.
    EXPECT_GT(failures, 3);
    EXPECT_TRUE(insertFailed) << c.insertFailure;
  }
}

TEST_F(Favourites, RemoveAsksAndDeletesOnlyTheFavourite) {
  // The second "?Remove" comes without a new select, so answering "&No" must leave the row
  // highlighted.
  op->select("?List", 4)
      .press("?Remove")
      .answer("Are you sure you want to delete the highlighted record?", "&No")
      .press("?Remove")
      .answer("Are you sure you want to delete the highlighted record?", "&Yes")
      .expect("?List", {{"rows", 5}})
      .press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  // Seven at first, less BOB's favourite 5 dropped on opening and the one removed.
  EXPECT_EQ(favourites().size(), 5u);
  EXPECT_TRUE(fs::exists(forms / "Aging.rpt"));
  EXPECT_EQ(op->dialogs()[0].request.caption, "Confirm Delete");
}

// Remove acts on the favourite as the list showed it: one another station renamed after the list read it,
// or while the question is open, is not removed ("This record was changed by another station. Those changes
// will now be displayed.", the list read again shows the new title); one it removed is said to be gone,
// before the question when it went before it.
TEST_F(Favourites, RemoveIsMeasuredAgainstTheFavouriteAsTheListShowedIt) {
  const std::string changed = "This record was changed by another station. Those changes will now be displayed.";
  const std::string gone = "This record was deleted by another station.";
  struct Case {
    const char* name;
    rt::ULong id;         // the favourite of the list's fourth row
    const char* theirs;   // the other station's write of it
    bool whileAsked;      // else once the list shows it highlighted
    bool asked;
    const std::string said;
    const char* title;    // its title by SQL afterwards ("" when it is gone)
    int listed;
  };
  // The cases build on each other in one table. Favourite 4 is renamed twice and then deleted,
  // which leaves five rows and moves favourite 6 up to row 4 for the last case; its deletion
  // leaves four.
  const Case cases[] = {
      {"renamed first", 4, "UPDATE MEMLIMIT SET ReportTitle='Aged.rpt', _rev=_rev+1", false, true, changed, "Aged.rpt", 6},
      {"renamed while asked", 4, "UPDATE MEMLIMIT SET ReportTitle='Old.rpt', _rev=_rev+1", true, true, changed, "Old.rpt", 6},
      {"removed first", 4, "DELETE FROM MEMLIMIT", false, false, gone, "", 5},
      {"removed while asked", 6, "DELETE FROM MEMLIMIT", true, true, gone, "", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = " WHERE RecordID=" + std::to_string(c.id);
    auto ran = std::make_shared<support::OtherStationOperator>();
    const auto theirs = [&] { support::sqlValue(c.theirs + id); };
    if (c.whileAsked)
      ran->whileAsked.emplace_back("Are you sure", theirs);
    else
      ran->writes.push_back({[](const rt::Window& w) { return w.control("?List").selected == 4; }, theirs});
    ran->select("?List", 4).press("?Remove");
    if (c.asked) ran->answer("Are you sure you want to delete the highlighted record?", "&Yes");
    ran->answer(c.said, "default").expect("?List", {{"rows", c.listed}}).press("?Close");
    {
      rt::OperatorScope scope(ran);
      kesm2::BrowseMemLimit();
    }
    ran->finish();
    // When the record was gone before the question, the message is the only dialog; otherwise the
    // question comes first.
    ASSERT_EQ(ran->dialogs().size(), c.asked ? 2u : 1u);
    EXPECT_EQ(ran->dialogs().back().request.caption, "Record Was Not Updated");
    EXPECT_EQ(ran->dialogs().back().request.text, c.said);
    // The inner SELECT yields NULL when the row is gone, and ifnull turns that into the "" the
    // case expects.
    EXPECT_EQ(support::sqlValue("SELECT ifnull((SELECT trim(ReportTitle) FROM MEMLIMIT" + id + "), '')"), c.title);
  }
  EXPECT_TRUE(fs::exists(forms / "Aging.rpt"));
}

TEST_F(Favourites, AHeaderClickResortsTheListAndTheHighlightedRowIsTheOneReopened) {
  using Rows = std::vector<std::vector<std::string>>;
  const Rows byTitle{{"Aging.rpt"}, {"Cash accounts (renamed)"}, {"Changes.rpt"}, {"Open jobs"}, {"Quotes.rpt"}, {kTitle40}};
  const Rows byTitleDescending(byTitle.rbegin(), byTitle.rend());
  const Rows byReportType{{kTitle40, "A/P Vendor Listing"}, {"Cash accounts (renamed)", "G/L Detail Listing"},
                          {"Open jobs", "Job Listing"},     {"Aging.rpt", "PrintAPAgingQX"},
                          {"Changes.rpt", "PrintChangeOrderQX"}, {"Quotes.rpt", "PrintPriceQuoteQX"}};
  // The order of the RecordIDs 1, 2, 3, 4, 6, 7, as the list stands before any click.
  const Rows keyOrder{{kTitle40}, {"Cash accounts (renamed)"}, {"Open jobs"}, {"Aging.rpt"}, {"Quotes.rpt"}, {"Changes.rpt"}};
  // Row 0 is the header. Clicks on column 1 go from ascending to descending and back to key order,
  // and a click on column 2 then sorts by report type. That order and the highlight must outlast
  // the visit to the view browse.
  op->click("MouseLeft", "?List", 0, 1)
      .expect("?List", {{"rows", byTitle}})
      .click("MouseLeft", "?List", 0, 1)
      .expect("?List", {{"rows", byTitleDescending}})
      .click("MouseLeft", "?List", 0, 1)
      .expect("?List", {{"rows", keyOrder}})
      .click("MouseLeft", "?List", 0, 2)
      .expect("?List", {{"rows", byReportType}})
      .select("?List", 3)
      .press("?Select")
      .expectWindow("Colvane - Job Listing")
      .press("?CLOSE")
      .expect("?List", {{"rows", byReportType}, {"selected", 3}})
      .press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Job Listing");
}

TEST_F(Favourites, ADuplicateBeyondTheFirstPageIsHighlighted) {
  // Six more favourites make twelve rows, more than the ten the list holds at a time.
  for (rt::ULong id = 8; id <= 13; ++id) {
    const std::string name = "Extra " + std::to_string(id) + ".rpt";
    std::ofstream(forms / name) << "Type=PrintAPAgingQX\n";
    favourite(id, "ADM", "Quillmere", 0, "PrintAPAgingQX", name.c_str(), (forms / name).string());
  }
  // The jump to the end highlights "Extra 13.rpt". Its copy is the thirteenth favourite and shows
  // as the last of the ten loaded rows.
  op->key("Ctrl+PgDn", "?List")
      .press("?Duplicate")
      .expect("?List", {{"rows", 10}, {"selected", 10}})
      .press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_TRUE(fs::exists(forms / "Copy of Extra 13.rpt"));
}

TEST_F(Favourites, AFormFavouriteWhoseFileIsGoneSaysSo) {
  // The favourite still appears as row 5: a missing form file is reported on "?Select", whereas a
  // missing limits row removes the favourite on opening.
  fs::remove(forms / "Quotes.rpt");
  op->select("?List", 5).press("?Select").answer("This report has been deleted.", "default").press("?Close");
  kesm2::BrowseMemLimit();
  op->finish();
  EXPECT_TRUE(calls().empty());
  // Paths with backslashes must split as well. The folder keeps its last separator, so folder and
  // name joined give the path again, and a bare name has an empty folder.
  EXPECT_EQ(kesm2::FolderPart("C:\\Forms\\Aging.rpt"), "C:\\Forms\\");
  EXPECT_EQ(kesm2::FileNamePart("C:\\Forms\\Aging.rpt"), "Aging.rpt");
  EXPECT_EQ(kesm2::FolderPart("Aging.rpt"), "");
}

}  // namespace
