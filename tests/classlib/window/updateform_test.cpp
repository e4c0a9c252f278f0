// Update forms by request: insert, change, delete (with the confirmation and the dependent rows), view,
// cancel, and a failed save.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/classlib/window/jobs_company.h"

namespace {

using fixture::CompanyTest;

struct ViewForm {
  rt::Window w{"Update View"};
  abc::WindowManager wm;
  explicit ViewForm(abc::DeleteAction del = abc::DeleteAction::Warn, const char* procedure = "UpdateView") : wm(w, procedure) {
    w.add(rt::ControlKind::Entry, "?CRH:ReportTitle").use = rt::ref(kesdata::CRH.ReportTitle);
    w.add(rt::ControlKind::Button, "?OK", "&OK");
    w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
    wm.AddUpdateFile(abc::access("CRHEADER"));
    wm.OkControl = "?OK";
    wm.CancelControl = "?Cancel";
    wm.DeleteAct = del;
  }
};

// The titles of every view in ID order, and the number of columns of view `id`.
std::vector<std::string> titles() {
  std::vector<std::string> out;
  rt::OPEN(kesdata::CRHEADER_DECL);
  rt::SET(kesdata::CRH_Key::KeyReportID);
  for (rt::NEXT(kesdata::CRHEADER_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRHEADER_DECL))
    out.push_back(kesdata::CRH.ReportTitle.clip());
  rt::CLOSE(kesdata::CRHEADER_DECL);
  return out;
}

int columnsOf(unsigned id) {
  int n = 0;
  rt::OPEN(kesdata::CRDETAIL_DECL);
  rt::SET(kesdata::CRD_Key::KeyRecordID);
  for (rt::NEXT(kesdata::CRDETAIL_DECL); rt::ErrorCode() == 0; rt::NEXT(kesdata::CRDETAIL_DECL))
    n += kesdata::CRD.ReportID == id;
  rt::CLOSE(kesdata::CRDETAIL_DECL);
  return n;
}

void makeCurrent(unsigned id) {
  abc::FileManager& fm = abc::access("CRHEADER");
  fm.Open();
  kesdata::CRH.ReportID = id;
  ASSERT_EQ(fm.TryFetch(kesdata::CRH_Key::KeyReportID), abc::LevelBenign);
  fm.Close();
}

TEST_F(CompanyTest, UpdateFormActsByTheRequest) {
  struct Case {
    const char* name;
    int request;
    abc::DeleteAction del;
    std::function<void(rt::ScriptedOperator&)> steps;
    int response;
    std::vector<std::string> titlesAfter;
    int columnsOfFirst;     // columns of the first view afterwards
    const char* bufferTitle;  // the title in the buffer afterwards
    bool fromList = true;     // called from a list's window (else with no window open to ask in)
  };
  const std::vector<std::string> before{"Jobs", "Costs"};
  std::vector<Case> cases{
      {"insert", abc::InsertRecord, abc::DeleteAction::Warn, [](auto& o) { o.set("?CRH:ReportTitle", "New View").press("?OK"); },
       abc::RequestCompleted, {"Jobs", "Costs", "New View"}, 3, "New View"},
      {"insert cancelled", abc::InsertRecord, abc::DeleteAction::Warn,
       [](auto& o) { o.set("?CRH:ReportTitle", "New View").press("?Cancel"); }, abc::RequestCancelled, before, 3, nullptr},
      {"change", abc::ChangeRecord, abc::DeleteAction::Warn, [](auto& o) { o.set("?CRH:ReportTitle", "Job List").press("?OK"); },
       abc::RequestCompleted, {"Job List", "Costs"}, 3, "Job List"},
      {"change cancelled", abc::ChangeRecord, abc::DeleteAction::Warn,
       [](auto& o) { o.set("?CRH:ReportTitle", "Scratch").press("?Cancel"); }, abc::RequestCancelled, before, 3, "Jobs"},
      {"change closed", abc::ChangeRecord, abc::DeleteAction::Warn, [](auto& o) { o.set("?CRH:ReportTitle", "Scratch").close(); },
       abc::RequestCancelled, before, 3, "Jobs"},
      {"delete", abc::DeleteRecord, abc::DeleteAction::Warn, [](auto& o) { o.answer("delete the highlighted record", "Yes"); },
       abc::RequestCompleted, {"Costs"}, 0, nullptr},
      {"delete refused", abc::DeleteRecord, abc::DeleteAction::Warn, [](auto& o) { o.answer("delete the highlighted record", "No"); },
       abc::RequestCancelled, before, 3, nullptr},
      // No window to ask in: nothing is deleted unasked, and nothing is shown.
      {"delete with no window", abc::DeleteRecord, abc::DeleteAction::Warn, [](auto&) {}, abc::RequestCancelled, before, 3,
       nullptr, false},
      {"delete from the form", abc::DeleteRecord, abc::DeleteAction::Form,
       [](auto& o) { o.press("?OK").answer("delete the highlighted record", "Yes"); }, abc::RequestCompleted, {"Costs"}, 0, nullptr},
      {"view", abc::ViewRecord, abc::DeleteAction::Warn, [](auto& o) { o.press("?OK"); }, abc::RequestCancelled, before, 3, "Jobs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kesdata::closeCompany();
    std::filesystem::remove_all(dir + "/co");
    kesdata::createCompany(dir + "/co");
    unsigned first = addView("Jobs", 3);
    unsigned second = addView("Costs", 2);
    makeCurrent(first);
    auto o = std::make_shared<rt::ScriptedOperator>();
    rt::OperatorScope s(o);
    rt::Window list("Views");
    if (c.fromList) list.open();
    ViewForm form(c.del);
    kesdata::GLOBALREQUEST = static_cast<rt::Byte>(c.request);
    c.steps(*o);
    EXPECT_EQ(form.wm.Run(), c.response);
    o->finish();
    EXPECT_EQ(kesdata::GLOBALRESPONSE, c.response);
    if (c.bufferTitle) {
      EXPECT_EQ(kesdata::CRH.ReportTitle.clip(), c.bufferTitle);
    }
    if (c.request == abc::InsertRecord && c.response == abc::RequestCompleted) {
      EXPECT_GT(kesdata::CRH.ReportID, second);
    }
    if (c.request == abc::ViewRecord) {
      EXPECT_TRUE(form.w.control("?CRH:ReportTitle").readOnly);
    }
    if (c.request == abc::DeleteRecord && !c.fromList) {
      EXPECT_TRUE(o->dialogs().empty());
    } else if (c.request == abc::DeleteRecord) {
      ASSERT_FALSE(o->dialogs().empty());
      EXPECT_EQ(o->dialogs()[0].request.caption, "Confirm Delete");
      EXPECT_EQ(o->dialogs()[0].request.text, "Are you sure you want to delete the highlighted record?");
      EXPECT_EQ(o->dialogs()[0].request.defaultButton, rt::button::No);
    }
    EXPECT_EQ(titles(), c.titlesAfter);
    EXPECT_EQ(columnsOf(first), c.columnsOfFirst);
    EXPECT_EQ(columnsOf(second), 2);
  }
}

TEST_F(CompanyTest, FailedSaveKeepsTheFormOpenAndChangesNothing) {
  addJobs(2);
  fixture::JobForm form({"JobID"});
  kesdata::GLOBALREQUEST = abc::InsertRecord;
  op->set("?JCH:JobID", "J001").press("?OK").answer("duplicate entry", 1).expectWindow("Update Job").press("?Cancel");
  EXPECT_EQ(form.wm.Run(), abc::RequestCancelled);
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 1u);
  EXPECT_EQ(op->dialogs()[0].request.caption, "UpdateJob");
  EXPECT_EQ(count(kesdata::JCHEADER_DECL), 2);
}

}  // namespace

