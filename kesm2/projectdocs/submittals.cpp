// The submittal register: the list of packages, the package form with its items, and the item form.
//
// A new package holds its SubID from the moment its form opens (the file manager numbers it then), so
// items added before the package is saved already carry it; each item is written by its own form. What
// the relation rules of PDSUB make of them: deleting a package deletes its items with it, in one
// transaction; the items of a new package are its form's until the package is saved, and go when the form
// ends without saving it (records_in_forms.h): cancelling a form whose new package has items asks first
// (answering No keeps the form open).
#include <algorithm>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/project_documents.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/pdsub.h"
#include "platform/kesdata/files/pdsubdet.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

using kesdata::PDS;
using kesdata::PDSUB_DECL;
using kesdata::PDSUBDET_DECL;

namespace {

constexpr int kSubmittalsItemForm = 2;
constexpr int kPackageForm = 1;

// --- the descriptions ---

constexpr abc::BrowseColumn kSubmittalsListColumns[] = {
    {"SubID", "Sub ID", "@n13", 56, "R(2)|M", "C(0)"},
    {"Number", "Number", "@s15", 64},
    {"JobID", "Job ID", "@s10", 44},
    {"CostCode", "Cost Code", "@s14", 60},
    {"Revision", "Revision", "@n6", 28, "R(2)|M", "C(0)"},
    {"Description", "Description", "@s100", 80},
    {"Trade", "Trade", "@s100", 80},
    {"Vendor", "Vendor ID", "@s50", 28, "R(2)|M", "C(0)"},
    {"Supplier", "Supplier", "@s50", 80},
};
constexpr abc::BrowseOrder kSubmittalsListOrders[] = {
    {.key = "KeySubID", .locator = abc::LocatorKind::Step, .tab = "?Tab:PDS:KeySubID", .tabCaption = "PDS:KeySubID"},
    {.key = "KeyNumber", .locator = abc::LocatorKind::Step, .tab = "?Tab:PDS:KeyNumber", .tabCaption = "PDS:KeyNumber"},
    {.key = "KeyJobID", .locator = abc::LocatorKind::Step, .tab = "?Tab:PDS:KeyJobID", .tabCaption = "PDS:KeyJobID"},
};
constexpr abc::BrowseDescription kSubmittalsList{.name = "BrowseSubmittals",
                                       .file = &PDSUB_DECL,
                                       .list = "?Browse",
                                       .columns = kSubmittalsListColumns,
                                       .orders = kSubmittalsListOrders,
                                       .buttons = abc::kBrowseButtons,
                                       .form = UpdatePDSub,
                                       .formNumber = kPackageForm,
                                       .sheet = "?Sheet"};

// The items of a package, listed inside its form.
constexpr abc::BrowseColumn kItemColumns[] = {
    {"Closed", "", "@n1", 12},
    {"Item", "Item", "@s30", 120},
    {"Description", "Description", "@s100", 120},
    {"Action", "Action", "@s100", 120},
    {"Note1", "Notes", "@s255", 120},
};
constexpr abc::BrowseOrder kItemOrders[] = {{.key = "KeySubID", .rangeField = "SubID"}};
constexpr abc::ButtonDescription kItemButtons[] = {{abc::ButtonRole::Insert, "?Insert", "&Add"},
                                                   {abc::ButtonRole::Change, "?Change", "&Change"},
                                                   {abc::ButtonRole::Delete, "?Delete", "&Delete"}};
constexpr abc::BrowseDescription kItems{.name = "UpdatePDSub",
                                        .file = &PDSUBDET_DECL,
                                        .list = "?Items",
                                        .columns = kItemColumns,
                                        .orders = kItemOrders,
                                        .buttons = kItemButtons,
                                        .form = UpdatePDSubDet,
                                        .formNumber = kSubmittalsItemForm};

using K = rt::ControlKind;
constexpr abc::FormControl kPackageControls[] = {
    {.name = "?Sheet", .kind = K::Sheet},
    {.name = "?Tab:General", .kind = K::Tab, .text = "General Information", .in = "?Sheet"},
    {.name = "?JobString", .picture = "@s50", .in = "?Tab:General", .readOnly = true},
    {.name = "Trade", .picture = "@s100", .prompt = "Trade", .in = "?Tab:General"},
    {.name = "Number", .picture = "@s15", .prompt = "Number", .in = "?Tab:General"},
    {.name = "Vendor", .picture = "@s50", .prompt = "Vendor", .in = "?Tab:General"},
    {.name = "CostCode", .picture = "@s14", .prompt = "Cost Code", .in = "?Tab:General", .f2 = "?LookupCostCode"},
    {.name = "?LookupCostCode", .kind = K::Button, .text = "...", .in = "?Tab:General"},
    {.name = "Supplier", .picture = "@s50", .prompt = "Supplier", .in = "?Tab:General"},
    {.name = "Revision", .picture = "@n_5b", .prompt = "Revision", .in = "?Tab:General"},
    {.name = "Consultant", .picture = "@s50", .prompt = "Consultant", .in = "?Tab:General"},
    {.name = "Description", .picture = "@s100", .prompt = "Description", .in = "?Tab:General"},
    {.name = "?Details", .kind = K::Group, .text = "Details", .in = "?Tab:General"},
    {.name = "?Items", .kind = K::List, .in = "?Details"},
    {.name = "?Insert", .kind = K::Button, .text = "&Add", .in = "?Details"},
    {.name = "?Change", .kind = K::Button, .text = "&Change", .in = "?Details"},
    {.name = "?Delete", .kind = K::Button, .text = "&Delete", .in = "?Details"},
    {.name = "?Tab:Tracking", .kind = K::Tab, .text = "Tracking", .in = "?Sheet"},
    {.name = "DueDate", .picture = "@d1b", .prompt = "Due Date:", .in = "?Tab:Tracking"},
    {.name = "ReceivedFromConsultant", .picture = "@d1b", .prompt = "Received From Consultant:", .in = "?Tab:Tracking"},
    {.name = "ReceivedDate", .picture = "@d1b", .prompt = "Received Date:", .in = "?Tab:Tracking"},
    {.name = "DateReturned", .picture = "@d1b", .prompt = "Date Returned:", .in = "?Tab:Tracking"},
    {.name = "ScheduledDelivery", .picture = "@d1b", .prompt = "Scheduled Delivery:", .in = "?Tab:Tracking"},
    {.name = "ToConsultantDate", .picture = "@d1b", .prompt = "To Consultant Date:", .in = "?Tab:Tracking"},
    {.name = "ActualDelivery", .picture = "@d1b", .prompt = "Actual Delivery:", .in = "?Tab:Tracking"},
    {.name = "DueFromConsultant", .picture = "@d1b", .prompt = "Due From Consultant:", .in = "?Tab:Tracking"},
    {.name = "Notes1", .kind = K::Text, .picture = "@s1000", .prompt = "Notes 1:", .in = "?Tab:Tracking"},
    {.name = "Notes2", .kind = K::Text, .picture = "@s1000", .prompt = "Notes 2:", .in = "?Tab:Tracking"},
    {.name = "PackageAction", .picture = "@s30", .prompt = "Package Action:", .in = "?Tab:Tracking"},
    {.name = "ApprovedBy", .picture = "@s30", .prompt = "Approved By:", .in = "?Tab:Tracking"},
};
constexpr abc::FormDescription kPackage{.name = "UpdatePDSub",
                                        .file = &PDSUB_DECL,
                                        .titles = {"Adding a PDSub Record", "Changing a PDSub Record"},
                                        .controls = kPackageControls,
                                        .buttons = abc::kFormButtons,
                                        .historyKey = rt::key::CtrlApostrophe};

constexpr abc::FormControl kItemControls[] = {
    {.name = "Item", .picture = "@s30", .prompt = "Item Number"},
    {.name = "Description", .picture = "@s100", .prompt = "Description"},
    {.name = "Action", .picture = "@s100", .prompt = "Action"},
    {.name = "Note1", .kind = K::Text, .picture = "@s300", .prompt = "Note"},
    {.name = "Note2", .kind = K::Text, .picture = "@s300", .prompt = "Note"},
    {.name = "Closed", .kind = K::Check, .text = "Closed"},
};
constexpr abc::FormDescription kItem{.name = "UpdatePDSubDet",
                                     .file = &PDSUBDET_DECL,
                                     .titles = {"Adding a PDSubDet Record", "Changing a PDSubDet Record"},
                                     .controls = kItemControls,
                                     .buttons = abc::kFormButtons,
                                     .historyKey = rt::key::CtrlApostrophe};

const abc::DescribedWindow kSubmittalsDescribed[] = {abc::DescribedWindow(kSubmittalsList), abc::DescribedWindow(kItems),
                                           abc::DescribedWindow(kPackage), abc::DescribedWindow(kItem)};

// --- the package browse ---

class SubmittalsBrowse : public LibraryWindow {
 public:
  explicit SubmittalsBrowse(rt::Window& window)
      : LibraryWindow(window, std::string(kSubmittalsList.name)), browse_(*this, "?Browse", PDSUB_DECL), frame_(*this, kSubmittalsList, browse_) {}

