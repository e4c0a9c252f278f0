// The punch list: the items of the job chosen in the window, and the form of one item with the company's
// five prompts (the USERDEF row "PDPunch"), the name pick lists and the calendars.
//
// Choices where the punch list is open: in view mode the form writes nothing (the prompt row is neither
// created nor written; "Edit Prompts" and the lookups are disabled); the prompt row is written back on OK
// only when a prompt was changed, over the row as the form read it and before the item, so that no form
// overwrites prompts another user has just changed (it is refused and shows them, and its next OK saves
// both); a new item's "Entered by" is blank when the user has no USERFILE row.
#include <array>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/job_chooser.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/pick_lists.h"
#include "kesm2/projectdocs/project_documents.h"
#include "kesm2/projectdocs/records.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/pdpunch.h"
#include "platform/kesdata/files/userdef.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesgl.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

using kesdata::PDP;
using kesdata::PDPUNCH_DECL;
using kesdata::USD;
using kesdata::USERDEF_DECL;

namespace {

constexpr int kPunchListItemForm = 2;
constexpr const char* kPromptRow = "PDPunch";
constexpr std::size_t kPromptLabelWidth = 20;
constexpr std::array<const char*, 7> kDates{"InspectedDate",           "ReceivedDate",   "IssueDate",
                                            "ScheduledCompletionDate", "CompletionDate", "ReInspectionDate",
                                            "SignOffDate"};

// --- the list ---

constexpr abc::BrowseColumn kPunchListColumns[] = {
    {"Closed", "", "@s20", 12},
    {"ItemNumber", "Item Number", "@s15", 60},
    {"Description", "Description", "@s255", 200},
    {"LoggedBy", "Entered By", "@s30", 120},
    {"IssueDate", "Date Issued", "@d1b", 40, "R(2)|M", "C(0)"},
};
constexpr abc::BrowseOrder kPunchListOrders[] = {{.key = "KeyJobID", .rangeField = "JobID"}};
constexpr abc::BrowseDescription kPunchList{.name = "BrowsePunchList",
                                       .file = &PDPUNCH_DECL,
                                       .list = "?Browse",
                                       .columns = kPunchListColumns,
                                       .orders = kPunchListOrders,
                                       .buttons = abc::kBrowseButtons,
                                       .form = UpdatePunchList,
                                       .formNumber = kPunchListItemForm};

class PunchBrowse : public LibraryWindow {
 public:
  explicit PunchBrowse(rt::Window& window)
      : LibraryWindow(window, std::string(kPunchList.name)), browse_(*this, "?Browse", PDPUNCH_DECL), job_(*this),
        frame_(*this, kPunchList, browse_, rt::ref(job_.Job())) {
    AddItem(job_);
  }

  int Init() override {
    AddFile(abc::relate(PDPUNCH_DECL));
    int level = LibraryWindow::Init();
    if (!Dead) FillPunchPickLists();
    return level;
  }