// The field history: the key in a registered control puts back its field as the form (the same window
// procedure) saved it last on this thread; before any save, in an unregistered control (one that alerts
// the key for itself), and in another procedure's form it changes nothing.
TEST_F(CompanyTest, TheHistoryKeyPutsBackAFieldOfTheRecordTheFormSavedLast) {
  constexpr int kHistoryKey = rt::key::CtrlApostrophe;
  // A second entry that alerts the key for a use of its own, and the title registered for the history.
  struct HistoryForm : ViewForm {
    explicit HistoryForm(const char* procedure) : ViewForm(abc::DeleteAction::Warn, procedure) {
      w.add(rt::ControlKind::Entry, "?CRH:ReportType").use = rt::ref(kesdata::CRH.ReportType);
      w.control("?CRH:ReportType").alert(kHistoryKey);
      wm.HistoryKey = kHistoryKey;
      wm.AddHistoryField("?CRH:ReportTitle", "ReportTitle");
    }
  };
  auto insert = [&](const char* procedure, const std::function<void()>& steps) {
    HistoryForm form(procedure);
    kesdata::GLOBALREQUEST = abc::InsertRecord;
    steps();
    form.wm.Run();
  };
  // Nothing saved yet: the key leaves the field blank.
  insert("UpdateView", [&] {
    op->key(kHistoryKey, "?CRH:ReportTitle").expect("?CRH:ReportTitle", {{"value", ""}});
    op->set("?CRH:ReportTitle", "North Jobs").set("?CRH:ReportType", "Job Listing").press("?OK");
  });
  insert("UpdateView", [&] {
    op->key(kHistoryKey, "?CRH:ReportTitle").expect("?CRH:ReportTitle", {{"value", "North Jobs"}});
    op->key(kHistoryKey, "?CRH:ReportType").expect("?CRH:ReportType", {{"value", ""}});
    op->press("?Cancel");
  });
  insert("UpdateOtherView", [&] {
    op->key(kHistoryKey, "?CRH:ReportTitle").expect("?CRH:ReportTitle", {{"value", ""}}).press("?Cancel");
  });
  // A record opened to view keeps what it holds.
  makeCurrent(addView("Jobs", 0));
  {
    HistoryForm form("UpdateView");
    kesdata::GLOBALREQUEST = abc::ViewRecord;
    op->key(kHistoryKey, "?CRH:ReportTitle").expect("?CRH:ReportTitle", {{"value", "Jobs"}}).press("?OK");
    form.wm.Run();
  }
  op->finish();
  EXPECT_EQ(titles(), (std::vector<std::string>{"North Jobs", "Jobs"}));
}

