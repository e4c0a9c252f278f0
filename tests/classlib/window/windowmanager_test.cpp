// The window manager: its operations in slot order, the request and response, the procedure name on the
// error object, error messages as message boxes, window positions, and calling other procedures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/window/windowerrors.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/classlib/window/jobs_company.h"

namespace {

using fixture::CompanyTest;

// Drives window managers over a small window and checks what they return, what they leave in the
// shared globals and what their event hooks saw. The operator's actions are queued on op before
// Run, because Run returns only once its window is done. Subclasses override virtual hooks to
// observe or act, then hand on to the base class so that the real behaviour still takes place.
// Recorder does this for the whole life of a window, logging the hooks in the order they are
// entered. GLOBALREQUEST and GLOBALRESPONSE carry the request into a procedure and its answer out,
// and the error object in force carries the procedure name.
struct Recorder : abc::WindowManager {
  using abc::WindowManager::WindowManager;
  std::vector<std::string> log;
  // Adds the control's equate when the current event belongs to one, so a press logs "TakeAccepted
  // ?OK" while a window event, which has no equate, logs only its text.
  void note(const std::string& what) {
    const rt::Event& e = Event();
    log.push_back(e.equate.empty() ? what : what + " " + e.equate);
  }
  // The comma operator logs before the base method runs, so the log shows order of entry: Run
  // comes first although it returns last.
  void Ask() override { log.push_back("Ask"), abc::WindowManager::Ask(); }
  int Init() override { return log.push_back("Init"), abc::WindowManager::Init(); }
  int Kill() override { return log.push_back("Kill"), abc::WindowManager::Kill(); }
  void Open() override { log.push_back("Open"), abc::WindowManager::Open(); }
  // Logged but not passed on. The expected list has no PrimeFields, so a call during that run
  // would fail the comparison.
  void PrimeFields() override { log.push_back("PrimeFields"); }
  int Run() override { return log.push_back("Run"), abc::WindowManager::Run(); }
  void SetAlerts() override { log.push_back("SetAlerts"), abc::WindowManager::SetAlerts(); }
  int TakeAccepted() override { return note("TakeAccepted"), abc::WindowManager::TakeAccepted(); }
  // Passed on without logging, as is TakeFieldEvent; an entry here would add lines that the
  // expected list does not hold.
  int TakeEvent() override { return abc::WindowManager::TakeEvent(); }
  int TakeFieldEvent() override { return abc::WindowManager::TakeFieldEvent(); }
  int TakeNewSelection() override { return note("TakeNewSelection"), abc::WindowManager::TakeNewSelection(); }
  int TakeSelected() override { return note("TakeSelected"), abc::WindowManager::TakeSelected(); }
  int TakeWindowEvent() override { return note("TakeWindowEvent " + rt::eventName(Event().code)), abc::WindowManager::TakeWindowEvent(); }
};

// The entry is bound to name by reference, so typed text lands there and the object must outlive
// the manager that uses its window.
struct SmallWindow {
  rt::Str<20> name;
  rt::Window w{"Small"};
  SmallWindow() {
    w.add(rt::ControlKind::Entry, "?Name").use = rt::ref(name);
    auto& list = w.add(rt::ControlKind::List, "?List");
    for (const char* r : {"one", "two"}) list.rows.push_back(rt::ListRow{{rt::Cell{r}}});
    w.add(rt::ControlKind::Button, "?OK", "&OK");
    w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  }
};

TEST_F(CompanyTest, OperationsRunInSlotOrderAndRunAnswersTheResponse) {
  SmallWindow s;
  Recorder wm(s.w, "SmallWindow");
  wm.OkControl = "?OK";
  op->set("?Name", "North").select("?List", 2).press("?OK");
  EXPECT_EQ(wm.Run(), abc::RequestCompleted);
  op->finish();
  // Choosing a list row gives TakeSelected and TakeNewSelection but no TakeAccepted, and pressing
  // the button gives TakeAccepted alone. Kill follows the CloseWindow event.
  std::vector<std::string> expected{"Run",
                                    "Init",
                                    "Open",
                                    "SetAlerts",
                                    "Ask",
                                    "TakeWindowEvent OpenWindow",
                                    "TakeSelected ?Name",
                                    "TakeAccepted ?Name",
                                    "TakeSelected ?List",
                                    "TakeNewSelection ?List",
                                    "TakeAccepted ?OK",
                                    "TakeWindowEvent CloseWindow",
                                    "Kill"};
  EXPECT_EQ(wm.log, expected);
  EXPECT_EQ(s.name.clip(), "North");
  EXPECT_FALSE(s.w.isOpen());
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCompleted);
}

