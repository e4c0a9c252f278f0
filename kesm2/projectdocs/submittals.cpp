// The submittal register: the list of packages, the package form with its items, and the item form.
//
// A new package holds its SubID from the moment its form opens (the file manager numbers it then), so
// items added before the package is saved already carry it; each item is written by its own form. What
// the relation rules of PDSUB make of them: deleting a package deletes its items with it, in one
// transaction; cancelling the form of a new package that already has items asks first and then deletes
// those items, since no package would ever lead to them (answering No keeps the form open).
#include <algorithm>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/project_documents.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/files/pdsub.h"
#include "platform/kesdata/files/pdsubdet.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::PDS;
using kesdata::PDSUB_DECL;
using kesdata::PDSUBDET_DECL;

namespace {

constexpr int kItemForm = 2;
constexpr int kPackageForm = 1;

// --- the package browse ---

class SubmittalsBrowse : public projectdocs::ProjectBrowse {
 public:
  explicit SubmittalsBrowse(rt::Window& window)
      : ProjectBrowse(window, "BrowseSubmittals"), browse_(*this, "?Browse", PDSUB_DECL) {
    browse_.AddField("SubID", "Sub ID", "@n13");
    browse_.AddField("Number", "Number", "@s15");
    browse_.AddField("JobID", "Job ID", "@s10");
    browse_.AddField("CostCode", "Cost Code", "@s14");
    browse_.AddField("Revision", "Revision", "@n6");
    browse_.AddField("Description", "Description", "@s100");
    browse_.AddField("Trade", "Trade", "@s100");
    browse_.AddField("Vendor", "Vendor ID", "@s50");
    browse_.AddField("Supplier", "Supplier", "@s50");
    for (const rt::Key& key : {kesdata::PDS_Key::KeySubID, kesdata::PDS_Key::KeyNumber, kesdata::PDS_Key::KeyJobID}) {
      browse_.AddSortOrder(key);
      browse_.AddLocator(abc::LocatorKind::Step);
    }
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetHeaderSort(true, "BrowseSubmittals");
    browse_.SetSelectControl("?Select");
    SetProcedure(kPackageForm, UpdatePDSub);
    AddItem(browse_);
  }

  int Init() override {
    if (kesdata::GLOBALREQUEST != abc::ViewRecord) browse_.SetUpdateControls("?Insert", "?Change", "?Delete", kPackageForm);
    AddFile(abc::relate(PDSUB_DECL));
    return ProjectBrowse::Init();
  }

  int TakeNewSelection() override {
    if (Event().on("?Sheet")) browse_.SetSort(std::max(1, Win().control("?Sheet").selected), false);
    return ProjectBrowse::TakeNewSelection();
  }

 private:
  // The "Vendor ID" column shows a vendor number right-aligned in six places; a vendor typed as a name
  // shows as typed rather than as a meaningless 0.
  class Browse : public abc::BrowseClass {
   public:
    using abc::BrowseClass::BrowseClass;
    void SetQueueRecord() override {
      abc::BrowseClass::SetQueueRecord();
      std::string vendor = PDS.Vendor.clip();
      if (rt::Cell* cell = QueueCell(8); cell && rt::Decimal::parse(vendor))
        cell->text = rt::format(rt::ref(PDS.Vendor).number(), "@n6");
    }
  };
  Browse browse_;
};

// --- the package form ---

class PackageForm : public projectdocs::ProjectForm {
 public:
  explicit PackageForm(rt::Window& window)
      : ProjectForm(window, "UpdatePDSub", PDSUB_DECL, "PDSub Record"), items_(*this, "?Items", PDSUBDET_DECL) {
    items_.AddField("Closed", "", "@n1");
    items_.AddField("Item", "Item", "@s30");
    items_.AddField("Description", "Description", "@s100");
    items_.AddField("Action", "Action", "@s100");
    items_.AddField("Note1", "Notes", "@s255");
    items_.AddSortOrder(kesdata::PDSD_Key::KeySubID);
    items_.AddRange("SubID", rt::ref(PDS.SubID));
    items_.SetOddRowColor(abc::kColorBtnFace);
    items_.SetHeaderSort(true, "UpdatePDSub");
    AddItem(items_);
    projectdocs::SetModuleProcedure(*this, projectdocs::kCostBrowse, "BROWSEJCCOST@F");
    SetProcedure(kItemForm, UpdatePDSubDet);
    keys_.Add("?PDS:CostCode", "?LookupCostCode");
    AddItem(keys_);
  }

  int Init() override {
    int level = ProjectForm::Init();
    // In view mode the item buttons do nothing: the item form is never opened.
    if (!Dead && !Viewing()) items_.SetUpdateControls("?Insert", "?Change", "?Delete", kItemForm);
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PDS:CostCode")) {
      if (!projectdocs::CheckCostCode(*this, rt::ref(PDS.CostCode), "?PDS:CostCode")) return abc::LevelNotify;
      Win().display();
    } else if (e.on("?LookupCostCode")) {
      projectdocs::LookupCostCode(*this, rt::ref(PDS.CostCode));
    }
    return ProjectForm::TakeAccepted();
  }

  int TakeCancelled() override {
    if (!dropUnsavedItems()) return abc::LevelNotify;
    return ProjectForm::TakeCancelled();
  }

  // Closing the window any other way than OK is a cancel too.
  int TakeWindowEvent() override {
    if (Event().is(rt::ev::CloseWindow) && Response != abc::RequestCompleted && !dropUnsavedItems())
      return abc::LevelNotify;
    return ProjectForm::TakeWindowEvent();
  }

