// The result window's commands under a scripted user: the owner rule, the fonts, Modify View's rebuild
// and re-sort, OK, the close of a new view, Print and its pop-up, Send To, Reset Sort and the header-click
// sort sequences.
#include <gtest/gtest.h>

#include <functional>

#include "kesm2/colvane/catalogue/catalogue.h"
#include "kesm2/colvane/engine/view_report.h"
#include "kesm2/colvane/engine/result_commands.h"
#include "kesm2/colvane/print/print_run.h"
#include "platform/kesdata/files/all_files.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/send_to.h"
#include "platform/kits/spell/jspell.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/scripted.h"
#include "tests/colvane/view_fixture/view_fixture.h"
#include "tests/support/replaced_export.h"
#include "tests/support/fixture_writes.h"

namespace kesm2::testing {
namespace {

using kesdata::CRD;
using kesdata::CRH;
using Ids = std::vector<std::string>;

// A key code is the sum of its modifiers and its button, so one number carries the whole gesture
// to the scripted click.
constexpr int kCtrlClick = rt::key::Ctrl + rt::key::MouseLeft;
constexpr int kCtrlShiftClick = rt::key::Ctrl + rt::key::Shift + rt::key::MouseLeft;

class Commands : public ViewFixture {
 protected:
  void TearDown() override {
    rt::unregisterExport("EXPORTSETTINGS@F");
    ViewFixture::TearDown();
  }
  // What the files hold for one view once its window has closed. widths and sortIds run side by
  // side, one entry per column record, in the order of the detail file's key.
  struct CRH_Stored {
    std::string title;
    long fontSize = 0;
    std::string typeface;
    std::vector<unsigned> widths;
    std::vector<std::string> sortIds;
  };
  static CRH_Stored stored(rt::ULong id);
};

// Reads a view back from the files themselves, not from the window's state. It goes through the
// shared CRH and CRD buffers and leaves them changed, so the tests call it after the window's run
// has ended.
Commands::CRH_Stored Commands::stored(rt::ULong id) {
  CRH_Stored s;
  rt::OPEN(kesdata::CRHEADER_DECL);
  rt::OPEN(kesdata::CRDETAIL_DECL);
  rt::CLEAR(kesdata::CRHEADER_DECL);
  CRH.ReportID = id;
  rt::GET(kesdata::CRH_Key::KeyReportID);
  s.title = CRH.ReportTitle.clip();
  s.fontSize = CRH.FontSize;
  s.typeface = CRH.Typeface.clip();
  // The clear comes before the id is set, so nothing left in the buffer from earlier use becomes
  // part of the key that SET starts from.
  rt::CLEAR(kesdata::CRDETAIL_DECL);
  CRD.ReportID = id;
  rt::SET(kesdata::CRD_Key::KeyReportID);
  while (true) {
    rt::NEXT(kesdata::CRDETAIL_DECL);
    // The loop has two ends: an error when no record follows, and another view's id when one does.
    // Without the second test the next view's columns would be counted with this one's.
    if (rt::ErrorCode() || CRD.ReportID != id) break;
    s.widths.push_back(CRD.Width);
    s.sortIds.push_back(CRD.SortID.clip());
  }
  rt::CLOSE(kesdata::CRDETAIL_DECL);
  rt::CLOSE(kesdata::CRHEADER_DECL);
  return s;
}

// A header with both halves of the owner rule: the owner's name and the lock. The tests here use
// BOB, who is not the user the scripted window runs as.
ViewHeader lockedBy(std::string owner) {
  ViewHeader h;
  h.owner = std::move(owner);
  h.locked = 1;
  return h;
}

ViewHeader titled(std::string title) {
  ViewHeader h;
  h.title = std::move(title);
  return h;
}

// Rows in the order A1..E5 sorted by Category, then the totals row ("").
const Ids kByCategory = {"A1", "B2", "C3", "D4", "E5", ""};

TEST_F(Commands, ProtectedViewRefusesFontsAndModifyButPrintsSendsAndSorts) {
  // BOB is given no user file record here, so the sort refusal speaks of "another user"; the next
  // test adds the record and expects his name.
  const rt::ULong id = addView(lockedBy("BOB"), kColumns);
  bool definitionCalled = false;
  rt::registerExport("SELECTREPORTFIELDS@F", [&] { definitionCalled = true; });
  kesdata::clearSendToCalls();
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.idle();
        // Three commands give three refusals, dialogs 0 to 2, which makes the header click's
        // message dialog 3 in the checks below.
        for (const char* command : {"?DEFAULTFONT", "?FONT", "?EDIT"}) s.press(command).answer("altered by user", 1);
        // Row 0 of the list is its header line and data rows count from 1, so this click asks for
        // a sort while the next one selects a row.
        s.click(rt::key::MouseLeft, "?LIST1", 0, 3).answer("created by", 1);
        s.click(rt::key::MouseLeft, "?LIST1", 2, 3);  // a data row: selected, no message
        s.expect("?LIST1", {{"selected", 2}});
        s.press("?SENDTO").press("?RESETSORT").press("?CANCEL");
      },
      [&] { openView(id); });
  const auto& dialogs = ran->dialogs();
  ASSERT_EQ(dialogs.size(), 4u);
  EXPECT_EQ(dialogs[0].request.text, "This view can only be altered by user BOB.||\tTry making a duplicate.");
  EXPECT_EQ(dialogs[0].request.caption, "Invalid User");
  EXPECT_EQ(dialogs[0].request.icon, rt::icon::Exclamation);
  EXPECT_EQ(dialogs[3].request.text,
            "This view was created by another user and can only be modified by the user who created it.  If you wish "
            "to make changes, try making a copy of this view first.");
  EXPECT_EQ(dialogs[3].request.caption, "Cannot Sort View");
  EXPECT_EQ(dialogs[3].request.icon, rt::icon::Information);
  EXPECT_FALSE(definitionCalled);
  EXPECT_EQ(recordIds(), kByCategory);
  EXPECT_EQ(kesdata::sendToCalls().size(), 1u);
  EXPECT_EQ(stored(id).fontSize, 9);
}

