// The punch list: the items of the job chosen in the window, and the form of one item with the company's
// five prompts (the USERDEF row "PDPunch"), the name pick lists and the calendars.
//
// Choices where the punch list is open: in view mode the form writes nothing (the prompt row is neither
// created nor written; "Edit Prompts" and the lookups are disabled); the prompt row is written back on OK
// only when a prompt was changed, so that an unchanged form never overwrites prompts another user has
// just changed; a new item's "Entered by" is blank when the user has no USERFILE row.
#include <array>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/job_chooser.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/pick_lists.h"
#include "kesm2/projectdocs/project_documents.h"
#include "kesm2/projectdocs/records.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/pdpunch.h"
#include "platform/kesdata/files/userdef.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesgl.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/statements.h"

namespace kesm2 {

using kesdata::PDP;
using kesdata::PDPUNCH_DECL;
using kesdata::USD;
using kesdata::USERDEF_DECL;

namespace {

constexpr int kItemForm = 2;
constexpr const char* kPromptRow = "PDPunch";
constexpr std::size_t kPromptLabelWidth = 20;
constexpr std::array<const char*, 7> kDates{"InspectedDate",           "ReceivedDate",   "IssueDate",
                                            "ScheduledCompletionDate", "CompletionDate", "ReInspectionDate",
                                            "SignOffDate"};

// --- the list ---

class PunchBrowse : public projectdocs::ProjectBrowse {
 public:
  explicit PunchBrowse(rt::Window& window)
      : ProjectBrowse(window, "BrowsePunchList"), browse_(*this, "?Browse", PDPUNCH_DECL), job_(*this) {
    browse_.AddField("Closed", "", "@n1");
    browse_.AddField("ItemNumber", "Item Number", "@s15");
    browse_.AddField("Description", "Description", "@s255");
    browse_.AddField("LoggedBy", "Entered By", "@s30");
    browse_.AddField("IssueDate", "Date Issued", "@d1b");
    browse_.AddSortOrder(kesdata::PDP_Key::KeyJobID);
    browse_.AddRange("JobID", rt::ref(job_.Job()));
    browse_.AddResetField(rt::ref(job_.Job()));
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetHeaderSort(true, "BrowsePunchList");
    browse_.SetSelectControl("?Select");
    SetProcedure(kItemForm, UpdatePunchList);
    AddItem(job_);
    AddItem(browse_);
  }