 private:
  // The first column shows the completed item's ticked box.
  class Browse : public abc::BrowseClass {
   public:
    using abc::BrowseClass::BrowseClass;
    void SetQueueRecord() override {
      abc::BrowseClass::SetQueueRecord();
      if (rt::Cell* cell = QueueCell(1)) cell->text = PDP.Closed == 1 ? "~checkon.ico" : "~checkoff.ico";
    }
  };
  Browse browse_;
  projectdocs::JobChooser job_;
  abc::BrowseFrame frame_;
};

// --- the form ---

rt::Str<40>& prompt(int n) {
  switch (n) {
    case 1: return USD.U1;
    case 2: return USD.U2;
    case 3: return USD.U3;
    case 4: return USD.U4;
    default: return USD.U5;
  }
}

// A line of the company's prompts: its label, the entry that takes the label's place while "Edit Prompts"
// is ticked, and the item's field.
#define PUNCH_PROMPT(n)                                                                      \
  {.name = "?Prompt:UD" #n, .kind = K::Prompt},                                             \
      {.name = "U" #n, .called = "Prompt " #n, .file = &USERDEF_DECL}, {.name = "UD" #n, .picture = "@s20"}
#define PUNCH_NAME(f, pic, caption, lookup)                                            \
  {.name = f, .picture = pic, .prompt = caption, .in = "?Additional", .f2 = lookup},  \
      {.name = lookup, .kind = K::Button, .text = "...", .in = "?Additional"}
#define PUNCH_DATE(f, caption)                                                                           \
  {.name = f, .picture = "@d1b", .prompt = caption, .in = "?TrackingDates", .f2 = "?Calendar:" f},      \
      {.name = "?Calendar:" f, .kind = K::Button, .text = "...", .in = "?TrackingDates"}

using K = rt::ControlKind;
constexpr abc::FormControl kPunchListFormControls[] = {
    {.name = "?General", .kind = K::Group, .text = "General Information"},
    {.name = "ItemNumber", .picture = "@s15", .prompt = "Item Number", .in = "?General", .required = true},
    {.name = "Description", .kind = K::Text, .picture = "@s300", .prompt = "Description", .in = "?General", .required = true},
    {.name = "?JobString", .kind = K::String, .picture = "@s20"},
    PUNCH_PROMPT(1),
    PUNCH_PROMPT(2),
    PUNCH_PROMPT(3),
    PUNCH_PROMPT(4),
    PUNCH_PROMPT(5),
    {.name = "?EditPrompts", .kind = K::Check, .text = "Edit Prompts"},
    {.name = "?Additional", .kind = K::Group, .text = "Additional Information"},
    PUNCH_NAME("LoggedBy", "@s30", "Entered by", "?LookupLoggedBy"),
    PUNCH_NAME("Consultant", "@s50", "Consultant", "?LookupConsultant"),
    PUNCH_NAME("InspectedBy", "@s50", "Inspected by", "?LookupInspectedBy"),
    PUNCH_NAME("Contractor", "@s50", "Contractor", "?LookupContractor"),
    {.name = "ContractorContact", .picture = "@s30", .prompt = "Contr. Contact", .in = "?Additional"},
    PUNCH_NAME("Supplier", "@s50", "Supplier", "?LookupSupplier"),
    {.name = "?TrackingDates", .kind = K::Group, .text = "Tracking Dates"},
    PUNCH_DATE("InspectedDate", "Inspected"),
    PUNCH_DATE("ReceivedDate", "Received"),
    PUNCH_DATE("IssueDate", "Issued"),
    PUNCH_DATE("ScheduledCompletionDate", "Sch. Completion"),
    PUNCH_DATE("CompletionDate", "Completed"),
    PUNCH_DATE("ReInspectionDate", "Re-Inspected"),
    PUNCH_DATE("SignOffDate", "Signed Off"),
    {.name = "?NotesGroup", .kind = K::Group, .text = "Notes"},
    {.name = "Notes", .kind = K::Text, .picture = "@s1000", .called = "Notes", .in = "?NotesGroup"},
    {.name = "Closed", .kind = K::Check, .text = "Completed"},
};
#undef PUNCH_PROMPT
#undef PUNCH_NAME
#undef PUNCH_DATE
constexpr abc::FormDescription kPunchListForm{.name = "UpdatePunchList",
                                     .file = &PDPUNCH_DECL,
                                     .titles = {"Adding a Punch List Item", "Changing a Punch List Item"},
                                     .controls = kPunchListFormControls,
                                     .buttons = abc::kFormButtons,
                                     .historyKey = rt::key::CtrlApostrophe};

const abc::DescribedWindow kPunchListDescribed[] = {abc::DescribedWindow(kPunchList), abc::DescribedWindow(kPunchListForm)};

class PunchForm : public projectdocs::ProjectForm {
 public:
  explicit PunchForm(rt::Window& window) : ProjectForm(window, kPunchListForm) {
    window.control("?EditPrompts").use = rt::ref(editPrompts_);
    window.control("?JobString").use = rt::ref(jobString_);
    promptRow_.OnRecordOnFile([this] {
      labelPrompts();
      Win().display();
    });
  }

  int Init() override {
    AddFile(abc::relate(USERDEF_DECL));
    int level = ProjectForm::Init();
    if (Dead) return level;
    showPrompts();
    jobString_ = "Job " + PDP.JobID.clip();
    loadPromptRow();
    if (Inserting()) PDP.LoggedBy = UserDisplayName(kesdata::USERID.view());
    if (Viewing())
      for (const auto& c : Win().controls())
        if (c->kind() == rt::ControlKind::Button && c->equate() != "?OK" && c->equate() != "?Cancel" &&
            c->equate() != "?Help")
          c->disabled = true;
    if (Viewing()) Win().disable("?EditPrompts");
    labelPrompts();
    Win().display();
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?EditPrompts")) {
      showPrompts();
      labelPrompts();
    } else if (e.on("?LookupLoggedBy")) {
      if (PickName(BrowseUserQ, rt::ref(PDP.LoggedBy))) Win().select("?PDP:LoggedBy");
    } else if (e.on("?LookupInspectedBy")) {
      if (PickName(BrowseInspectorQ, rt::ref(PDP.InspectedBy))) Win().select("?PDP:InspectedBy");
    } else if (e.on("?LookupConsultant") || e.on("?LookupContractor") || e.on("?LookupSupplier")) {
      mods::LOOKUPENTITIES();
    } else {
      for (const char* date : kDates)
        if (e.on(std::string("?Calendar:") + date)) projectdocs::PickDate(*this, std::string("?PDP:") + date);
    }
    return ProjectForm::TakeAccepted();
  }

  int TakeCompleted() override {
    if (Viewing()) return ProjectForm::TakeCompleted();
    Update();
    // The names go into the pick lists before the write, so they are offered even when it is refused.
    InspectorQueue().add(PDP.InspectedBy.view());
    UserNameQueue().add(PDP.LoggedBy.view());
    // The prompts before the item: a prompt row another station saved meanwhile is shown as it is on file
    // with the user's own prompts kept, and the form stays for its next OK to save both (an item already
    // added would be added twice).
    if (!savePromptRow()) return abc::LevelNotify;
    return ProjectForm::TakeCompleted();
  }

 private:
  void showPrompts() {
    for (int n = 1; n <= 5; ++n) {
      std::string label = "?Prompt:UD" + std::to_string(n);
      std::string entry = "?USD:U" + std::to_string(n);
      if (editPrompts_) {
        Win().hide(label);
        Win().unhide(entry);
      } else {
        Win().unhide(label);
        Win().hide(entry);
      }
    }
  }

  // The labels show the company's prompts; each also names its line's entry in a refusal, while "Edit
  // Prompts" hides the label too (a blank prompt: the line's default).
  void labelPrompts() {
    for (int n = 1; n <= 5; ++n) {
      const std::string label = rt::sub(prompt(n).view(), 1, static_cast<long>(kPromptLabelWidth));
      Win().control("?Prompt:UD" + std::to_string(n)).text = label;
      const std::string shown = rt::clip(label);
      Win().control("?PDP:UD" + std::to_string(n)).name = shown.empty() ? "Area " + std::to_string(n) : shown;
    }
  }

  void setDefaultPrompts() {
    rt::CLEAR(USERDEF_DECL);
    USD.File = kPromptRow;
    for (int n = 1; n <= 5; ++n) prompt(n) = "Area " + std::to_string(n);
  }

  // The company's prompt row; made with "Area 1" .. "Area 5" when missing (not in view mode, which writes
  // nothing). A failure is shown and the form goes on with the default prompts.
  void loadPromptRow() {
    rt::CLEAR(USERDEF_DECL);
    USD.File = kPromptRow;
    if (projectdocs::Fetch(kesdata::USD_Key::KeyFile)) {
      keepRead();
      return;
    }
    setDefaultPrompts();
    if (Viewing()) return;
    abc::FileManager& fm = abc::access(USERDEF_DECL);
    if (!USERDEF_DECL.autoNumber.empty() && fm.TryPrimeAutoInc() != abc::LevelBenign) {
      projectdocs::ShowFileError("Autoincrementing", USERDEF_DECL);
      return;
    }
    setDefaultPrompts();
    if (fm.TryInsert() != abc::LevelBenign) {
      projectdocs::ShowFileError("Inserting", USERDEF_DECL);
      return;
    }
    keepRead();
  }

  void keepRead() { promptRow_.Read(); }

  // The prompts as the form shows them, written over the prompt row as the form read or made it (a row
  // nothing changed is not written). False when the form is to stay: the row was changed by another
  // station meanwhile (shown as it is on file, with the user's prompts kept) or could not be written (said).
  // A row another station deleted meanwhile is said, and the item is saved all the same.
  bool savePromptRow() {
    if (!promptRow_.Reading()) return true;
    std::array<std::string, 5> shown;
    for (int n = 1; n <= 5; ++n) shown[n - 1] = prompt(n).clip();
    promptRow_.PutBackRead();
    for (int n = 1; n <= 5; ++n) prompt(n) = shown[n - 1];
    switch (promptRow_.Save()) {
      case abc::RecordEdit::Outcome::Saved:
      case abc::RecordEdit::Outcome::Unchanged:
      case abc::RecordEdit::Outcome::Gone:
        return true;
      default:
        return false;
    }
  }

  rt::Byte editPrompts_ = 0;
  rt::Str<20> jobString_;
  abc::RecordEdit promptRow_{USERDEF_DECL};  // the prompt row as read or made
};

}  // namespace

void BrowsePunchList() {
  rt::Window window("Punch List Items");
  window.helpTopic = "BrowsePunchList";
  projectdocs::JobChooser::AddControls(window, "Job ID");
  abc::BuildBrowseControls(window, kPunchList);
  PunchBrowse manager(window);
  manager.Run();
}

void UpdatePunchList() { projectdocs::RunForm<PunchForm>("Update the PDPunch File", "UpdatePunchList", kPunchListForm); }

namespace {
const rt::ExportRegistrar kPunchListExports[] = {
    {"BROWSEPUNCHLIST@F", BrowsePunchList, "the punch-list items of a job chosen in the window"},
    {"UPDATEPUNCHLIST@F", UpdatePunchList, "a punch-list item (GLOBALREQUEST) with the company's prompts"},
};
}  // namespace

}  // namespace kesm2