// A history fill is the user's, as if typed or chosen: each control gives its Accepted, so the window does
// what accepting it does, and takes the value past the entry rule, which refuses one its picture cannot
// hold (the picture a window gives an entry may follow another field) with nothing stored.
TEST_F(CompanyTest, AHistoryFillIsAnAcceptOfTheControlThroughTheEntryRule) {
  constexpr int kHistoryKey = rt::key::CtrlApostrophe;
  // The controls the window sees accepted, OK and Cancel aside.
  struct AcceptedControls : abc::WindowComponent {
    rt::Window& w;
    std::vector<std::string> seen;
    explicit AcceptedControls(rt::Window& window) : w(window) {}
    int TakeEvent() override {
      const rt::Event& e = w.event();
      if (e.is(rt::ev::Accepted) && !e.on("?OK") && !e.on("?Cancel")) seen.push_back(e.equate);
      return abc::LevelBenign;
    }
  };
  auto runForm = [&](const char* sizePicture, const std::function<void()>& steps) {
    ViewForm form;
    rt::Control& orientation = form.w.add(rt::ControlKind::DropList, "?CRH:Orientation");
    orientation.setItems("Portrait|#P|Landscape|#L");
    orientation.use = rt::ref(kesdata::CRH.Orientation);
    form.w.add(rt::ControlKind::Check, "?CRH:Locked", "Lock this View").use = rt::ref(kesdata::CRH.Locked);
    rt::Control& size = form.w.add(rt::ControlKind::Entry, "?CRH:FontSize");
    size.picture = sizePicture;
    size.use = rt::ref(kesdata::CRH.FontSize);
    form.wm.HistoryKey = kHistoryKey;
    for (const char* field : {"ReportTitle", "Orientation", "Locked", "FontSize"})
      form.wm.AddHistoryField(std::string("?CRH:") + field, field);
    AcceptedControls accepted(form.w);
    form.wm.AddItem(accepted);
    kesdata::GLOBALREQUEST = abc::InsertRecord;
    steps();
    form.wm.Run();
    return accepted.seen;
  };
  runForm("@n3", [&] {
    op->set("?CRH:ReportTitle", "North Jobs").set("?CRH:Orientation", "Landscape").check("?CRH:Locked", true);
    op->set("?CRH:FontSize", "12").press("?OK");
  });
  const auto accepted = runForm("@n1", [&] {
    for (const char* equate : {"?CRH:ReportTitle", "?CRH:Orientation", "?CRH:Locked"}) op->key(kHistoryKey, equate);
    op->expect("?CRH:ReportTitle", {{"value", "North Jobs"}}).expect("?CRH:Orientation", {{"value", "L"}});
    op->expect("?CRH:Locked", {{"checked", true}});
    op->key(kHistoryKey, "?CRH:FontSize").answer("must be between 0 and 9", 1).expect("?CRH:FontSize", {{"value", 0}});
    op->press("?Cancel");
  });
  op->finish();
  EXPECT_EQ(accepted, (std::vector<std::string>{"?CRH:ReportTitle", "?CRH:Orientation", "?CRH:Locked"}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"North Jobs"}));
}

// A kept value that the drop list no longer offers is not put back in silence: the key says why, as a
// refusal does, and nothing is chosen.
TEST_F(CompanyTest, AHistoryValueTheDropListNoLongerOffersIsSaid) {
  constexpr int kHistoryKey = rt::key::CtrlApostrophe;
  auto runForm = [&](const char* items, const std::function<void()>& steps) {
    ViewForm form;
    rt::Control& orientation = form.w.add(rt::ControlKind::DropList, "?CRH:Orientation");
    orientation.setItems(items);
    orientation.use = rt::ref(kesdata::CRH.Orientation);
    form.wm.HistoryKey = kHistoryKey;
    form.wm.AddHistoryField("?CRH:Orientation", "Orientation");
    kesdata::GLOBALREQUEST = abc::InsertRecord;
    steps();
    form.wm.Run();
  };
  runForm("Portrait|#P|Landscape|#L", [&] {
    op->set("?CRH:ReportTitle", "North Jobs").set("?CRH:Orientation", "Landscape").press("?OK");
  });
  runForm("Portrait|#P", [&] {
    op->key(kHistoryKey, "?CRH:Orientation")
        .answer("The value of CRH:Orientation must be one of its choices; 'L' is not.", 1)
        .expect("?CRH:Orientation", {{"value", ""}});
    op->press("?Cancel");
  });
  op->finish();
  ASSERT_FALSE(op->dialogs().empty());
  EXPECT_EQ(op->dialogs().back().request.caption, "Range Error");
}