TEST_F(Commands, CannotSortNamesTheCreatorFromTheUserFile) {
  rt::OPEN(kesdata::USERFILE_DECL);
  rt::CLEAR(kesdata::USERFILE_DECL);
  // The user id has to equal the owner given to lockedBy, since the name in the message is found
  // through it.
  kesdata::USR.UserID = "BOB";
  kesdata::USR.FirstName = "Robert";
  kesdata::USR.LastName = "Keel";
  support::ADD(kesdata::USERFILE_DECL);
  rt::CLOSE(kesdata::USERFILE_DECL);
  const rt::ULong id = addView(lockedBy("BOB"), kColumns);
  auto ran = run([](rt::ScriptedOperator& s) { s.idle().click(rt::key::MouseLeft, "?LIST1", 0, 1).answer("Robert Keel and", 1).press("?CANCEL"); },
                [&] { openView(id); });
  EXPECT_EQ(ran->dialogs().size(), 1u);
}

TEST_F(Commands, RestoreFontScalesWidthsByEightNinthsAndOkStoresSizeEight) {
  const rt::ULong id = addView({}, kColumns);
  // The font command works on the open window; OK is what carries the size, the typeface and the
  // scaled widths into the files read back below.
  run([](rt::ScriptedOperator& s) { s.idle().press("?DEFAULTFONT").press("?OK"); }, [&] { openView(id); });
  const CRH_Stored s = stored(id);
  EXPECT_EQ(s.fontSize, 8);
  EXPECT_EQ(s.typeface, "Segoe UI");
  EXPECT_EQ(s.widths, (std::vector<unsigned>{53, 53, 53, 53}));  // 60 x 8/9, the fraction cut off
}

