// The phone-call log: the calls of every job, and the form of one call (date, time and user primed; the
// caller and the entered-by name picked from the pick lists; the job checked against JCHEADER).
//
// A new call's "Entered by" is blank when the user has no USERFILE row.
#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/pick_lists.h"
#include "kesm2/projectdocs/project_documents.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/pdcalls.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

using kesdata::PDC;
using kesdata::PDCALLS_DECL;

namespace {

// The browse's procedure number for the call form; it is handed over through formNumber in the
// list description below.
constexpr int kCallForm = 2;

// Each row gives the field, the heading, the picture and the width; the date column adds its own
// alignment settings.
constexpr abc::BrowseColumn kCallLogListColumns[] = {
    {"JobID", "Job ID", "@s10", 44},
    {"Name", "Name", "@s50", 120},
    {"Date", "Date", "@d1b", 40, "R(2)|M", "C(0)"},
    {"Subject", "Subject", "@s100", 120},
    {"LoggedBy", "Entered By", "@s50", 120},
};
constexpr abc::BrowseOrder kCallLogListOrders[] = {
    {.key = "KeyJobID", .locator = abc::LocatorKind::Step, .tab = "?Tab:JobID", .tabCaption = "by Job ID"},
    {.key = "KeyCallID", .locator = abc::LocatorKind::Step, .tab = "?Tab:Name", .tabCaption = "by Name"},
};
// Ties the list to its file, columns and orders, and names UpdatePDCalls as the procedure that
// edits a row.
constexpr abc::BrowseDescription kCallLogList{.name = "BrowseCallLog",
                                       .file = &PDCALLS_DECL,
                                       .list = "?Browse",
                                       .columns = kCallLogListColumns,
                                       .orders = kCallLogListOrders,
                                       .buttons = abc::kBrowseButtons,
                                       .form = UpdatePDCalls,
                                       .formNumber = kCallForm,
                                       .sheet = "?Sheet"};

class CallBrowse : public LibraryWindow {
 public:
  explicit CallBrowse(rt::Window& window)
      : LibraryWindow(window, std::string(kCallLogList.name)), browse_(*this, "?Browse", PDCALLS_DECL),
        frame_(*this, kCallLogList, browse_) {}

  int Init() override {
    // The call file is added ahead of the base Init, so that the base start-up already knows of
    // it.
    AddFile(abc::relate(PDCALLS_DECL));
    int level = LibraryWindow::Init();
    // A window that failed to start skips the pick lists.
    if (!Dead) FillCallPickLists();
    return level;
  }

 private:
  abc::BrowseClass browse_;
  abc::BrowseFrame frame_;
};

using K = rt::ControlKind;
// The f2 entries name the button that F2 presses in that field, so each name has to match a button
// in this same table. "?CalendarDate" stands last although the first field refers to it.
constexpr abc::FormControl kCallLogFormControls[] = {
    {.name = "Date", .picture = "@d1b", .prompt = "Date/Time", .f2 = "?CalendarDate"},
    {.name = "Time", .picture = "@t3", .called = "Date/Time"},  // the second entry after its prompt
    {.name = "Name", .picture = "@s50", .prompt = "Name", .f2 = "?LookupName"},
    {.name = "?LookupName", .kind = K::Button, .text = "..."},
    {.name = "JobID", .picture = "@s10", .prompt = "re: Job", .f2 = "?LookupJob"},
    {.name = "?LookupJob", .kind = K::Button, .text = "..."},
    {.name = "Subject", .picture = "@s100", .prompt = "Subject"},
    {.name = "Details", .kind = K::Text, .picture = "@s1000", .prompt = "Call Details"},
    {.name = "LoggedBy", .picture = "@s50", .prompt = "Entered by", .f2 = "?LookupLoggedBy"},
    {.name = "?LookupLoggedBy", .kind = K::Button, .text = "..."},
    {.name = "?CalendarDate", .kind = K::Button, .text = "..."},
};
constexpr abc::FormDescription kCallLogForm{.name = "UpdatePDCalls",
                                     .file = &PDCALLS_DECL,
                                     .titles = {"Adding a Call Record", "Changing a Call Record"},
                                     .controls = kCallLogFormControls,
                                     .buttons = abc::kFormButtons,
                                     .historyKey = rt::key::CtrlApostrophe};

const abc::DescribedWindow kCallLogDescribed[] = {abc::DescribedWindow(kCallLogList), abc::DescribedWindow(kCallLogForm)};

class CallForm : public projectdocs::ProjectForm {
 public:
  explicit CallForm(rt::Window& window) : ProjectForm(window, kCallLogForm) {
    // Procedure 1 of this form becomes the job browse. CheckJob and LookupJob below are called
    // without a number and rely on that default, so a different number here would have to be
    // passed to both.
    projectdocs::SetModuleProcedure(*this, projectdocs::kJobBrowse, "BROWSEJCHEADER@F");
  }