TEST_F(CompanyTest, InitTakesTheRequestAndNamesTheProcedureUntilKill) {
  // Looks at the state while the window is opening, because the procedure name is gone again once
  // Run returns.
  struct Probe : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    std::string nameSeen;
    // Starts at -1 because 0 is the expected value of globalSeen; a hook that is never reached
    // then fails the test.
    int requestSeen = -1, globalSeen = -1;
    int TakeWindowEvent() override {
      if (Event().is(rt::ev::OpenWindow)) {
        nameSeen = Errors().ProcedureName();
        requestSeen = Request;
        globalSeen = kesdata::GLOBALREQUEST;
      }
      return abc::WindowManager::TakeWindowEvent();
    }
  };
  abc::WindowErrorClass errors;
  // Puts a local error object in force before Run, so that its procedure name can be read both
  // during the run and after it.
  abc::SetGlobalErrorClass(&errors);
  SmallWindow s;
  Probe wm(s.w, "UpdateSomething");
  wm.CancelControl = "?Cancel";
  kesdata::GLOBALREQUEST = abc::ChangeRecord;
  op->press("?Cancel");
  EXPECT_EQ(wm.Run(), abc::RequestCancelled);
  EXPECT_EQ(wm.nameSeen, "UpdateSomething");
  EXPECT_EQ(wm.requestSeen, abc::ChangeRecord);
  // The manager keeps ChangeRecord in Request while the global is already back to 0, so the
  // request is consumed once.
  EXPECT_EQ(wm.globalSeen, 0);
  EXPECT_EQ(errors.ProcedureName(), "");
  EXPECT_EQ(kesdata::GLOBALRESPONSE, abc::RequestCancelled);
}

TEST_F(CompanyTest, RaisedMessagesAreMessageBoxesCaptionedWithTheProcedure) {
  struct Raiser : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    int TakeWindowEvent() override {
      if (Event().is(rt::ev::OpenWindow)) {
        Errors().ThrowMessage(abc::MsgNotAvailable, "LookupGLMaster2");
        // A file error through the file manager, reported through the same error object.
        abc::FileManager& fm = abc::access("JCHEADER");
        // Without this the file manager would not report through the window manager's error
        // object, and the caption checked below depends on that.
        fm.SetErrors(&Errors());
        rt::CLEAR(kesdata::JCHEADER_DECL);
        // Job 1 is already stored by addJobs(1), so inserting the same ID raises the duplicate
        // error.
        kesdata::JCH.JobID = fixture::jobId(1);
        fm.Insert();
        // The script only answers the two message boxes, so the window has to close itself.
        Win().post(rt::ev::CloseWindow);
      }
      return abc::WindowManager::TakeWindowEvent();
    }
  };
  addJobs(1);
  SmallWindow s;
  Raiser wm(s.w, "BrowseJobs");
  op->answer("LookupGLMaster2", 1).answer("duplicate", 1);
  wm.Run();
  op->finish();
  ASSERT_EQ(op->dialogs().size(), 2u);
  const auto& first = op->dialogs()[0].request;
  EXPECT_EQ(first.text, "The procedure LookupGLMaster2 is not available.");
  EXPECT_EQ(first.caption, "BrowseJobs");
  EXPECT_EQ(first.icon, rt::icon::Exclamation);
  const auto& second = op->dialogs()[1].request;
  EXPECT_NE(second.text.find("duplicate entry"), std::string::npos) << second.text;
  EXPECT_EQ(second.caption, "BrowseJobs");
  // The file manager outlives this test's window manager, so it must let go of the error object
  // set above.
  abc::access("JCHEADER").SetErrors(nullptr);
}