TEST_F(Commands, ChangeFontTakesTheDialogsFontAndScalesByTheNewSize) {
  const rt::ULong id = addView({}, kColumns);
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        // The font call answers the dialog that ?FONT has just opened, so it must follow that
        // press directly. The colour and style are passed along, but only the typeface, size and
        // widths are checked here.
        s.idle().press("?FONT").font({{"name", "Arial"}, {"size", 12}, {"color", 255}, {"style", 700}}).press("?OK");
      },
      [&] { openView(id); });
  EXPECT_EQ(ran->dialogs()[0].request.caption, "Choose Font for Screen and Report");
  const CRH_Stored s = stored(id);
  EXPECT_EQ(s.typeface, "Arial");
  EXPECT_EQ(s.fontSize, 12);
  // The view starts at size 9 with widths of 60, so size 12 gives 60 x 12 / 9 = 80 with no
  // fraction to cut.
  EXPECT_EQ(s.widths, (std::vector<unsigned>{80, 80, 80, 80}));
}

// A font the view's header cannot keep is refused with a word and kept nowhere: a name with characters the
// code page does not have, a name longer than the header's 20 characters, a colour that is no colour.
TEST_F(Commands, AFontTheHeaderCannotKeepIsRefused) {
  // A font offered to the dialog and a piece of the refusal it must bring. The second name has 32
  // characters against the 20 allowed; the third case's colour, 19088743, lies above the limit of
  // 16777215.
  struct Case {
    nlohmann::json font;
    const char* said;
  };
  const Case cases[] = {
      {{{"name", "Boss \xF0\x9F\x91\xB7 \xE4\xB8\xAD\xE6\x96\x87"}, {"size", 12}}, "holds the character \xF0\x9F\x91\xB7"},
      {{{"name", "Liberation Sans Narrow Condensed"}, {"size", 12}}, "longer than the 20 characters"},
      {{{"name", "Arial"}, {"size", 12}, {"color", 19088743}}, "a colour is a number from 0 to 16777215"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.dump());
    // Each case gets a view of its own, so a font wrongly kept by one case could not decide the
    // next.
    const rt::ULong id = addView({}, kColumns);
    // OK is pressed after the refusal on purpose: had the window kept any part of the refused
    // font, this would write it to the file and the checks below would see it.
    auto ran = run([&](rt::ScriptedOperator& s) { s.idle().press("?FONT").font(c.font).answer(c.said, 1).press("?OK"); },
                   [&] { openView(id); });
    const CRH_Stored s = stored(id);
    EXPECT_EQ(s.typeface, "Segoe UI");
    EXPECT_EQ(s.fontSize, 9);
  }
}

TEST_F(Commands, ChangeFontCancelledChangesNothing) {
  const rt::ULong id = addView({}, kColumns);
  // A null font stands for the dialog being cancelled. OK then saves the view all the same, so the
  // old size and widths are checked after a real write.
  run([](rt::ScriptedOperator& s) { s.idle().press("?FONT").font(nullptr).press("?OK"); }, [&] { openView(id); });
  const CRH_Stored s = stored(id);
  EXPECT_EQ(s.fontSize, 9);
  EXPECT_EQ(s.widths, (std::vector<unsigned>{60, 60, 60, 60}));
}

// The definition window's stand-in: each call runs the next step of `steps`.
struct DefinitionStandIn {
  std::vector<std::function<void()>> steps;
  std::size_t calls = 0;
  void install() {
    // The export holds a pointer to this object, so the object must outlive any call of the
    // export. Steps are looked up at the time of the call.
    rt::registerExport("SELECTREPORTFIELDS@F", [this] {
      // The assertion leaves just this lambda. One call too many therefore fails the test without
      // reading past the end of the steps, and the window's script goes on.
      ASSERT_LT(calls, steps.size());
      steps[calls++]();
    });
  }
};

// Plays the definition window's OK. A step that does not call it counts as closed without OK. The
// tests pass 2 when changing a stored view and 1 when defining a new one.
void accept(int result) {
  rw().DefinitionAccepted = 1;
  rw().DefinitionResult = static_cast<rt::Byte>(result);
}