  void PrimeFields() override {
    // Date and time come from one reading, so a call entered around midnight cannot get the date
    // of one day and the time of the next.
    rt::ClockReading now = rt::readClock();
    PDC.Date = now.date;
    PDC.Time = now.time;
    PDC.UserID = kesdata::USERID.view();
  }

  int Init() override {
    int level = ProjectForm::Init();
    if (Dead) return level;
    // Set for a new call only, so changing or viewing a call keeps the name already stored. It
    // comes before the display below, which shows it.
    if (Inserting()) PDC.LoggedBy = UserDisplayName(kesdata::USERID.view());
    // These buttons would otherwise still put a choice into the record's fields while it is only
    // being viewed.
    if (Viewing())
      for (const char* c : {"?LookupName", "?LookupJob", "?LookupLoggedBy", "?CalendarDate"}) Win().disable(c);
    Win().display();
    return level;
  }

  // The form's own controls are dealt with first and the event then goes on to the base class. The
  // one exception is a refused job, which stops here.
  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PDC:JobID")) {
      // A refused job returns at once, so the base class never handles the accept; CheckJob has
      // already put the focus back on the entry.
      if (!projectdocs::CheckJob(*this, rt::ref(PDC.JobID), "?PDC:JobID")) return abc::LevelNotify;
      Win().display();
    } else if (e.on("?LookupJob")) {
      // The result is not needed: without a choice the field keeps its value, and LookupJob
      // redraws the window itself. The name lookups below are followed by their own display call.
      projectdocs::LookupJob(*this, rt::ref(PDC.JobID));
    } else if (e.on("?LookupName")) {
      PickName(BrowseContactQ, rt::ref(PDC.Name));
      Win().display();
    } else if (e.on("?LookupLoggedBy")) {
      PickName(BrowseUserQ, rt::ref(PDC.LoggedBy));
      Win().display();
    } else if (e.on("?CalendarDate")) {
      projectdocs::PickDate(*this, "?PDC:Date");
    }
    return ProjectForm::TakeAccepted();
  }

  int TakeCompleted() override {
    if (!Viewing()) {
      // Brings the screen values into the record first, because the two lines below read the names
      // from it.
      Update();
      // Before the write: the names are offered even when the write is then refused.
      ContactQueue().add(PDC.Name.view());
      // The name goes to the list that "?LookupLoggedBy" draws on for later calls, so a typed name
      // need not belong to a known user.
      UserNameQueue().add(PDC.LoggedBy.view());
    }
    return ProjectForm::TakeCompleted();
  }
};

}  // namespace

void BrowseCallLog() {
  rt::Window window("Phone Calls");
  window.helpTopic = "BrowseCallLog";
  // The controls have to exist before the manager is built, since its browse attaches to
  // "?Browse".
  abc::BuildBrowseControls(window, kCallLogList);
  CallBrowse manager(window);
  manager.Run();
}

// RunForm follows the same order for the form: window, controls, manager, run.
void UpdatePDCalls() { projectdocs::RunForm<CallForm>("Update the PDCalls File", "UpdatePDCalls", kCallLogForm); }

namespace {
// Registers both windows under their export names when the program's static objects are set up, so
// they can be called by name.
const rt::ExportRegistrar kCallLogExports[] = {
    {"BROWSECALLLOG@F", BrowseCallLog, "the phone calls of every job"},
    {"UPDATEPDCALLS@F", UpdatePDCalls, "a phone call (GLOBALREQUEST)"},
};
}  // namespace

}  // namespace kesm2
