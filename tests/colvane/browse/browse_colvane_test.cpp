// The view library window over the sample company: the tree, rights, the lock rule, favourites, duplicate,
// export and import with the replace-or-rename prompt, and the result-window stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "kesm2/colvane/library/browse_colvane.h"
#include "kesm2/colvane/library/browse_colvane_exchange.h"
#include "kesm2/colvane/library/browse_colvane_tree.h"
#include "kesm2/colvane/library/clx_exchange.h"
#include "kesm2/colvane/library/clx_format.h"
#include "kesm2/colvane/library/import_warning.h"
#include "kesm2/colvane/library/view_actions.h"
#include "kesm2/colvane/library/view_rights.h"
#include "platform/classlib/window/windowerrors.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/memlimit.h"
#include "platform/modules/libs/document_archive.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/modules/libs/kesar.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/store.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/kesdata/files/rtree2.h"
#include "platform/kesdata/files/userfile.h"
#include "platform/kesdata/files/limlist.h"
#include "tests/colvane/browse/sample_company.h"
#include "tests/support/files.h"
#include "tests/support/fixture_writes.h"
#include "tests/support/other_station.h"
#include "tests/runtime/store/fault_vfs.h"
#include "tests/support/sql.h"

namespace {

using browsetest::kSampleViews;
using browsetest::SampleCompany;
using kesdata::CRDETAIL_DECL;
using kesdata::CRHEADER_DECL;
using kesdata::CRLIMITS_DECL;

// Binary mode keeps the CR LF pairs of exported files as they are on disk. A path that can't be
// opened gives an empty string, so a missing file shows up as a failed comparison in the test that
// reads it.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The has-views mark of a report type's work row.
int hasViewsMark(const std::string& type) {
  // Returns -1 when no work row carries the name, so a type that is missing from the tree can be
  // told from one that is there with its mark at 0. The scan reads on after a match, so with two
  // rows of the same name the later one would decide.
  rt::OPEN(kesdata::RTREE2_DECL);
  int mark = -1;
  rt::SET(kesdata::RTREE2_DECL);
  for (;;) {
    rt::NEXT(kesdata::RTREE2_DECL);
    // Reading past the last row sets the error code, which is the loop's only way out.
    if (rt::ErrorCode()) break;
    if (kesdata::RT2.Name == type) mark = kesdata::RT2.HasViews;
  }
  rt::CLOSE(kesdata::RTREE2_DECL);
  return mark;
}

// The totals here explain the row counts of the tree tests below: an expanded tree shows groups
// plus types, 12 + 54 = 66 rows, or 11 + 45 = 56 in the generic edition.
TEST(ViewRights, TableHas12GroupsAnd54TypesIn11And45ForTheGenericEdition) {
  struct Case {
    bool generic;
    int groups, types;
  };
  for (Case c : {Case{false, 12, 54}, Case{true, 11, 45}}) {
    int groups = 0, types = 0;
    for (const auto& g : kesm2::reportTypeGroups()) {
      if (!kesm2::groupVisible(g, c.generic)) continue;
      ++groups;
      // The visibility result is added as 0 or 1. Types of a hidden group are not reached at all,
      // since the loop has already gone on to the next group.
      for (const auto& t : g.types) types += kesm2::typeVisible(g, t, c.generic);
    }
    EXPECT_EQ(groups, c.groups) << c.generic;
    EXPECT_EQ(types, c.types) << c.generic;
  }
  EXPECT_EQ(kesm2::reportTypeRightByte("Receipt Listing"), kesm2::reportTypeRightByte("AR Invoice Listing"));
  EXPECT_EQ(kesm2::reportTypeRightByte("Timesheet Detail"), 257);
  // -1 is the answer for a name that has no right of its own. The next test shows the effect: VEW,
  // who is refused Trial Balance, may still open Notes.
  EXPECT_EQ(kesm2::reportTypeRightByte("Notes"), -1);
  // Trailing blanks are ignored in the lookup, so a blank-padded field can be passed as it is;
  // letter case is not ignored.
  EXPECT_EQ(kesm2::reportTypeRightByte("Trial Balance   "), 116);
  EXPECT_EQ(kesm2::reportTypeRightByte("trial balance"), -1);  // names compare exactly
}

TEST_F(SampleCompany, RightsFollowTheUserRowAndAUserWithoutOneHasNone) {
  struct Case {
    const char* user;
    const char* type;
    bool allowed;
  };
  // ZZZ stands for a user with no row and the empty string for no user at all. Both are refused
  // types that need a right, while ZZZ still gets Post Log, so a missing row takes away rights but
  // does not close the types that ask for none.
  const Case cases[] = {{"ADM", "Trial Balance", true},   {"VEW", "Trial Balance", false}, {"VEW", "Receipt Listing", false},
                        {"VEW", "Notes", true},           {"ZZZ", "Trial Balance", false}, {"ZZZ", "Post Log", true},
                        {"ZZZ", "Job Listing", false},    {"", "Employee Listing", false}};
  for (const Case& c : cases) EXPECT_EQ(kesm2::userHasReportTypeRight(c.user, c.type), c.allowed) << c.user << " " << c.type;
}

TEST_F(SampleCompany, TreeWorkRowsAreRebuiltWithTheHasViewsMarks) {
  // The sample's one view of a type taken away, so that the type has none.
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "DELETE FROM CRDETAIL WHERE ReportID IN (SELECT ReportID FROM CRHEADER WHERE rtrim(ReportType) = 'Posted Invoice Analysis'); "
                         "DELETE FROM CRHEADER WHERE rtrim(ReportType) = 'Posted Invoice Analysis'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The full tree is rebuilt over the generic one and the generic one over the full one, so rows
  // left from an earlier rebuild would upset the counts in the loop or the two totals after it.
  for (bool generic : {false, true, false}) {
    ASSERT_EQ(kesm2::RebuildViewTreeRows(generic).message, "");
    kesm2::ViewTree tree;
    ASSERT_TRUE(tree.Load());
    // A freshly loaded tree lists its groups only, all closed; the types appear with ExpandAll.
    EXPECT_EQ(tree.Nodes().size(), generic ? 11u : 12u);
    ASSERT_TRUE(tree.ExpandAll());
    // 11 groups and 45 types make 56 rows, 12 groups and 54 types make 66. This is an ASSERT
    // because the lines below index into the list.
    ASSERT_EQ(tree.Nodes().size(), generic ? 56u : 66u);
    EXPECT_EQ(tree.Nodes()[0].text, "General Ledger");
    // General Ledger is node 0 and its five types are nodes 1 to 5, which puts the second group at
    // node 6 and that group's first type at node 7. A type added to the first group shifts these
    // indexes.
    EXPECT_EQ(tree.Nodes()[5].text, "Trial Balance");
    EXPECT_EQ(tree.Nodes()[5].icon, kesm2::kIconHasViews);
    EXPECT_EQ(tree.Nodes()[7].text, "Posted Invoice Analysis");
    EXPECT_EQ(tree.Nodes()[7].icon, kesm2::kIconNoViews);
    EXPECT_EQ(tree.Nodes().back().text, "Post Log");
    // Closing a group takes its types out of the list; opening it brings them back.
    tree.Close(1);
    // Five types leave the list: 66 - 5 = 61, or 56 - 5 = 51. Close and Open count rows from 1
    // while Nodes() is indexed from 0, so Close(1) acts on Nodes()[0], whose level turns negative
    // while it is closed.
    EXPECT_EQ(tree.Nodes().size(), generic ? 51u : 61u);
    EXPECT_EQ(tree.Nodes()[0].level, -1);
    tree.Open(1);
    EXPECT_EQ(tree.Nodes()[1].text, "Transaction Report");
  }
  // Only one set of this tree's rows is kept, however often it is rebuilt.
  EXPECT_EQ(count(kesdata::RTREE1_DECL), 12);
  // All 54 types are stored because the last rebuild of the loop was for the full edition; ending
  // on the generic one would change both totals.
  EXPECT_EQ(count(kesdata::RTREE2_DECL), 54);
}

// The operator's steps are queued first and BrowseColvane then plays them, so each script has to
// end by closing the window. Both editions go through the same steps and differ only in the row
// counts.
TEST_F(SampleCompany, WindowShowsTheTreeClosedThenExpandedAndContracted) {
  for (bool generic : {false, true}) {
    kesdata::GENERIC = generic ? 1 : 0;
    op->expect("?RELTREE", {{"rows", generic ? 11 : 12}});
    op->press("?EXPAND").expect("?RELTREE", {{"rows", generic ? 56 : 66}});
    op->press("?CONTRACT").expect("?RELTREE", {{"rows", generic ? 11 : 12}});
    // Opening row 1 adds the five types of General Ledger, 12 + 5 = 17 or 11 + 5 = 16, and
    // Ctrl+Left takes the same five away again.
    op->expand("?RELTREE", 1).expect("?RELTREE", {{"rows", generic ? 16 : 17}});
    op->key("Ctrl+Left", "?RELTREE").expect("?RELTREE", {{"rows", generic ? 11 : 12}});
    op->press("?CLOSE");
    kesm2::BrowseColvane();
    op->finish();
  }
}

TEST_F(SampleCompany, ViewOpensTheResultWindowWithTheViewAndItsQueues) {
  op->press("?EXPAND").selectText("?RELTREE", "Trial Balance").expect("?LIST", {{"rows", 1}});
  op->press("?VIEW").expectWindow("Colvane - Trial Balance").press("?Close");
  op->press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  // Checked with ASSERT because the next line takes a reference to the first entry, which must
  // exist.
  ASSERT_EQ(kesm2::viewReportLog().size(), 1u);
  const auto& call = kesm2::viewReportLog()[0];
  EXPECT_EQ(call.viewMode, "V");
  EXPECT_EQ(call.reportFilter, "Trial Balance");
  EXPECT_EQ(call.reportID, viewId("Monthly Trial Balance"));
  EXPECT_GT(call.availableRows, 0u);
  // The window is handed the view's definition and no data: three used columns, one of them
  // sorted, and a list of available columns, while the data queue is still empty.
  EXPECT_EQ(call.dataRows, 0u);
  EXPECT_EQ(call.usedRows, 3u);
  EXPECT_EQ(call.sortRows, 1u);
}

// The right is checked for view, change, insert and delete before anything opens or is written.
// Adding a favourite in the same session succeeds, which shows that the refusals come from the
// action and not from the report type being closed to the user.
TEST_F(SampleCompany, UserWithoutTheRightIsRefusedBeforeTheResultWindow) {
  kesdata::USERID = "VEW";
  op->press("?EXPAND").selectText("?RELTREE", "Trial Balance");
  for (const char* action : {"?VIEW", "?CHANGE", "?INSERT", "?DELETE"})
    op->press(action).answer("sufficient access level", 1);
  // Duplicate and favourites need no right.
  op->press("?MEMORIZE").answer("now been added", 1).press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  EXPECT_TRUE(kesm2::viewReportLog().empty());
  EXPECT_EQ(op->dialogs()[0].request.caption, kesm2::kInsufficientAccessCaption);
  EXPECT_EQ(op->dialogs()[0].request.text, kesm2::kInsufficientAccessText);
  EXPECT_EQ(op->dialogs()[0].request.icon, rt::icon::Exclamation);
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
  // One beep for each of the four refusals; the message that the favourite was added makes none.
  EXPECT_EQ(rt::beeps().size(), 4u);
}

TEST_F(SampleCompany, ActionsThatNeedAViewDoNothingWithoutOne) {
  // A group is selected: no views are listed, and no action shows anything or writes anything.
  op->selectText("?RELTREE", "General Ledger").expect("?LIST", {{"rows", 0}});
  // Insert is in the list too: with a group selected there is no report type for a new view to
  // belong to. The script gives no answers, so a message from one of these actions would show in
  // the dialog check below.
  for (const char* action : {"?VIEW", "?CHANGE", "?DELETE", "?DUPLICATE", "?EXPORT", "?MEMORIZE", "?INSERT"}) op->press(action);
  op->press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  EXPECT_TRUE(op->dialogs().empty());
  EXPECT_TRUE(kesm2::viewReportLog().empty());
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
  EXPECT_EQ(count(kesdata::MEMLIMIT_DECL), 0);
  for (kesm2::ViewAction a : {kesm2::ViewAction::View, kesm2::ViewAction::Change})
    EXPECT_FALSE(kesm2::OpenViewInResultWindow(a, 0));
  // The window is now left out and the actions are called directly with 0, the id that viewId also
  // gives for a title it does not find. Each has to turn it down by itself instead of relying on
  // the window to have checked the selection.
  EXPECT_EQ(kesm2::DeleteView(0), kesm2::DeleteOutcome::NoView);
  EXPECT_EQ(kesm2::AddViewToFavourites(0), kesm2::FavouriteOutcome::NoView);
  EXPECT_FALSE(kesm2::DuplicateView(0, true).status.ok());
}

// The view library's Delete acts on the view as its list shows it: another station's save of the view since
// the list read it is refused and the list read again; a view it deleted is said to be gone, unasked, or
// after the question when it went while the question was open.
TEST_F(SampleCompany, TheLibrarysDeleteIsMeasuredAgainstTheViewItsListShows) {
  // The id is fetched once, before the cases rename and delete the row; a later lookup by title
  // would fail after the first of them.
  const rt::ULong id = viewId("Monthly Trial Balance");
  const std::string where = " WHERE ReportID = " + std::to_string(id);
  struct Case {
    std::string theirs;
    bool duringQuestion;  // the other station writes while the delete is asked, else before it is pressed
    const char* said;
    bool asked;
    const char* left;  // views of the id by SQL afterwards
  };
  // The three cases are a changed row, a row gone before the delete is pressed, and a row that
  // goes while the question is open. Only the second is reported without the question being asked,
  // as there is nothing left to confirm.
  const Case cases[] = {
      {"UPDATE CRHEADER SET ReportTitle = 'Their Trial Balance', _rev = _rev + 1" + where, false,
       "This record was changed by another station. Those changes will now be displayed.", true, "1"},
      {"DELETE FROM CRHEADER" + where, false, "This record was deleted by another station.", false, "0"},
      {"DELETE FROM CRHEADER" + where, true, "This record was deleted by another station.", true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirs + (c.duringQuestion ? " while asked" : ""));
    // Puts the header back under the same id when the case before deleted it. The first case
    // leaves its row in place, only renamed, so there is nothing to insert after it.
    if (support::sqlValue("SELECT count(*) FROM CRHEADER" + where) == "0")
      support::sqlValue("INSERT INTO CRHEADER (ReportID, ReportType, ReportTitle, UserID) VALUES (" + std::to_string(id) +
                        ", 'Trial Balance', 'Monthly Trial Balance', 'ADM')");
    // Each case gets an operator of its own instead of the fixture's, because this one can also
    // write as another station in the middle of the script.
    auto stations = std::make_shared<support::OtherStationOperator>();
    // The write captures the case by reference, which holds because the operator runs within the
    // same turn of the loop.
    const auto theirs = [&c] { support::sqlValue(c.theirs); };
    if (c.duringQuestion)
      stations->whileAsked.emplace_back("Are you sure", theirs);
    else
      stations->writes.push_back({[](const rt::Window& w) {
                                    const rt::Control* list = w.find("?LIST");
                                    // The write waits until the list is filled and has a selected
                                    // row. Made any earlier, it would already be in what the list
                                    // reads, and the delete would find no difference to report.
                                    return list && list->selected > 0 && !list->rows.empty();
                                  },
                                  theirs});
    // The idle step leaves a point between the selection and ?DELETE at which the other station's
    // write can take place: after the list has read the view and before the delete starts.
    stations->press("?EXPAND").selectText("?RELTREE", "Trial Balance").idle().press("?DELETE");
    if (c.asked) stations->answer("Are you sure", "Yes");
    stations->answer(c.said, "OK").press("?CLOSE");
    {
      // The scope installs this operator for the one call only, so it ends before the results are
      // examined.
      rt::OperatorScope scope(stations);
      kesm2::BrowseColvane();
    }
    stations->finish();
    // back() on an empty list is undefined, so a run without dialogs has to stop here.
    ASSERT_FALSE(stations->dialogs().empty());
    EXPECT_EQ(stations->dialogs().back().request.caption, "Record Was Not Updated");
    // The changed view is still there although the operator answered Yes: the answer was given for
    // the row as listed, and the stored row no longer matched it.
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRHEADER" + where), c.left);
  }
}

// The lock depends on the owner still having a user row. PAY, who is not the owner, is refused
// while ADM's row exists and may delete the same view once that row is removed.
TEST_F(SampleCompany, LockedViewOfAnotherUserIsDeletedOnlyOnceItsOwnerIsGone) {
  kesdata::USERID = "PAY";
  const rt::ULong id = viewId("Monthly Trial Balance");
  op->press("?EXPAND").selectText("?RELTREE", "Trial Balance");
  op->press("?DELETE").answer("can only be modified or deleted by user ADM.", 1);
  op->press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  EXPECT_EQ(op->dialogs().back().request.caption, kesm2::kLockedViewCaption);
  // The refusal comes before any part of the view is deleted, so its three columns are still
  // stored.
  EXPECT_EQ(children(CRDETAIL_DECL, id), 3);

  // The owner leaves: the view can be deleted, its columns with it, and the type loses its mark.
  rt::OPEN(kesdata::USERFILE_DECL);
  // The buffer is cleared and only the key field filled, so that the keyed GET finds ADM's row;
  // the delete below acts on the row this makes current.
  rt::CLEAR(kesdata::USERFILE_DECL);
  kesdata::USR.UserID = "ADM";
  rt::GET(kesdata::USR_Key::KeyUserID);
  ASSERT_EQ(rt::ErrorCode(), 0);
  support::DELETE(kesdata::USERFILE_DECL);
  rt::CLOSE(kesdata::USERFILE_DECL);
  // The fixture's operator takes a second script after finish(), and this time the delete leads to
  // the confirmation instead of the refusal.
  op->press("?EXPAND").selectText("?RELTREE", "Trial Balance").press("?DELETE").answer("Are you sure", "Yes");
  op->expect("?LIST", {{"rows", 0}}).press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  EXPECT_EQ(viewId("Monthly Trial Balance"), 0u);
  EXPECT_EQ(children(CRDETAIL_DECL, id), 0);
  // The mark is 0 and not -1: the type keeps its row in the tree and loses only the sign that it
  // has views. That follows because the deleted view was the type's only one.
  EXPECT_EQ(hasViewsMark("Trial Balance"), 0);
}

TEST_F(SampleCompany, OwnerDeletesALockedViewAndNoAnswerKeepsIt) {
  const rt::ULong id = viewId("Monthly Trial Balance");
  // An empty result means that no other user holds the view locked, which is so for the owner.
  EXPECT_FALSE(kesm2::LockingOwner(id).has_value());  // ADM owns it
  // With no window to ask in nothing is asked, and nothing deleted.
  EXPECT_EQ(kesm2::DeleteView(id), kesm2::DeleteOutcome::Cancelled);
  EXPECT_TRUE(op->dialogs().empty());
  rt::Window library("Colvane");  // the view library's, where the question is asked
  library.open();
  // No gives the same outcome as having no window to ask in, and the view survives it; otherwise
  // the second call, answered Yes, would have nothing to delete.
  op->answer("Are you sure", "No");
  EXPECT_EQ(kesm2::DeleteView(id), kesm2::DeleteOutcome::Cancelled);
  op->answer("Are you sure", "Yes");
  EXPECT_EQ(kesm2::DeleteView(id), kesm2::DeleteOutcome::Deleted);
  op->finish();
  EXPECT_EQ(children(CRDETAIL_DECL, id), 0);
}

// A deleted view leaves no row of it in any file it owns: columns, filter elements, their list values,
// every user's favourite mark and its logo with the logo's archived picture, whichever way it is deleted;
// the other views keep theirs.
TEST_F(SampleCompany, ADeletedViewLeavesNoRowOfItInAnyFile) {
  using kesdata::CRL;
  using kesdata::IMG;
  using kesdata::LL;
  using kesdata::ML;
  // The picture has to exist on disk because it is archived from this path. Its content is never
  // shown, so a few bytes will do.
  const std::string picture = dir + "/logo.bmp";
  std::ofstream(picture) << "BM logo";
  std::map<rt::ULong, long long> logoIDs;
  // Everything a view can own, given to the two sample views that have a filter element.
  auto own = [&](rt::ULong reportID) {
    // An ASSERT inside this lambda leaves the lambda only, not the test. A setup that stops
    // halfway is caught by the ASSERT on owned(byWindow) further down, which expects the full set
    // of rows.
    rt::OPEN(kesdata::IMAGES_DECL);
    rt::CLEAR(kesdata::IMAGES_DECL);
    // The new record number goes into the cleared buffer. Clearing after this step would lose it.
    rt::AUTOINC(kesdata::IMAGES_DECL);
    IMG.Type = "Colvane";
    IMG.NumericID = reportID;
    IMG.FileName = picture;
    IMG.Placement = "L";
    support::ADD(kesdata::IMAGES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    // Takes no argument: it works from the image row in the buffer, so it has to be called while
    // the row just added is still current.
    mods::STOREIMAGEFILE();
    // Kept outside the row because the archive is searched by this number, and after the delete
    // the row can no longer supply it.
    logoIDs[reportID] = IMG.RecordID;
    rt::CLOSE(kesdata::IMAGES_DECL);
    rt::OPEN(CRLIMITS_DECL);
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::OPEN(kesdata::MEMLIMIT_DECL);
    // The element ids are collected before the list values are added, since a list value points to
    // a filter element and not to the view.
    std::vector<rt::ULong> elements;
    rt::SET(CRLIMITS_DECL);
    for (rt::NEXT(CRLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(CRLIMITS_DECL))
      if (CRL.ReportID == reportID) elements.push_back(CRL.LimitID);
    ASSERT_FALSE(elements.empty());
    for (rt::ULong element : elements) {
      rt::CLEAR(kesdata::LIMLIST_DECL);
      rt::AUTOINC(kesdata::LIMLIST_DECL);
      // The file name is part of the link: LimitID alone is a bare number, and the rows are
      // counted below by both fields together.
      LL.LimitFile = "CRLimits";
      LL.LimitID = element;
      LL.StringValue = "100";
      support::ADD(kesdata::LIMLIST_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    }
    // Marks of two users, so that a delete which removes only the current user's favourite would
    // be noticed.
    for (const char* user : {"ADM", "VEW"}) {
      rt::CLEAR(kesdata::MEMLIMIT_DECL);
      rt::AUTOINC(kesdata::MEMLIMIT_DECL);
      ML.LimitID = reportID;
      ML.LimitFile = kesm2::kFavouriteFile;
      ML.UserID = user;
      support::ADD(kesdata::MEMLIMIT_DECL);
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    }
    rt::CLOSE(kesdata::MEMLIMIT_DECL);
    rt::CLOSE(kesdata::LIMLIST_DECL);
    rt::CLOSE(CRLIMITS_DECL);
  };
  // Rows of each owned file that still belong to the view (list values through their element ids).
  auto owned = [&](rt::ULong reportID, const std::vector<rt::ULong>& elements) {
    // The element ids are passed in because after a delete they can't be read from CRLIMITS any
    // more, and list values left behind would go uncounted.
    long long values = 0, marks = 0;
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::SET(kesdata::LIMLIST_DECL);
    for (rt::NEXT(kesdata::LIMLIST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::LIMLIST_DECL))
      if (LL.LimitFile == "CRLimits" && std::find(elements.begin(), elements.end(), LL.LimitID) != elements.end()) ++values;
    rt::CLOSE(kesdata::LIMLIST_DECL);
    rt::OPEN(kesdata::MEMLIMIT_DECL);
    rt::SET(kesdata::MEMLIMIT_DECL);
    for (rt::NEXT(kesdata::MEMLIMIT_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::MEMLIMIT_DECL))
      if (ML.LimitID == reportID && ML.LimitFile == kesm2::kFavouriteFile) ++marks;
    rt::CLOSE(kesdata::MEMLIMIT_DECL);
    // The logo's row, and its picture in the document archive.
    const std::string logos = support::sqlValue("SELECT count(*) FROM IMAGES WHERE Type = 'Colvane' AND NumericID = " +
                                                std::to_string(reportID));
    std::string entry, data, why;
    const auto logo = logoIDs.find(reportID);
    // A view that was given no logo has no entry in the map, and the archive is not asked; it
    // counts as 0.
    const bool archived = logo != logoIDs.end() && mods::readStoredDocument(logo->second, picture, entry, data, why);
    // The order of the counts is header, columns, filter elements, list values, favourite marks,
    // logo rows, and last 1 or 0 for the archived picture. The expected lists below rely on it.
    return std::vector<long long>{children(CRHEADER_DECL, reportID), children(CRDETAIL_DECL, reportID),
                                  children(CRLIMITS_DECL, reportID), values, marks, std::stoll(logos), archived ? 1 : 0};
  };
  auto elementsOf = [](rt::ULong reportID) {
    std::vector<rt::ULong> elements;
    rt::OPEN(CRLIMITS_DECL);
    rt::SET(CRLIMITS_DECL);
    for (rt::NEXT(CRLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(CRLIMITS_DECL))
      if (CRL.ReportID == reportID) elements.push_back(CRL.LimitID);
    rt::CLOSE(CRLIMITS_DECL);
    return elements;
  };
  const rt::ULong byWindow = viewId("Active Jobs"), byCall = viewId("Ledger by Job"), kept = viewId("Monthly Trial Balance");
  own(byWindow);
  own(byCall);
  // Read while both views still exist, for the counts made after they are deleted.
  const auto windowElements = elementsOf(byWindow), callElements = elementsOf(byCall);
  // Taken after the other two views got their rows, so a later difference can only come from the
  // deletes.
  const std::vector<long long> keptBefore = owned(kept, elementsOf(kept));
  // One header, three columns, one filter element with one list value, the marks of two users, one
  // logo row and one archived picture. Without this check the zeros at the end could come from a
  // setup that stored nothing.
  ASSERT_EQ(owned(byWindow, windowElements), (std::vector<long long>{1, 3, 1, 1, 2, 1, 1}));

  rt::Window library("Colvane");  // the view library's, where the question is asked
  library.open();
  // One answer serves all three deletes: DeleteView asks, DeleteStoredView does not, and its
  // second call on the same id succeeds with nothing left to do.
  op->answer("Are you sure", "Yes");
  EXPECT_EQ(kesm2::DeleteView(byWindow), kesm2::DeleteOutcome::Deleted);
  EXPECT_EQ(kesm2::DeleteStoredView(byCall).message, "");
  EXPECT_EQ(kesm2::DeleteStoredView(byCall).message, "");  // already gone
  op->finish();
  const std::vector<long long> none{0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(owned(byWindow, windowElements), none);
  EXPECT_EQ(owned(byCall, callElements), none);
  EXPECT_EQ(owned(kept, elementsOf(kept)), keptBefore);
}

// A view's logo goes with the view, and its picture leaves the document archive once the delete has been
// committed, whoever commits it: the view library's delete, or the transaction of a caller the delete runs
// in (a copy or an import that replaces the view). A delete rolled back (its commit failing, or the
// caller's transaction rolled back) keeps the view, its logo and the picture.
TEST_F(SampleCompany, AViewsLogoPictureLeavesTheArchiveOnlyWithACommittedDelete) {
  using kesdata::IMG;
  const std::string picture = dir + "/logo.bmp";
  std::ofstream(picture) << "BM logo";
  abc::RouteDeleteConfirmation();  // as the view library's Init routes the question
  rt::Window library("Colvane");     // the view library's, where the question is asked
  library.open();
  struct Case {
    const char* how;
    // Each case deletes the view it is handed and checks its own outcome; the loop below then
    // checks the stored rows and the archive in the same way for all of them.
    std::function<void(rt::ULong view)> deleteIt;
    bool gone;
  };
  // Builds the two caller cases. The inner lambda copies the flag, since it is run long after this
  // call has returned.
  auto inCallersTransaction = [](bool commit) {
    return [commit](rt::ULong view) {
      // Holds both files open from before the transaction begins until after it has ended.
      const rt::OpenFiles files{&CRHEADER_DECL, &kesdata::IMAGES_DECL};
      rt::beginStepTransaction({&CRHEADER_DECL, &kesdata::IMAGES_DECL});
      ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
      // Success here only says that the deletes went through inside the caller's transaction.
      // Whether the view and the picture are gone is settled by the commit or rollback on the next
      // line.
      EXPECT_TRUE(kesm2::DeleteStoredView(view).ok());
      commit ? rt::COMMIT() : rt::ROLLBACK();
      EXPECT_EQ(rt::ErrorCode(), 0) << rt::Error();
    };
  };
  const std::vector<Case> cases = {
      {"the library's delete", [this](rt::ULong view) {
         op->answer("Are you sure", "Yes");
         EXPECT_EQ(kesm2::DeleteView(view), kesm2::DeleteOutcome::Deleted);
       }, true},
      {"the library's delete, its commit failing", [this](rt::ULong view) {
         // The company is closed and opened again so that its database is opened through the fault
         // layer, which has no hold on a connection made before it existed.
         kesdata::closeCompany();
         {
           storetest::FaultVfs vfs;
           kesdata::openCompany(data);
           op->answer("Are you sure", "Yes").answer("Deleting CRHeader", 1);
           // Faults are switched on only now, so that opening the company is not hit, and off
           // again right after the delete, so that closing it can write. The second queued answer
           // is for the error message the failed delete shows.
           storetest::faults().writes = SQLITE_IOERR_WRITE;
           EXPECT_EQ(kesm2::DeleteView(view), kesm2::DeleteOutcome::Failed);
           storetest::faults().writes = 0;
           // Closed inside the block, because the connection must not outlive the layer it was
           // opened through.
           kesdata::closeCompany();
         }
         kesdata::openCompany(data);
       }, false},
      {"a caller's transaction committed", inCallersTransaction(true), true},
      {"a caller's transaction rolled back", inCallersTransaction(false), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A view of its own (a copy of a sample view) with a logo, its picture archived.
    const kesm2::DuplicateOutcome copy = kesm2::DuplicateView(viewId("Active Jobs"), true);
    ASSERT_TRUE(copy.status.ok()) << copy.status.message;
    const std::string view = std::to_string(copy.reportID);
    rt::OPEN(kesdata::IMAGES_DECL);
    rt::CLEAR(kesdata::IMAGES_DECL);
    rt::AUTOINC(kesdata::IMAGES_DECL);
    IMG.Type = "Colvane";
    IMG.NumericID = copy.reportID;
    IMG.FileName = picture;
    IMG.Placement = "L";
    support::ADD(kesdata::IMAGES_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    mods::STOREIMAGEFILE();
    const long long logo = IMG.RecordID;
    rt::CLOSE(kesdata::IMAGES_DECL);
    // Makes sure the picture was archived to begin with; otherwise the 0 expected after a
    // committed delete would prove nothing.
    ASSERT_EQ(support::archivedDocuments(data, logo).size(), 1u);

    c.deleteIt(copy.reportID);
    // Used for both the header and the logo row, which must stay or go together.
    const std::string kept = c.gone ? "0" : "1";
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM CRHEADER WHERE ReportID = " + view), kept);
    EXPECT_EQ(support::sqlValue("SELECT count(*) FROM IMAGES WHERE Type = 'Colvane' AND NumericID = " + view), kept);
    EXPECT_EQ(support::archivedDocuments(data, logo).size(), c.gone ? 0u : 1u);
  }
  op->finish();
}

// The list values of a copied filter element go with it, under the element's new LimitID; the original's stay.
TEST_F(SampleCompany, DuplicateCopiesTheListValuesOfFilterElements) {
  using kesdata::CRL;
  using kesdata::LL;
  const rt::ULong id = viewId("Active Jobs");
  // Returns the values in the order the file is read, without their trailing blanks, so the
  // comparisons below check the order as well.
  auto listOf = [](rt::ULong elementID) {
    std::vector<std::string> values;
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::SET(kesdata::LIMLIST_DECL);
    for (rt::NEXT(kesdata::LIMLIST_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::LIMLIST_DECL))
      if (LL.LimitFile == "CRLimits" && LL.LimitID == elementID) values.push_back(LL.StringValue.clip());
    rt::CLOSE(kesdata::LIMLIST_DECL);
    return values;
  };
  // Gives 0 when the view has no filter element and the last one read when it has several. The
  // sample view has one, so the result is definite.
  auto elementOf = [](rt::ULong reportID) {
    rt::OPEN(CRLIMITS_DECL);
    rt::ULong element = 0;
    rt::SET(CRLIMITS_DECL);
    for (rt::NEXT(CRLIMITS_DECL); rt::ErrorCode() == 0; rt::NEXT(CRLIMITS_DECL))
      if (CRL.ReportID == reportID) element = CRL.LimitID;
    rt::CLOSE(CRLIMITS_DECL);
    return element;
  };
  const rt::ULong element = elementOf(id);
  ASSERT_NE(element, 0u);
  rt::OPEN(kesdata::LIMLIST_DECL);
  // Two values, so that a copy which stops after the first is noticed.
  for (const char* value : {"100", "200"}) {
    rt::CLEAR(kesdata::LIMLIST_DECL);
    rt::AUTOINC(kesdata::LIMLIST_DECL);
    LL.LimitFile = "CRLimits";
    LL.LimitID = element;
    LL.LimitType = "JobID";
    LL.StringValue = value;
    support::ADD(kesdata::LIMLIST_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
  }
  rt::CLOSE(kesdata::LIMLIST_DECL);

  kesm2::DuplicateOutcome copy = kesm2::DuplicateView(id, true);
  ASSERT_TRUE(copy.status.ok()) << copy.status.message;
  const rt::ULong copied = elementOf(copy.reportID);
  ASSERT_NE(copied, 0u);
  // If the copy shared the element's id, both views would read one and the same list, and the two
  // list checks below would pass without anything having been copied.
  EXPECT_NE(copied, element);
  EXPECT_EQ(listOf(copied), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(listOf(element), (std::vector<std::string>{"100", "200"}));
}

TEST_F(SampleCompany, DuplicateTitlesTheCopyAndCopiesColumnsAndFilterElements) {
  struct Case {
    std::string title, expected;
  };
  // The copy's title holds 40 characters, and "Copy of " takes 8 of them. A title of 40 is
  // therefore cut to its first 32, while the third title, exactly 32 long, still fits whole.
  const Case cases[] = {{"Active Jobs", "Copy of Active Jobs"},
                        {std::string(40, 'T'), "Copy of " + std::string(32, 'T')},
                        {"Thirty-two characters long title", "Copy of Thirty-two characters long title"}};
  const rt::ULong id = viewId("Active Jobs");
  // The copy belongs to whoever makes it, not to the owner of the original, so the user is changed
  // to make the two differ.
  kesdata::USERID = "VEW";
  for (const Case& c : cases) {
    rt::OPEN(CRHEADER_DECL);
    // Brings the view's row into the buffer; the PUT below then rewrites that row with the new
    // title.
    ASSERT_TRUE(kesm2::MakeViewCurrent(id));
    kesdata::CRH.ReportTitle = c.title;
    support::PUT(CRHEADER_DECL);
    ASSERT_EQ(rt::ErrorCode(), 0) << rt::Error();
    rt::CLOSE(CRHEADER_DECL);
    kesm2::DuplicateOutcome copy = kesm2::DuplicateView(id, true);
    ASSERT_TRUE(copy.status.ok()) << copy.status.message;
    // DuplicateView leaves the header buffer on the copy, which is why these checks can read CRH
    // without looking the new view up.
    EXPECT_EQ(kesdata::CRH.ReportTitle.clip(), c.expected);
    EXPECT_EQ(kesdata::CRH.UserID.clip(), "VEW");
    EXPECT_EQ(kesdata::CRH.ReportType.clip(), "Job Listing");
    EXPECT_EQ(children(CRDETAIL_DECL, copy.reportID), 3);
    // With true the filter element is copied along with the three columns; the call after the loop
    // passes false and gets the columns alone.
    EXPECT_EQ(children(CRLIMITS_DECL, copy.reportID), 1);
  }
  // The one-type browse's duplicate leaves the filter elements.
  kesm2::DuplicateOutcome copy = kesm2::DuplicateView(id, false);
  ASSERT_TRUE(copy.status.ok());
  EXPECT_EQ(children(CRDETAIL_DECL, copy.reportID), 3);
  EXPECT_EQ(children(CRLIMITS_DECL, copy.reportID), 0);
  EXPECT_TRUE(op->dialogs().empty());
}

TEST_F(SampleCompany, FavouritesNameTheViewByItsWholeReportIdOncePerUser) {
  // A view whose ReportID does not fit 16 bits.
  rt::OPEN(CRHEADER_DECL);
  rt::CLEAR(CRHEADER_DECL);
  // Above 65535, the largest value that 16 bits can hold.
  kesdata::CRH.ReportID = 70001;
  kesdata::CRH.ReportType = "Notes";
  kesdata::CRH.ReportTitle = "Late Notes";
  support::ADD(CRHEADER_DECL);
  rt::CLOSE(CRHEADER_DECL);
  // One answer for each of the three calls below, in their order: added, already there, and added
  // again for another user.
  op->answer("now been added", 1).answer("already been added", 1).answer("now been added", 1);
  EXPECT_EQ(kesm2::AddViewToFavourites(70001), kesm2::FavouriteOutcome::Added);
  EXPECT_EQ(kesm2::AddViewToFavourites(70001), kesm2::FavouriteOutcome::AlreadyAdded);
  kesdata::USERID = "PAY";
  EXPECT_EQ(kesm2::AddViewToFavourites(70001), kesm2::FavouriteOutcome::Added);
  op->finish();
  EXPECT_EQ(op->dialogs()[1].request.caption, kesm2::kAlreadyFavouriteCaption);
  // ADM and PAY have one mark each; ADM's second attempt wrote none.
  EXPECT_EQ(count(kesdata::MEMLIMIT_DECL), 2);
  EXPECT_TRUE(kesm2::IsFavouriteView(70001, "ADM"));
  // 70001 - 65536 = 4465 is what would remain of the id if it were cut to 16 bits. A mark found
  // under that number would mean the id had been shortened somewhere.
  EXPECT_FALSE(kesm2::IsFavouriteView(70001 - 65536, "ADM"));
  rt::OPEN(kesdata::MEMLIMIT_DECL);
  rt::SET(kesdata::MEMLIMIT_DECL);
  // Either user's mark may come first, which does not matter: the fields checked are the same in
  // both.
  rt::NEXT(kesdata::MEMLIMIT_DECL);
  EXPECT_EQ(kesdata::ML.LimitID, 70001u);
  EXPECT_EQ(kesdata::ML.LimitFile.clip(), "Custom");
  EXPECT_EQ(kesdata::ML.Report.clip(), "Notes");
  EXPECT_EQ(kesdata::ML.ReportTitle.clip(), "Late Notes");
  rt::CLOSE(kesdata::MEMLIMIT_DECL);
}

using ExportImport = SampleCompany;

// ExportImport is only another name for the fixture, so these tests get the same sample company
// but run under a suite name of their own. This one uses a single exported file for three imports:
// cancelled, replacing, and renamed.
TEST_F(ExportImport, ExportWritesTheViewAndImportReplacesOrRenames) {
  const std::string path = dir + "/jobs.clx";
  op->chooseFile(path).answer("email attachment", "&No");
  ASSERT_TRUE(kesm2::ExportColvaneView(viewId("Active Jobs"), "Job Listing"));
  const std::string text = readFile(path);
  // 16 characters cover the CRH tag, a tab, the 11 letters of the report type and the second tab,
  // so the check reaches exactly to where the title begins.
  EXPECT_EQ(text.substr(0, 16), "CRH\tJob Listing\t");
  EXPECT_EQ(op->dialogs()[0].request.caption, kesm2::kExportDialogTitle);
  EXPECT_EQ(op->dialogs()[1].request.caption, kesm2::kEmailCaption);
  // Remembered because a replacing import stores the view under a new id, and the old one is
  // needed to check that nothing was left under it.
  const rt::ULong original = viewId("Active Jobs");

  // The same view exists: Cancel changes nothing.
  op->answer("exported Colvane file", "&Export File").chooseFile(path).expectWindow("Replace Existing View?").press("?CANCEL");
  kesm2::ImportColvaneViews();
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);

  // Replace: the view gets a new ReportID with its columns and filter element.
  op->answer("exported Colvane file", "&Export File").chooseFile(path).press("?PROCEED");
  kesm2::ImportColvaneViews();
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
  const rt::ULong replaced = viewId("Active Jobs");
  EXPECT_NE(replaced, original);
  // The total number of headers can't show columns left under the old id, so they are counted
  // separately.
  EXPECT_EQ(children(CRDETAIL_DECL, original), 0);
  EXPECT_EQ(children(CRDETAIL_DECL, replaced), 3);
  EXPECT_EQ(children(CRLIMITS_DECL, replaced), 1);

  // New title: the imported title itself is refused, another one is taken.
  op->answer("exported Colvane file", "&Export File").chooseFile(path);
  // Choosing 2 switches from replacing to renaming, and that is when the title entry becomes
  // visible.
  op->set("?MOD:REPLACE", "2").expect("?MOD:REPORTTITLE", {{"hidden", false}});
  // The first ?PROCEED still has the imported title in the entry and is refused; the window stays
  // open, so a new title can be typed and ?PROCEED pressed again.
  op->press("?PROCEED").answer("different View Title", 1).set("?MOD:REPORTTITLE", "Jobs Again").press("?PROCEED");
  kesm2::ImportColvaneViews();
  op->finish();
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews + 1);
  EXPECT_EQ(children(CRDETAIL_DECL, viewId("Jobs Again")), 3);
  // Renaming leaves the existing view alone: it still has the id it got from the replacing import.
  EXPECT_EQ(viewId("Active Jobs"), replaced);
  bool sawDuplicated = false;
  // All the dialogs are searched because the fixture's operator has collected them since the
  // export, so the refusal has no obvious index.
  for (const auto& d : op->dialogs()) sawDuplicated |= d.request.caption == kesm2::kTitleDuplicatedCaption;
  EXPECT_TRUE(sawDuplicated);
}

TEST_F(ExportImport, ExportMailsTheFileThroughTheMailWindow) {
  const std::string path = dir + "/mail.clx";
  // Set beforehand so that the last line can show that exporting and mailing leave this global as
  // they found it.
  kesdata::REPORTFILTER = "Job Listing";
  op->chooseFile(path).answer("email attachment", "&Yes");
  op->expectWindow("Send Message").set("?To", "pat@example.com").press("?Send");
  ASSERT_TRUE(kesm2::ExportColvaneView(viewId("Active Jobs"), "Job Listing"));
  op->finish();
  // The sent message is read back from the outbox file, where the export's file name must appear.
  const std::string eml = readFile(mods::lastOutboxFile());
  EXPECT_NE(eml.find("mail.clx"), std::string::npos);
  EXPECT_EQ(kesdata::REPORTFILTER.clip(), "Job Listing");
}

// A chosen path longer than PDFFILENAME's 250 characters: the export and the import use it whole (the file
// its first 250 characters name is left alone); with the e-mail offer, it is refused before anything is
// written, since the mail window takes its attachment through that global.
TEST_F(ExportImport, APathLongerThanTheFileNameGlobalIsUsedWholeOrRefusedForMail) {
  // Each turn adds 31 characters, so from a shorter start the folder ends up 200 to 230 long. The
  // 250th character of the path then falls inside the file name, and the shortened path names
  // another file in the same folder.
  std::string folder = dir;
  while (folder.size() < 200) folder += "/" + std::string(30, 'd');
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/" + std::string(80, 'v') + ".clx";
  ASSERT_GT(path.size(), 250u);
  const std::string cut = path.substr(0, 250);
  // This file sits where a shortened path would lead. An export that lost the end of its path
  // would overwrite it, and an import would read this text in place of a view.
  std::ofstream(cut, std::ios::binary) << "precious";

  op->chooseFile(path).answer("email attachment", "&No");
  ASSERT_TRUE(kesm2::ExportColvaneView(viewId("Active Jobs"), "Job Listing"));
  EXPECT_EQ(readFile(path).substr(0, 16), "CRH\tJob Listing\t");
  EXPECT_EQ(readFile(cut), "precious");

  op->answer("exported Colvane file", "&Export File").chooseFile(path).press("?PROCEED");
  kesm2::ImportColvaneViews();
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);  // the view was replaced from the whole path's file

  // The earlier export is removed so that finding no file at this path afterwards shows that the
  // refused export wrote nothing.
  std::filesystem::remove(path);
  op->chooseFile(path).answer("email attachment", "&Yes").answer("longer than the 250 characters", 1);
  EXPECT_FALSE(kesm2::ExportColvaneView(viewId("Active Jobs"), "Job Listing"));
  op->finish();
  // The message is built from the whole path, not from the shortened one.
  EXPECT_EQ(op->dialogs().back().request.text, kesm2::PathTooLongToMailText(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(readFile(cut), "precious");
}

// An import whose file has short lines imports them and says how many at the end.
TEST_F(ExportImport, ShortLinesAreCountedInTheClosingMessage) {
  const std::string path = dir + "/short.clx";
  // Both the header line and the column line end before all their fields are given, which makes
  // the 2 in the message. The fields present are enough to store a view under its title.
  std::ofstream(path, std::ios::binary) << "CRH\tJob Listing\tShort Lines\r\nCRD\tJob #\tJob Number\t1\r\n";
  op->answer("exported Colvane file", "&Export File").chooseFile(path).answer("2 lines of the file hold fewer fields", 1);
  kesm2::ImportColvaneViews();
  op->finish();
  EXPECT_EQ(op->dialogs().back().request.text, kesm2::clxShortLinesMessage(2));
  EXPECT_NE(viewId("Short Lines"), 0u);
}

TEST_F(ExportImport, FileWhoseFirstLineIsNotAHeaderIsRefused) {
  const std::string path = dir + "/bad.clx";
  // The second line would be a valid header by itself. It is there to show that the import refuses
  // the file on its first line and does not search on for a view to take.
  std::ofstream(path, std::ios::binary) << "CRD\tJob Number\tJob Number\t1\r\nCRH\tJob Listing\tSneaky\r\n";
  op->answer("exported Colvane file", "&Export File").chooseFile(path).answer("not a Colvane View export file", 1);
  kesm2::ImportColvaneViews();
  op->finish();
  EXPECT_EQ(op->dialogs().back().request.text, kesm2::kClxNotAViewFile);
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);
  EXPECT_EQ(viewId("Sneaky"), 0u);
}

TEST_F(SampleCompany, StandInDeletesANewViewThatWasNotAcceptedAndStoresOneThatWas) {
  kesdata::REPORTFILTER = "Notes";
  // The function stands in for the user's work in the result window, and its result says whether
  // the new view was accepted.
  kesm2::setViewReportDefinition([] { return false; });
  // The call returns true even though the view was not accepted, so its result tells only that the
  // window was opened; the log entry tells what became of the view.
  EXPECT_TRUE(kesm2::OpenViewInResultWindow(kesm2::ViewAction::Add, 0));
  EXPECT_TRUE(kesm2::viewReportLog().back().removed);
  // Back at the sample's number: the refused view leaves no header behind.
  EXPECT_EQ(count(CRHEADER_DECL), kSampleViews);

  kesm2::setViewReportDefinition([] {
    auto& st = kesm2::rw();
    st.LocalReportTitle = "Note Review";
    // The queue buffer keeps what was last in it, so it is cleared before a row is filled; fields
    // not set here would otherwise carry old values into the new row.
    kesm2::clearQueueBuffer(st.UsedQueue);
    st.UsedQueue.buf.UQColumnName = "Subject";
    st.UsedQueue.buf.UQFieldName = "Subject";
    st.UsedQueue.buf.UQOrder = 1;
    st.UsedQueue.buf.UQPicture = "@s30";
    st.UsedQueue.buf.UQUserPicture = "@s30";
    st.UsedQueue.add();
    kesm2::clearQueueBuffer(st.SortQueue);
    // The sign and the sort position are stored together: "-" and 1 become the SortID "-1" checked
    // below, and the subtotal code "S" becomes 1.
    st.SortQueue.buf.SQSign = "-";
    st.SortQueue.buf.SQFieldName = "Subject";
    st.SortQueue.buf.SQSubtotal = "S";
    st.SortQueue.buf.SQSort = 1;
    st.SortQueue.add();
    return true;
  });
  EXPECT_TRUE(kesm2::OpenViewInResultWindow(kesm2::ViewAction::Add, 0));
  // Taken only after the call that adds the entry, since back() would otherwise be the refused
  // view from the first half.
  const auto& call = kesm2::viewReportLog().back();
  EXPECT_EQ(call.viewMode, "I");
  EXPECT_EQ(call.selectFieldsMode, "I");
  EXPECT_TRUE(call.stored);
  const rt::ULong id = viewId("Note Review");
  ASSERT_NE(id, 0u);
  EXPECT_EQ(id, call.reportID);
  rt::OPEN(CRDETAIL_DECL);
  // Clearing leaves the rest of the key at its lowest value, so SET with the ReportID filled in
  // places the file before the view's first column and NEXT reads that one.
  rt::CLEAR(CRDETAIL_DECL);
  kesdata::CRD.ReportID = id;
  rt::Key key = kesdata::CRD_Key::KeyReportID;
  rt::SET(key, key);
  rt::NEXT(CRDETAIL_DECL);
  EXPECT_EQ(kesdata::CRD.ColumnName.clip(), "Subject");
  EXPECT_EQ(kesdata::CRD.SortID.clip(), "-1");
  EXPECT_EQ(kesdata::CRD.Subtotal, 1);
  rt::CLOSE(CRDETAIL_DECL);
  EXPECT_TRUE(op->dialogs().empty());
}

TEST_F(SampleCompany, AddingTheFirstViewOfATypeMarksItsNode) {
  // The sample's one view of the type taken away.
  ASSERT_EQ(sqlite3_exec(rt::threadConnection(),
                         "DELETE FROM CRDETAIL WHERE ReportID IN (SELECT ReportID FROM CRHEADER WHERE rtrim(ReportType) = 'Item Listing'); "
                         "DELETE FROM CRHEADER WHERE rtrim(ReportType) = 'Item Listing'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Accepts a view that has a title and no columns, which is enough for it to be stored and to
  // count as the type's first.
  kesm2::setViewReportDefinition([] {
    kesm2::rw().LocalReportTitle = "First Items";
    return true;
  });
  op->press("?EXPAND").selectText("?RELTREE", "Item Listing").expect("?LIST", {{"rows", 0}});
  // The list shows the new view before the window is closed, so it is read again after the insert
  // and not only when the window is next opened.
  op->press("?INSERT").expect("?LIST", {{"rows", 1}}).press("?CLOSE");
  kesm2::BrowseColvane();
  op->finish();
  // The mark is read from the stored work row and not from the window, which is closed by now.
  EXPECT_EQ(hasViewsMark("Item Listing"), 1);
  EXPECT_EQ(kesm2::viewReportLog().back().reportFilter, "Item Listing");
}

}  // namespace