TEST_F(Commands, ModifyViewRebuildsFirstThenResortsKeepingTheTotalsRowLast) {
  const rt::ULong id = addView({}, kColumns);
  DefinitionStandIn definition;
  definition.steps = {
      // The first accepted definition rebuilds although only the sort changed: F6 shows.
      [] { addCategories({{"F6", "Foxtrot", "Day"}}); accept(2); },
      // Then a sort change re-sorts the rows it has: G7 does not show, the totals row stays last.
      [] {
        addCategories({{"G7", "Golf", "Day"}});
        // Queue positions count from 1. get copies the entry into buf and the change is made
        // there; without put the queue itself would keep its old sign.
        rw().SortQueue.get(1);
        rw().SortQueue.buf.SQSign = "-";
        rw().SortQueue.put();
        accept(2);
      },
      // Closed without OK: nothing.
      [] { addCategories({{"H8", "Hotel", "Day"}}); },
  };
  definition.install();
  run([](rt::ScriptedOperator& s) { s.idle().press("?EDIT").idle().press("?EDIT").press("?EDIT").dump("window").press("?CANCEL"); },
      [&] { openView(id); });
  EXPECT_EQ(definition.calls, 3u);
  EXPECT_EQ(recordIds(), (Ids{"F6", "E5", "D4", "C3", "B2", "A1", ""}));
  // Positions count from 1, so the row numbered records() is the last one.
  const DataQueueRecord& totals = rw().DataQueue.row(rw().DataQueue.records());
  // The total adds the lengths of the descriptions, from Alpha's 5 to Foxtrot's 7, which makes 33.
  // Had Golf been read in as well, it would be 37.
  EXPECT_EQ(totals.DQ21, 5 + 5 + 7 + 5 + 4 + 7);
  EXPECT_EQ(lastHeaders(), (Ids{"Category[-]", "Description", "Unit", "Length"}));
}

TEST_F(Commands, OkWithBlankTitleKeepsTheWindowThenSavesInOneGo) {
  const rt::ULong id = addView({}, kColumns);
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.idle().set("?LOCALREPORTTITLE", "").press("?OK").answer("Please supply a report title.", 1);
        // This goes to the same window, which the refused OK left open. The single dialog counted
        // below shows that the second OK had nothing to object to.
        s.set("?LOCALREPORTTITLE", "Renamed").press("?OK");
      },
      [&] { openView(id); });
  ASSERT_EQ(ran->dialogs().size(), 1u);
  EXPECT_EQ(ran->dialogs()[0].request.caption, "No Report Title");
  EXPECT_EQ(ran->dialogs()[0].request.icon, rt::icon::Exclamation);
  const CRH_Stored s = stored(id);
  EXPECT_EQ(s.title, "Renamed");
  // One entry per column: the sort belongs to the first column, ascending and first in rank, and
  // the other three have none.
  EXPECT_EQ(s.sortIds, (Ids{"+1", "", "", ""}));
}

TEST_F(Commands, OkClampsAWidthBeyondTheStoredFieldsRange) {
  const rt::ULong id = addView({}, kColumns);
  DefinitionStandIn definition;
  definition.steps = {[] {
    // The second entry is the second column, so the clamped width must turn up in second place
    // with its neighbours still at 60.
    rw().UsedQueue.get(2);
    rw().UsedQueue.buf.UQWidth = 70000;  // wider than a USHORT holds: 70000 would wrap to 4464
    rw().UsedQueue.put();
    accept(2);
  }};
  definition.install();
  run([](rt::ScriptedOperator& s) { s.idle().press("?EDIT").idle().press("?OK"); }, [&] { openView(id); });
  EXPECT_EQ(stored(id).widths, (std::vector<unsigned>{60, 65535, 60, 60}));
}