  int Init() override {
    if (kesdata::GLOBALREQUEST != abc::ViewRecord) browse_.SetUpdateControls("?Insert", "?Change", "?Delete", kItemForm);
    AddFile(abc::relate(PDPUNCH_DECL));
    int level = ProjectBrowse::Init();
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

class PunchForm : public projectdocs::ProjectForm {
 public:
  explicit PunchForm(rt::Window& window) : ProjectForm(window, "UpdatePunchList", PDPUNCH_DECL, "Punch List Item") {
    window.control("?EditPrompts").use = rt::ref(editPrompts_);
    window.control("?JobString").use = rt::ref(jobString_);
    for (const char* f : {"LoggedBy", "Consultant", "InspectedBy", "Contractor", "Supplier"})
      keys_.Add(std::string("?PDP:") + f, std::string("?Lookup") + f);
    for (const char* d : kDates) keys_.Add(std::string("?PDP:") + d, std::string("?Calendar:") + d);
    AddItem(keys_);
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
        if (e.on(std::string("?Calendar:") + date)) {
          rt::FieldRef f = projectdocs::FieldOf(PDPUNCH_DECL, date);
          projectdocs::PickDate(*this, *static_cast<rt::Date*>(f.address()));
        }
    }
    return ProjectForm::TakeAccepted();
  }

  int TakeCompleted() override {
    if (Viewing()) return ProjectForm::TakeCompleted();
    Update();
    if (PDP.ItemNumber.blank()) return refuse("?PDP:ItemNumber");
    if (PDP.Description.blank()) return refuse("?PDP:Description");
    // The names go into the pick lists before the write, so they are offered even when it is refused.
    InspectorQueue().add(PDP.InspectedBy.view());
    UserNameQueue().add(PDP.LoggedBy.view());
    int level = ProjectForm::TakeCompleted();
    if (level == abc::LevelBenign) savePromptRow();
    return level;
  }

 private:
  int refuse(const char* equate) {
    Win().select(equate);
    return abc::LevelNotify;
  }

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

  void labelPrompts() {
    for (int n = 1; n <= 5; ++n)
      Win().control("?Prompt:UD" + std::to_string(n)).text = std::string(prompt(n).view().substr(0, kPromptLabelWidth));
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

  void keepRead() {
    for (int n = 1; n <= 5; ++n) read_[n - 1] = prompt(n).clip();
    rowRead_ = true;
  }

  void savePromptRow() {
    if (!rowRead_) return;
    std::array<std::string, 5> wanted;
    bool changed = false;
    for (int n = 1; n <= 5; ++n) {
      wanted[n - 1] = prompt(n).clip();
      changed = changed || wanted[n - 1] != read_[n - 1];
    }
    if (!changed) return;
    abc::FileManager& fm = abc::access(USERDEF_DECL);
    rt::CLEAR(USERDEF_DECL);
    USD.File = kPromptRow;
    if (fm.TryFetch(kesdata::USD_Key::KeyFile) != abc::LevelBenign) {
      projectdocs::ShowFileError("Reading", USERDEF_DECL);
      return;
    }
    for (int n = 1; n <= 5; ++n) prompt(n) = wanted[n - 1];
    if (fm.TryUpdate() != abc::LevelBenign) projectdocs::ShowFileError("Saving", USERDEF_DECL);
  }

  rt::Byte editPrompts_ = 0;
  rt::Str<20> jobString_;
  std::array<std::string, 5> read_;  // the prompts as read or made
  projectdocs::LookupKeys keys_{*this};
  bool rowRead_ = false;
};

}  // namespace

void BrowsePunchList() {
  using K = rt::ControlKind;
  rt::Window window("Punch List Items");
  window.helpTopic = "BrowsePunchList";
  projectdocs::JobChooser::AddControls(window, "Job ID");
  window.add(K::List, "?Browse")
      .setFormat("12L(2)|M@s20@60L(2)|M~Item Number~@s15@200L(2)|M~Description~@s255@120L(2)|M~Entered By~@s30@"
                 "40R(2)|M~Date Issued~C(0)@d1b@");
  projectdocs::AddBrowseButtons(window);
  PunchBrowse manager(window);
  manager.Run();
}

void UpdatePunchList() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Update the PDPunch File");
  window.helpTopic = "UpdatePunchList";
  int general = window.add(K::Group, "?General", "General Information").number();
  AddFieldEntry(window, PDPUNCH_DECL, "ItemNumber", "@s15", K::Entry, general);
  AddFieldEntry(window, PDPUNCH_DECL, "Description", "@s300", K::Text, general);
  window.add(K::String, "?JobString").picture = "@s20";
  for (int n = 1; n <= 5; ++n) {
    std::string ud = "UD" + std::to_string(n);
    window.add(K::Prompt, "?Prompt:" + ud);
    window.add(K::Entry, "?USD:U" + std::to_string(n)).use = projectdocs::FieldOf(USERDEF_DECL, "U" + std::to_string(n));
    AddFieldEntry(window, PDPUNCH_DECL, ud, "@s20");
  }
  window.add(K::Check, "?EditPrompts", "Edit Prompts");
  int more = window.add(K::Group, "?Additional", "Additional Information").number();
  for (const char* f : {"LoggedBy", "Consultant", "InspectedBy", "Contractor"}) {
    AddFieldEntry(window, PDPUNCH_DECL, f, f == std::string("LoggedBy") ? "@s30" : "@s50", K::Entry, more);
    window.add(K::Button, std::string("?Lookup") + f, "...", more);
  }
  AddFieldEntry(window, PDPUNCH_DECL, "ContractorContact", "@s30", K::Entry, more);
  AddFieldEntry(window, PDPUNCH_DECL, "Supplier", "@s50", K::Entry, more);
  window.add(K::Button, "?LookupSupplier", "...", more);
  int dates = window.add(K::Group, "?TrackingDates", "Tracking Dates").number();
  for (const char* d : kDates) {
    AddFieldEntry(window, PDPUNCH_DECL, d, "@d1b", K::Entry, dates);
    window.add(K::Button, std::string("?Calendar:") + d, "...", dates);
  }
  int notes = window.add(K::Group, "?NotesGroup", "Notes").number();
  AddFieldEntry(window, PDPUNCH_DECL, "Notes", "@s1000", K::Text, notes);
  AddFieldEntry(window, PDPUNCH_DECL, "Closed", {}, K::Check).text = "Completed";
  projectdocs::AddFormButtons(window);
  PunchForm manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExports[] = {
    {"BROWSEPUNCHLIST@F", BrowsePunchList, "the punch-list items of a job chosen in the window"},
    {"UPDATEPUNCHLIST@F", UpdatePunchList, "a punch-list item (GLOBALREQUEST) with the company's prompts"},
};
}  // namespace

}  // namespace kesm2