  int Init() override {
    AddFile(abc::relate(PDSUB_DECL));
    return LibraryWindow::Init();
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
  abc::BrowseFrame frame_;
};

// --- the package form ---

class PackageForm : public projectdocs::ProjectForm {
 public:
  explicit PackageForm(rt::Window& window)
      : ProjectForm(window, kPackage), items_(*this, "?Items", PDSUBDET_DECL), itemsFrame_(*this, kItems, items_, rt::ref(PDS.SubID)) {
    projectdocs::SetModuleProcedure(*this, projectdocs::kCostBrowse, "BROWSEJCCOST@F");
    // A package's job is not set here: no window fills the job shown.
    window.control("?JobString").use = rt::ref(jobString_);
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

  // OK writes a cost code the user gave only when a cost line holds it. The entry's check does not stand in
  // the way: an entry whose accept was refused (the cost browse left without a choice) keeps what was
  // typed, and OK would save it. A code the package held as read is the package's, not the user's: it is
  // not refused, whatever became of its cost line since.
  int TakeCompleted() override {
    if (Inserting() || Request == abc::ChangeRecord) {
      Update();
      if (costCodeChanged() && !projectdocs::CostCodeSavable(*this, rt::ref(PDS.CostCode), "?PDS:CostCode"))
        return abc::LevelNotify;
    }
    return ProjectForm::TakeCompleted();
  }

  int TakeCancelled() override {
    if (!cancelAsked()) return abc::LevelNotify;
    return ProjectForm::TakeCancelled();
  }

  // Closing the window any other way than OK is a cancel too.
  int TakeWindowEvent() override {
    if (Event().is(rt::ev::CloseWindow) && Response != abc::RequestCompleted && !cancelAsked()) return abc::LevelNotify;
    return ProjectForm::TakeWindowEvent();
  }

 private:
  // Whether the cost code differs from the package as read (one being added: from none).
  bool costCodeChanged() const {
    const abc::RecordInForm* form = FormRecord();
    const void* asRead = form ? form->AsRead() : nullptr;
    const std::string typed(rt::clipView(rt::ref(PDS.CostCode).text()));
    if (!asRead) return !typed.empty();
    return typed != static_cast<const kesdata::PDSUB_Record*>(asRead)->CostCode.clip();
  }

  // A new package that is not saved takes its items with it (the form removes them as it ends): asked
  // first. False when the user keeps the form.
  bool cancelAsked() {
    if (!Inserting() || cancelConfirmed_ || items_.Rows() == 0) return true;
    if (rt::message("Items have been saved under this new package.  Cancelling deletes them.|"
                    "Cancel the package and delete its items?",
                    "Cancel New Package", rt::icon::Question, rt::button::Yes + rt::button::No,
                    rt::button::No) != rt::button::Yes)
      return false;
    cancelConfirmed_ = true;
    return true;
  }

  abc::BrowseClass items_;
  abc::BrowseFrame itemsFrame_;
  rt::Str<50> jobString_;
  bool cancelConfirmed_ = false;
};

class ItemForm : public projectdocs::ProjectForm {
 public:
  explicit ItemForm(rt::Window& window) : ProjectForm(window, kItem) {}
};

}  // namespace

void BrowseSubmittals() {
  rt::Window window("Browse the PDSub File");
  window.helpTopic = "BrowseSubmittals";
  abc::BuildBrowseControls(window, kSubmittalsList);
  SubmittalsBrowse manager(window);
  manager.Run();
}

void UpdatePDSub() { projectdocs::RunForm<PackageForm>("Update the PDSub File", "UpdatePDSub", kPackage); }

void UpdatePDSubDet() { projectdocs::RunForm<ItemForm>("Update the PDSubDet File", "UpdatePDSubDet", kItem); }

namespace {
const rt::ExportRegistrar kExports[] = {
    {"BROWSESUBMITTALS@F", BrowseSubmittals, "the submittal packages of every job"},
    {"UPDATEPDSUB@F", UpdatePDSub, "a submittal package (GLOBALREQUEST) with its items"},
    {"UPDATEPDSUBDET@F", UpdatePDSubDet, "an item of a submittal package (GLOBALREQUEST)"},
};
}  // namespace

}  // namespace kesm2