TEST_F(Commands, NewViewClosedWithoutOkLeavesNoHeaderColumnsLimitsOrListEntries) {
  // The counts are taken before any window opens and later compared as differences, so records
  // already in the files do not matter.
  const long long headers = count(kesdata::CRHEADER_DECL), columns = count(kesdata::CRDETAIL_DECL),
                  limits = count(kesdata::CRLIMITS_DECL), entries = count(kesdata::LIMLIST_DECL);
  // Plays a user who fills in a whole definition: a title, one column, one filter element and one
  // list entry. Each of the four files thus has something to lose when the view is given up.
  rt::registerExport("SELECTREPORTFIELDS@F", [] {
    ReportWriterState& st = rw();
    st.LocalReportTitle = "New";
    addCategoryColumn();
    // The filter dialog writes its elements (and their list entries) as it goes.
    rt::OPEN(kesdata::CRLIMITS_DECL);
    rt::OPEN(kesdata::LIMLIST_DECL);
    rt::CLEAR(kesdata::CRLIMITS_DECL);
    // The number is drawn after the clear, which would otherwise wipe it, and before the add,
    // which stores it.
    rt::AUTOINC(kesdata::CRLIMITS_DECL);
    // The filter element is tied to the new view through the id in the header buffer, so the
    // window must have numbered its header before it calls the definition.
    kesdata::CRL.ReportID = CRH.ReportID;
    kesdata::CRL.FieldName = "Cost Category";
    kesdata::CRL.Operator = "is in this list:";
    support::ADD(kesdata::CRLIMITS_DECL);
    rt::CLEAR(kesdata::LIMLIST_DECL);
    rt::AUTOINC(kesdata::LIMLIST_DECL);
    kesdata::LL.LimitFile = "CRLimits";
    // The list entry points at its filter element by number. The element's buffer still holds that
    // number from the add just above, so the order of the two blocks matters.
    kesdata::LL.LimitID = kesdata::CRL.LimitID;
    kesdata::LL.StringValue = "A1";
    support::ADD(kesdata::LIMLIST_DECL);
    rt::CLOSE(kesdata::LIMLIST_DECL);
    rt::CLOSE(kesdata::CRLIMITS_DECL);
    accept(1);
  });
  kesdata::REPORTFILTER = "Cost Category Listing";
  // Opens the window on a new view, which is what mode "I" asks for. Freeing the rows keeps those
  // of the previous case out of the next one.
  auto go = [] {
    rw().ViewMode = "I";
    BuildAvailableQueue();
    rw().DataQueue.free();
    ViewReport();
  };
  struct Case {
    const char* how;
    std::function<void(rt::ScriptedOperator&)> script;
    long long kept;
  };
  const Case cases[] = {{"Cancel", [](rt::ScriptedOperator& s) { s.idle().press("?CANCEL"); }, 0},
                        {"close box", [](rt::ScriptedOperator& s) { s.idle().close(); }, 0},
                        {"OK", [](rt::ScriptedOperator& s) { s.idle().press("?OK"); }, 1}};
  // The files are not reset between the cases, so this is a running total: 0 after Cancel, 0 after
  // the close box, 1 after OK.
  long long saved = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    run(c.script, go);
    saved += c.kept;
    EXPECT_EQ(count(kesdata::CRHEADER_DECL), headers + saved);
    EXPECT_EQ(count(kesdata::CRDETAIL_DECL), columns + saved);
    EXPECT_EQ(count(kesdata::CRLIMITS_DECL), limits + saved);
    EXPECT_EQ(count(kesdata::LIMLIST_DECL), entries + saved);
  }
}

// What the print was handed: the title in the header buffer and the rows in their order. The print itself
// is replaced by a recorder for the test's length.
struct PrintCall {
  std::string title;
  std::vector<std::string> recordIds;
};
class PrintRecorder {
 public:
  std::vector<PrintCall> calls;

 private:
  // Declared after calls, so it is built later and destroyed first: the replacement is gone before
  // the list it writes to.
  const support::ReplacedExport print_{"PRINTCUSTOMREPORT@F", [this] {
    // Title and row ids are copied at the moment of the call, since the header buffer and the row
    // queue are shared and may change before the test looks at them.
    PrintCall call{CRH.ReportTitle.clip(), {}};
    for (const DataQueueRecord& r : rw().DataQueue.rows()) call.recordIds.push_back(r.DQRecordID.clip());
    calls.push_back(call);
  }};
};