TEST_F(CompanyTest, WindowPositionIsKeptOnlyWhenPreservingLocations) {
  struct Mover : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    rt::Rect openedAt;
    int TakeWindowEvent() override {
      if (Event().is(rt::ev::OpenWindow)) {
        // Read before the next line moves the window, so openedAt is the place the manager opened
        // it at.
        openedAt = Win().pos;
        Win().pos = rt::Rect{40, 60, 300, 200};
      }
      return abc::WindowManager::TakeWindowEvent();
    }
  };
  struct Case {
    int preserve;
    int secondX;  // where the second opening starts
  };
  // With preserve 1 the first run leaves the window at 40,60 and the second opens there; with
  // preserve 0 the second opens at 0,0 again.
  for (Case c : {Case{1, 40}, Case{0, 0}}) {
    SCOPED_TRACE(c.preserve);
    // Removes the position saved by the previous case, which would otherwise still be found in the
    // check after the runs.
    std::filesystem::remove(dir + "/settings.ini");
    kesdata::PRESERVEWINDOWLOCATIONS = static_cast<rt::Byte>(c.preserve);
    for (int run = 0; run < 2; ++run) {
      // A new window for each run, so a remembered position can come only from the settings file.
      SmallWindow s;
      Mover wm(s.w, "PlacedWindow");
      op->close();
      wm.Run();
      if (run == 1) {
        EXPECT_EQ(wm.openedAt.x, c.secondX);
        EXPECT_EQ(wm.openedAt.y, c.preserve ? 60 : 0);
      }
    }
    EXPECT_EQ(rt::IniFile(dir + "/settings.ini").find("PlacedWindow", "XPos").has_value(), c.preserve == 1);
  }
  // Without a settings object in force nothing is kept and nothing fails.
  abc::SetGlobalINIClass(nullptr);
  SmallWindow s;
  Mover wm(s.w, "Elsewhere");
  op->close();
  EXPECT_EQ(wm.Run(), abc::RequestCancelled);
}

TEST_F(CompanyTest, RunByNumberPassesTheRequestAndReadsTheResponse) {
  SmallWindow s;
  abc::WindowManager wm(s.w, "Caller");
  int seen = -1;
  wm.SetProcedure(2, [&] {
    // Read before the inner manager runs, since its Init takes the request and resets the global.
    seen = kesdata::GLOBALREQUEST;
    SmallWindow inner;
    abc::WindowManager called(inner.w, "Called");
    called.OkControl = "?OK";
    called.Run();
  });
  abc::ErrorClass& errors = abc::ErrorsInForce();
  // Set by hand: the caller's own window is never run here, so nothing else names it.
  errors.SetProcedureName("Caller");
  // The press reaches the inner window, whose completed response becomes the result of the outer
  // Run.
  op->press("?OK");
  EXPECT_EQ(wm.Run(2, abc::SelectRecord), abc::RequestCompleted);
  EXPECT_EQ(seen, abc::SelectRecord);
  EXPECT_EQ(errors.ProcedureName(), "Caller");
  // The call before ended in RequestCompleted, so this also shows that an old response is not
  // handed back.
  EXPECT_EQ(wm.Run(9, abc::InsertRecord), abc::RequestCancelled);  // no such procedure
}

TEST_F(CompanyTest, ACalledWindowGivesTheProcedureNameBackToItsCaller) {
  struct Outer : abc::WindowManager {
    using abc::WindowManager::WindowManager;
    std::string during, after;
    int TakeWindowEvent() override {
      if (Event().is(rt::ev::OpenWindow)) {
        SmallWindow inner;
        struct Inner : abc::WindowManager {
          using abc::WindowManager::WindowManager;
          // Points into the outer manager, because the inner one is gone by the time the test
          // checks the name.
          std::string* seen = nullptr;
          int TakeWindowEvent() override {
            if (Event().is(rt::ev::OpenWindow)) *seen = Errors().ProcedureName();
            return abc::WindowManager::TakeWindowEvent();
          }
        } called(inner.w, "LookupJob");
        called.seen = &during;
        called.Run();
        // Read after the inner Run has returned, when the caller's name must be back in place.
        after = Errors().ProcedureName();
        Win().post(rt::ev::CloseWindow);
      }
      return abc::WindowManager::TakeWindowEvent();
    }
  };
  SmallWindow s;
  Outer wm(s.w, "BrowseJobs");
  // This close is used up by the inner window; the outer one posts its own CloseWindow.
  op->close();
  wm.Run();
  op->finish();
  EXPECT_EQ(wm.during, "LookupJob");
  EXPECT_EQ(wm.after, "BrowseJobs");
  EXPECT_EQ(abc::ErrorsInForce().ProcedureName(), "");
}

}  // namespace