 private:
  // A new package that is not saved leaves no items behind: asked, then deleted in one transaction.
  // False when the user keeps the form or the delete failed (shown; nothing deleted).
  bool dropUnsavedItems() {
    if (!Inserting() || itemsDropped_ || items_.Rows() == 0) return true;
    if (rt::message("Items have been saved under this new package.  Cancelling deletes them.|"
                    "Cancel the package and delete its items?",
                    "Cancel New Package", rt::icon::Question, rt::button::Yes + rt::button::No,
                    rt::button::No) != rt::button::Yes)
      return false;
    if (abc::relate(PDSUB_DECL).DeleteDependents() != abc::LevelBenign) return false;
    itemsDropped_ = true;
    return true;
  }

  abc::BrowseClass items_;
  bool itemsDropped_ = false;
  projectdocs::LookupKeys keys_{*this};
};

class ItemForm : public projectdocs::ProjectForm {
 public:
  explicit ItemForm(rt::Window& window) : ProjectForm(window, "UpdatePDSubDet", PDSUBDET_DECL, "PDSubDet Record") {}
};

}  // namespace

void BrowseSubmittals() {
  rt::Window window("Browse the PDSub File");
  window.helpTopic = "BrowseSubmittals";
  rt::Control& sheet = window.add(rt::ControlKind::Sheet, "?Sheet");
  for (const char* tab : {"PDS:KeySubID", "PDS:KeyNumber", "PDS:KeyJobID"})
    window.add(rt::ControlKind::Tab, std::string("?Tab:") + tab, tab, sheet.number());
  window.add(rt::ControlKind::List, "?Browse")
      .setFormat("56R(2)|M~Sub ID~C(0)@n13@64L(2)|M~Number~@s15@44L(2)|M~Job ID~@s10@60L(2)|M~Cost Code~@s14@"
                 "28R(2)|M~Revision~C(0)@n6@80L(2)|M~Description~@s100@80L(2)|M~Trade~@s100@"
                 "28R(2)|M~Vendor ID~C(0)@n6@80L(2)|M~Supplier~@s50@");
  projectdocs::AddBrowseButtons(window);
  SubmittalsBrowse manager(window);
  manager.Run();
}

void UpdatePDSub() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Update the PDSub File");
  window.helpTopic = "UpdatePDSub";
  rt::Str<50> jobString;  // no window fills it: a package's job is not set here
  int sheet = window.add(K::Sheet, "?Sheet").number();
  int general = window.add(K::Tab, "?Tab:General", "General Information", sheet).number();
  projectdocs::AddBound(window, K::Entry, "?JobString", rt::ref(jobString), "@s50", general).readOnly = true;
  AddFieldEntry(window, PDSUB_DECL, "Trade", "@s100", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "Number", "@s15", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "Vendor", "@s50", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "CostCode", "@s14", K::Entry, general);
  window.add(K::Button, "?LookupCostCode", "...", general);
  AddFieldEntry(window, PDSUB_DECL, "Supplier", "@s50", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "Revision", "@n_5b", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "Consultant", "@s50", K::Entry, general);
  AddFieldEntry(window, PDSUB_DECL, "Description", "@s100", K::Entry, general);
  int details = window.add(K::Group, "?Details", "Details", general).number();
  window.add(K::List, "?Items", {}, details)
      .setFormat("12L(2)|M@n1@120L(2)|M~Item~@s30@120L(2)|M~Description~@s100@120L(2)|M~Action~@s100@"
                 "120L(2)|M~Notes~@s255@");
  window.add(K::Button, "?Insert", "&Add", details);
  window.add(K::Button, "?Change", "&Change", details);
  window.add(K::Button, "?Delete", "&Delete", details);
  int tracking = window.add(K::Tab, "?Tab:Tracking", "Tracking", sheet).number();
  for (const char* date : {"DueDate", "ReceivedFromConsultant", "ReceivedDate", "DateReturned", "ScheduledDelivery",
                           "ToConsultantDate", "ActualDelivery", "DueFromConsultant"})
    AddFieldEntry(window, PDSUB_DECL, date, "@d1b", K::Entry, tracking);
  AddFieldEntry(window, PDSUB_DECL, "Notes1", "@s1000", K::Text, tracking);
  AddFieldEntry(window, PDSUB_DECL, "Notes2", "@s1000", K::Text, tracking);
  AddFieldEntry(window, PDSUB_DECL, "PackageAction", "@s30", K::Entry, tracking);
  AddFieldEntry(window, PDSUB_DECL, "ApprovedBy", "@s30", K::Entry, tracking);
  projectdocs::AddFormButtons(window);
  PackageForm manager(window);
  manager.Run();
}

void UpdatePDSubDet() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Update the PDSubDet File");
  window.helpTopic = "UpdatePDSubDet";
  AddFieldEntry(window, PDSUBDET_DECL, "Item", "@s30");
  AddFieldEntry(window, PDSUBDET_DECL, "Description", "@s100");
  AddFieldEntry(window, PDSUBDET_DECL, "Action", "@s100");
  AddFieldEntry(window, PDSUBDET_DECL, "Note1", "@s300", K::Text);
  AddFieldEntry(window, PDSUBDET_DECL, "Note2", "@s300", K::Text);
  rt::Control& closed = AddFieldEntry(window, PDSUBDET_DECL, "Closed", {}, K::Check);
  closed.text = "Closed";
  projectdocs::AddFormButtons(window);
  ItemForm manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExports[] = {
    {"BROWSESUBMITTALS@F", BrowseSubmittals, "the submittal packages of every job"},
    {"UPDATEPDSUB@F", UpdatePDSub, "a submittal package (GLOBALREQUEST) with its items"},
    {"UPDATEPDSUBDET@F", UpdatePDSubDet, "an item of a submittal package (GLOBALREQUEST)"},
};
}  // namespace

}  // namespace kesm2