TEST_F(Commands, PrintHandsOverTheTypedTitleAndDirectPrintTurnsThePreviewBackOn) {
  const rt::ULong id = addView({}, kColumns);
  PrintRecorder recorder;
  kesdata::GLO_PRINTPREVIEW = 1;
  auto ran = run(
      [](rt::ScriptedOperator& s) {
        s.idle().set("?LOCALREPORTTITLE", "Typed Title");
        // Menu entries count from 1, in the order of the text checked below, so 2 is the direct
        // print and 3 is Cancel.
        s.key(rt::key::MouseRight, "?PRINT").menu(2);  // directly to the default printer
        s.key(rt::key::MouseRight, "?PRINT").menu(3);  // Cancel: nothing
        s.press("?PRINT").press("?CANCEL");
      },
      [&] { openView(id); });
  EXPECT_EQ(ran->dialogs()[0].request.text, "&Preview the Report to Screen|Print Report Directly to Default Printer|Cancel");
  const std::vector<PrintCall>& calls = recorder.calls;
  // One call comes from the direct print and one from the plain press of Print; the cancelled menu
  // adds none.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].title, "Typed Title");
  EXPECT_EQ(calls[0].recordIds, kByCategory);
  // The preview was on before the direct print, and it must be on again once the commands are
  // done.
  EXPECT_EQ(kesdata::GLO_PRINTPREVIEW, 1);
  EXPECT_EQ(stored(id).title, "Categories");  // the title reaches the file only through OK
}

TEST_F(Commands, SendToDescribesTheListAndItsTotalsFonts) {
  const rt::ULong id = addView(titled("Sent"), kColumns);
  // The log of calls is shared by the tests, so it is emptied first; otherwise the count of one
  // below could include another test's call.
  kesdata::clearSendToCalls();
  run([](rt::ScriptedOperator& s) { s.idle().press("?SENDTO").press("?CANCEL"); }, [&] { openView(id); });
  const auto calls = kesdata::sendToCalls();
  ASSERT_EQ(calls.size(), 1u);
  const auto& p = calls[0].parameters;
  // Five data rows and the totals row.
  EXPECT_EQ(calls[0].rows, 6u);
  EXPECT_EQ(p.Version, 3);
  EXPECT_EQ(p.Header, "Sent");
  EXPECT_EQ(p.ListControl, 12);
  EXPECT_EQ(p.TotalFontStyle, 700);
  EXPECT_EQ(p.TotalFontFGColor, 0x800000);
  EXPECT_EQ(p.SubtotalFontBGColor, 0xC0FFFF);
  EXPECT_EQ(p.ColumnHeader[299], "");
}

// One header-click sequence: the clicks, then the rows and headers expected.
struct Click {
  int key;
  int column;
  Ids rows;
  Ids headers;
};

