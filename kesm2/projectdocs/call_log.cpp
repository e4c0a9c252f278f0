// The phone-call log: the calls of every job, and the form of one call (date, time and user primed; the
// caller and the entered-by name picked from the pick lists; the job checked against JCHEADER).
//
// A new call's "Entered by" is blank when the user has no USERFILE row.
#include <algorithm>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/pick_lists.h"
#include "kesm2/projectdocs/project_documents.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/pdcalls.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

using kesdata::PDC;
using kesdata::PDCALLS_DECL;

namespace {

constexpr int kCallForm = 2;

class CallBrowse : public projectdocs::ProjectBrowse {
 public:
  explicit CallBrowse(rt::Window& window) : ProjectBrowse(window, "BrowseCallLog"), browse_(*this, "?Browse", PDCALLS_DECL) {
    browse_.AddField("JobID", "Job ID", "@s10");
    browse_.AddField("Name", "Name", "@s50");
    browse_.AddField("Date", "Date", "@d1b");
    browse_.AddField("Subject", "Subject", "@s100");
    browse_.AddField("LoggedBy", "Entered By", "@s50");
    for (const rt::Key& key : {kesdata::PDC_Key::KeyJobID, kesdata::PDC_Key::KeyCallID}) {
      browse_.AddSortOrder(key);
      browse_.AddLocator(abc::LocatorKind::Step);
    }
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetHeaderSort(true, "BrowseCallLog");
    browse_.SetSelectControl("?Select");
    SetProcedure(kCallForm, UpdatePDCalls);
    AddItem(browse_);
  }

  int Init() override {
    if (kesdata::GLOBALREQUEST != abc::ViewRecord) browse_.SetUpdateControls("?Insert", "?Change", "?Delete", kCallForm);
    AddFile(abc::relate(PDCALLS_DECL));
    int level = ProjectBrowse::Init();
    if (!Dead) FillCallPickLists();
    return level;
  }

  int TakeNewSelection() override {
    if (Event().on("?Sheet")) browse_.SetSort(std::max(1, Win().control("?Sheet").selected), false);
    return ProjectBrowse::TakeNewSelection();
  }

 private:
  abc::BrowseClass browse_;
};

class CallForm : public projectdocs::ProjectForm {
 public:
  explicit CallForm(rt::Window& window) : ProjectForm(window, "UpdatePDCalls", PDCALLS_DECL, "Call Record") {
    projectdocs::SetModuleProcedure(*this, projectdocs::kJobBrowse, "BROWSEJCHEADER@F");
    keys_.Add("?PDC:Date", "?CalendarDate");
    keys_.Add("?PDC:Name", "?LookupName");
    keys_.Add("?PDC:JobID", "?LookupJob");
    keys_.Add("?PDC:LoggedBy", "?LookupLoggedBy");
    AddItem(keys_);
  }

  void PrimeFields() override {
    rt::ClockReading now = rt::readClock();
    PDC.Date = now.date;
    PDC.Time = now.time;
    PDC.UserID = kesdata::USERID.view();
  }

  int Init() override {
    int level = ProjectForm::Init();
    if (Dead) return level;
    if (Inserting()) PDC.LoggedBy = UserDisplayName(kesdata::USERID.view());
    if (Viewing())
      for (const char* c : {"?LookupName", "?LookupJob", "?LookupLoggedBy", "?CalendarDate"}) Win().disable(c);
    Win().display();
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PDC:JobID")) {
      if (!projectdocs::CheckJob(*this, rt::ref(PDC.JobID), "?PDC:JobID")) return abc::LevelNotify;
      Win().display();
    } else if (e.on("?LookupJob")) {
      projectdocs::LookupJob(*this, rt::ref(PDC.JobID));
    } else if (e.on("?LookupName")) {
      PickName(BrowseContactQ, rt::ref(PDC.Name));
      Win().display();
    } else if (e.on("?LookupLoggedBy")) {
      PickName(BrowseUserQ, rt::ref(PDC.LoggedBy));
      Win().display();
    } else if (e.on("?CalendarDate")) {
      projectdocs::PickDate(*this, PDC.Date);
    }
    return ProjectForm::TakeAccepted();
  }

  int TakeCompleted() override {
    if (!Viewing()) {
      Update();
      // Before the write: the names are offered even when the write is then refused.
      ContactQueue().add(PDC.Name.view());
      UserNameQueue().add(PDC.LoggedBy.view());
    }
    return ProjectForm::TakeCompleted();
  }

 private:
  projectdocs::LookupKeys keys_{*this};
};

}  // namespace

void BrowseCallLog() {
  using K = rt::ControlKind;
  rt::Window window("Phone Calls");
  window.helpTopic = "BrowseCallLog";
  rt::Control& sheet = window.add(K::Sheet, "?Sheet");
  window.add(K::Tab, "?Tab:JobID", "by Job ID", sheet.number());
  window.add(K::Tab, "?Tab:Name", "by Name", sheet.number());
  window.add(K::List, "?Browse")
      .setFormat("44L(2)|M~Job ID~@s10@120L(2)|M~Name~@s50@40R(2)|M~Date~C(0)@d1b@120L(2)|M~Subject~@s100@"
                 "120L(2)|M~Entered By~@s50@");
  projectdocs::AddBrowseButtons(window);
  CallBrowse manager(window);
  manager.Run();
}

void UpdatePDCalls() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Update the PDCalls File");
  window.helpTopic = "UpdatePDCalls";
  AddFieldEntry(window, PDCALLS_DECL, "Date", "@d1b");
  AddFieldEntry(window, PDCALLS_DECL, "Time", "@t3");
  AddFieldEntry(window, PDCALLS_DECL, "Name", "@s50");
  window.add(K::Button, "?LookupName", "...");
  AddFieldEntry(window, PDCALLS_DECL, "JobID", "@s10");
  window.add(K::Button, "?LookupJob", "...");
  AddFieldEntry(window, PDCALLS_DECL, "Subject", "@s100");
  AddFieldEntry(window, PDCALLS_DECL, "Details", "@s1000", K::Text);
  AddFieldEntry(window, PDCALLS_DECL, "LoggedBy", "@s50");
  window.add(K::Button, "?LookupLoggedBy", "...");
  projectdocs::AddFormButtons(window);
  window.add(K::Button, "?CalendarDate", "...");
  CallForm manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExports[] = {
    {"BROWSECALLLOG@F", BrowseCallLog, "the phone calls of every job"},
    {"UPDATEPDCALLS@F", UpdatePDCalls, "a phone call (GLOBALREQUEST)"},
};
}  // namespace

}  // namespace kesm2