TEST_F(Commands, HeaderClicksSortByOneOrSeveralKeysAndResetSortRestoresTheViewsOrder) {
  const rt::ULong id = addView({}, kColumns);
  // A lone key shows its sign; with several, the rank is added. Click two ranks Length behind
  // Unit, so Echo (4) moves ahead of Bravo (5) within their unit. Rows with equal keys keep their
  // order: the plain clicks on Length leave D4, A1, B2, of length 5 each, as they stood.
  const std::vector<Click> clicks = {
      {kCtrlClick, 3, {"D4", "A1", "C3", "B2", "E5", ""}, {"Category", "Description", "Unit[+]", "Length"}},
      {kCtrlClick, 4, {"D4", "A1", "C3", "E5", "B2", ""}, {"Category", "Description", "Unit[+1]", "Length[+2]"}},
      {kCtrlClick, 1, {"D4", "A1", "C3", "E5", "B2", ""}, {"Category[+3]", "Description", "Unit[+1]", "Length[+2]"}},
      // A plain click on the second key: that column alone, reversed.
      {rt::key::MouseLeft, 4, {"C3", "D4", "A1", "B2", "E5", ""}, {"Category", "Description", "Unit", "Length[-]"}},
      {rt::key::MouseLeft, 4, {"E5", "D4", "A1", "B2", "C3", ""}, {"Category", "Description", "Unit", "Length[+]"}},
      {kCtrlClick, 2, {"E5", "A1", "B2", "D4", "C3", ""}, {"Category", "Description[+2]", "Unit", "Length[+1]"}},
      {kCtrlClick, 2, {"E5", "D4", "B2", "A1", "C3", ""}, {"Category", "Description[-2]", "Unit", "Length[+1]"}},
      // Ctrl+Shift takes keys out; with none left the view's own levels sort and mark.
      {kCtrlShiftClick, 4, {"E5", "D4", "C3", "B2", "A1", ""}, {"Category", "Description[-]", "Unit", "Length"}},
      {kCtrlShiftClick, 2, kByCategory, {"Category[+]", "Description", "Unit", "Length"}},
  };
  // The script is built in a loop from the table, so it is made here and put in force by hand
  // instead of through run.
  auto ran = std::make_shared<rt::ScriptedOperator>();
  ran->idle();
  for (const Click& c : clicks) ran->click(c.key, "?LIST1", 0, c.column).dump("window");
  // The first click here leaves Unit sorted ascending and has no dump of its own. Two dumps follow
  // the table's: one after Reset Sort, one after the next click on Unit.
  ran->click(rt::key::MouseLeft, "?LIST1", 0, 3).press("?RESETSORT").dump("window");
  ran->click(rt::key::MouseLeft, "?LIST1", 0, 3).dump("window").press("?CANCEL");
  {
    rt::OperatorScope inForce(ran);
    openView(id);
    ran->finish();
  }
  // Each click's dumps, in order.
  std::vector<nlohmann::json> windows;
  for (const nlohmann::json& line : transcriptLines)
    if (line.contains("dump") && line["dump"] == "window") windows.push_back(line);
  // Everything below finds its window by position, so a missing or extra dump has to stop the test
  // here.
  ASSERT_EQ(windows.size(), clicks.size() + 2);
  auto headersOf = [](const nlohmann::json& w) {
    Ids h;
    for (const nlohmann::json& c : w["window"]["controls"])
      if (c["control"] == "?LIST1")
        for (const nlohmann::json& t : c["headers"]) h.push_back(t.get<std::string>());
    // The list may report one more, empty header after its last column; it is dropped so that the
    // four names compare directly.
    if (!h.empty() && h.back().empty()) h.pop_back();
    return h;
  };
  // The rows by their Category cells (the totals row has none).
  auto idsOf = [](const nlohmann::json& w) {
    Ids ids;
    for (const nlohmann::json& c : w["window"]["controls"])
      if (c["control"] == "?LIST1")
        for (const nlohmann::json& r : c["rows"]) ids.push_back(r[0].is_string() ? r[0].get<std::string>() : r[0]["text"].get<std::string>());
    return ids;
  };
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    SCOPED_TRACE("click " + std::to_string(i + 1));
    EXPECT_EQ(idsOf(windows[i]), clicks[i].rows);
    EXPECT_EQ(headersOf(windows[i]), clicks[i].headers);
  }
  // Reset Sort: the view's order and marks; the header keys are kept, so the next plain click on Unit
  // (sorted ascending before the reset) reverses it.
  EXPECT_EQ(idsOf(windows[clicks.size()]), kByCategory);
  EXPECT_EQ(headersOf(windows[clicks.size()]), (Ids{"Category[+]", "Description", "Unit", "Length"}));
  EXPECT_EQ(headersOf(windows[clicks.size() + 1]), (Ids{"Category", "Description", "Unit[-]", "Length"}));
  // Unit descending, starting from the view's order: B2 before E5 and A1 before C3 share their
  // units and keep the Category order the reset gave them. The totals row stays last.
  EXPECT_EQ(recordIds(), (Ids{"B2", "E5", "A1", "C3", "D4", ""}));
}

}  // namespace
}  // namespace kesm2::testing

namespace kesm2::testing {
namespace {

TEST_F(Commands, F7ChecksTheSpellingOfTheFocusedTitle) {
  const rt::ULong id = addView(titled("Equipmnet Costs"), kColumns);
  // The checker's log is shared too, and is emptied so that the one call counted below is this
  // test's own.
  kits::spellLog().clear();
  run([](rt::ScriptedOperator& s) { s.idle().key("F7", "?LOCALREPORTTITLE").answer("spelling check is complete", 1).press("?CANCEL"); },
      [&] { openView(id); });
  ASSERT_EQ(kits::spellLog().calls().size(), 1u);
  // The text must reach the checker as it stands in the entry, misspelling included, so the two
  // spellings in this test have to stay the same.
  EXPECT_EQ(kits::spellLog().calls()[0].args.back(), "Equipmnet Costs");
}

}  // namespace
}  // namespace kesm2::testing
