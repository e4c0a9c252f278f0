// The RFI register: the RFIs of the job chosen in the window, and the form of one RFI with its parties
// and carbon-copy list.
//
// Choices where the register is open: "To", "From" and carbon-copy "Add" let the user choose a party (the
// own company, a vendor or a customer through the module browses) and fill its name, code and ID; an ID
// that does not fit its field is refused with a message, never stored cut, and a 51st carbon copy is
// refused at "Add". A carbon copy whose vendor or customer no longer exists shows a blank name and keeps
// its code and ID. The list's "Print" previews the highlighted RFI on any company: the print's "Generate
// RFIs" limits row is made first when the limits window never made it. A new RFI belongs to the job the
// list shows.
#include <algorithm>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/job_chooser.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/parties.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "kesm2/projectdocs/project_documents.h"
#include "kesm2/projectdocs/rfi_print_limits.h"
#include "platform/classlib/window/browse_frame.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/files/pdrfi.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/expr/context.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::PDR;
using kesdata::PDRFI_DECL;
using projectdocs::Party;

namespace {

constexpr int kRFIForm = 2;
constexpr const char* kPrintAll = "";

// --- the list ---

constexpr abc::BrowseColumn kRfiRegisterListColumns[] = {
    {"Number", "Number", "@s15", 60},
    {"RFIDate", "Date", "@d1b", 40, "R(2)|M", "C(0)"},
    {"SentTo", "Sent To", "@s30", 120},
    {"Subject", "Subject", "@s100", 120},
    {"InfoRequested", "Information Requested", "@s255", 200},
};
constexpr abc::BrowseOrder kRfiRegisterListOrders[] = {{.key = "KeyNumber", .locator = abc::LocatorKind::Step}};
// Add is the window's own: a new RFI is handed the job the list shows.
constexpr abc::ButtonDescription kListButtons[] = {
    {abc::ButtonRole::Select, "?Select", "&Select"}, {abc::ButtonRole::Other, "?Insert", "&Add"},
    {abc::ButtonRole::Change, "?Change", "&Change"}, {abc::ButtonRole::Delete, "?Delete", "&Delete"},
    {abc::ButtonRole::Close, "?Close", "Close"},     {abc::ButtonRole::Help, "?Help", "Help"},
    {abc::ButtonRole::Other, "?Print", "Print"},
};
constexpr abc::BrowseDescription kRfiRegisterList{.name = "BrowseRFI",
                                       .file = &PDRFI_DECL,
                                       .list = "?Browse",
                                       .columns = kRfiRegisterListColumns,
                                       .orders = kRfiRegisterListOrders,
                                       .buttons = kListButtons,
                                       .form = UpdatePDRFI,
                                       .formNumber = kRFIForm,
                                       .headerSort = false};

using K = rt::ControlKind;
constexpr abc::FormControl kRfiRegisterFormControls[] = {
    {.name = "?Miscellaneous", .kind = K::Group, .text = "Miscellaneous"},
    {.name = "Number", .picture = "@s15", .prompt = "RFI Number", .in = "?Miscellaneous"},
    {.name = "RFIDate", .kind = K::Spin, .picture = "@d1b", .prompt = "Date", .in = "?Miscellaneous"},
    {.name = "SentTo", .picture = "@s50", .prompt = "To", .in = "?Miscellaneous", .f2 = "?LookupTo"},
    {.name = "?LookupTo", .kind = K::Button, .text = "...", .in = "?Miscellaneous"},
    {.name = "?CopyList:Prompt", .kind = K::Prompt, .text = "Carbon Copy:", .in = "?Miscellaneous"},
    {.name = "Attention", .picture = "@s30", .prompt = "Attention", .in = "?Miscellaneous"},
    {.name = "?RemoveCopy", .kind = K::Button, .text = "Remove", .in = "?Miscellaneous"},
    {.name = "?AddCopy", .kind = K::Button, .text = "Add", .in = "?Miscellaneous"},
    {.name = "?CopyList", .kind = K::List, .in = "?Miscellaneous"},
    {.name = "From", .picture = "@s50", .prompt = "From", .in = "?Miscellaneous", .f2 = "?LookupFrom"},
    {.name = "?LookupFrom", .kind = K::Button, .text = "...", .in = "?Miscellaneous"},
    {.name = "Subject", .picture = "@s100", .prompt = "Subject", .in = "?Miscellaneous"},
    {.name = "?CalendarRFIDate", .kind = K::Button, .text = "...", .in = "?Miscellaneous"},
    {.name = "?Information", .kind = K::Group, .text = "Information Requested"},
    {.name = "InfoRequested", .kind = K::Text, .picture = "@s1000", .called = "Information Requested", .in = "?Information"},
    {.name = "RequiredBy", .kind = K::Spin, .picture = "@d1b", .prompt = "Date Required", .in = "?Information",
     .f2 = "?CalendarRequiredBy"},
    {.name = "?CalendarRequiredBy", .kind = K::Button, .text = "...", .in = "?Information"},
    {.name = "RequestedBy", .picture = "@s30", .prompt = "Requested By", .in = "?Information"},
    {.name = "?ResponseGroup", .kind = K::Group, .text = "Response Information"},
    {.name = "Response", .kind = K::Text, .picture = "@s1000", .called = "Response Information", .in = "?ResponseGroup"},
    {.name = "AnswerDate", .kind = K::Spin, .picture = "@d1b", .prompt = "Date Answered", .in = "?ResponseGroup",
     .f2 = "?CalendarAnswerDate"},
    {.name = "?CalendarAnswerDate", .kind = K::Button, .text = "...", .in = "?ResponseGroup"},
    {.name = "ResponseBy", .picture = "@s30", .prompt = "Response by", .in = "?ResponseGroup"},
};
constexpr abc::FormDescription kRfiRegisterForm{.name = "UpdatePDRFI",
                                     .file = &PDRFI_DECL,
                                     .titles = {"Adding a Request for Information", "Changing a Request for Information"},
                                     .controls = kRfiRegisterFormControls,
                                     .buttons = abc::kFormButtons};

const abc::DescribedWindow kRfiRegisterDescribed[] = {abc::DescribedWindow(kRfiRegisterList), abc::DescribedWindow(kRfiRegisterForm)};

class RFIBrowse : public LibraryWindow {
 public:
  explicit RFIBrowse(rt::Window& window)
      : LibraryWindow(window, std::string(kRfiRegisterList.name)), browse_(*this, "?Browse", PDRFI_DECL), job_(*this),
        frame_(*this, kRfiRegisterList, browse_) {
    browse_.AddResetField(rt::ref(job_.Job()));
    AddItem(job_);
  }

  int Init() override {
    viewing_ = kesdata::GLOBALREQUEST == abc::ViewRecord;
    rt::BIND("SelectedJob", rt::ref(job_.Job()));
    browse_.SetFilter("(PDR:JobID=SelectedJob)");
    AddFile(abc::relate(PDRFI_DECL));
    return LibraryWindow::Init();
  }

  int Kill() override {
    int level = LibraryWindow::Kill();
    rt::UNBIND("SelectedJob");
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Insert") && !viewing_) {
      insert();
    } else if (e.on("?Print")) {
      printHighlighted();
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  void insert() {
    abc::SetInsertPriming(PDRFI_DECL, {{"JobID", job_.Job().clip()}});
    int response = Run(kRFIForm, abc::InsertRecord);
    abc::SetInsertPriming(PDRFI_DECL, {});
    if (response == abc::RequestCompleted) browse_.ResetFromBuffer();
    else browse_.ResetFromFile();
  }

  // The print reads its "Generate RFIs" row: on a company where the limits window never opened, the row
  // is made here first, so that the highlighted RFI prints on any company.
  void printHighlighted() {
    if (browse_.Selected() == 0 || !browse_.UpdateBuffer()) return;
    if (ReadOrMakeRfiPrintLimitsRow() == RfiPrintLimitsRow::Failed) return;
    kesdata::REPORTFILTER = PDR.Number.view();
    RunPrintRFI();
    kesdata::REPORTFILTER = kPrintAll;
  }

  abc::BrowseClass browse_;
  projectdocs::JobChooser job_;
  abc::BrowseFrame frame_;
  bool viewing_ = false;
};

// --- the form ---

class RFIForm : public projectdocs::ProjectForm {
 public:
  explicit RFIForm(rt::Window& window) : ProjectForm(window, kRfiRegisterForm) {
    window.control("?CopyList").setFormat("200L(2)@s50@");
  }

  void PrimeFields() override {
    PDR.From = kesdata::COMPANYNAME.view();
    PDR.FromType = "O";
  }

  int Init() override {
    int level = ProjectForm::Init();
    if (Dead) return level;
    if (Viewing())
      for (const char* c : {"?LookupTo", "?LookupFrom", "?AddCopy", "?RemoveCopy", "?CalendarRFIDate",
                            "?CalendarRequiredBy", "?CalendarAnswerDate"})
        Win().disable(c);
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?LookupTo")) choose(PDR.SentTo, PDR.SentToType, PDR.SentToID);
    else if (e.on("?LookupFrom")) choose(PDR.From, PDR.FromType, PDR.FromID);
    else if (e.on("?AddCopy")) addCopy();
    else if (e.on("?RemoveCopy")) removeCopy();
    else if (e.on("?CalendarRFIDate")) projectdocs::PickDate(*this, "?PDR:RFIDate");
    else if (e.on("?CalendarRequiredBy")) projectdocs::PickDate(*this, "?PDR:RequiredBy");
    else if (e.on("?CalendarAnswerDate")) projectdocs::PickDate(*this, "?PDR:AnswerDate");
    return ProjectForm::TakeAccepted();
  }

  // The carbon copies, with their names, from the RFI as the buffer holds it: the list the user edits is
  // written into the RFI as it is edited, never otherwise.
  void ResetFromRecord() override {
    copies_ = projectdocs::DecodeCarbonCopies(PDR.CarbonCopies.view());
    for (Party& p : copies_) p.name = projectdocs::PartyName(p.type, p.id);
    showCopies();
  }

  std::string PartCaption(const rt::RecordPart& part) override {
    return part.field->name == std::string_view("CarbonCopies") ? "Carbon Copy" : std::string();
  }

 private:
  static bool fits(const Party& p, rt::ULong most, const char* where) {
    if (p.id <= most) return true;
    rt::message("The ID of " + p.name + " (" + std::to_string(p.id) + ") is above " +
                    (most == projectdocs::kMostPartyID ? std::string("65,535") : std::string("99,999")) +
                    " and cannot be stored " + where + ".",
                "Party ID Too Large", rt::icon::Exclamation);
    return false;
  }

  void choose(rt::Str<50>& name, rt::Str<1>& type, rt::UShort& id) {
    Update();
    std::optional<Party> p = projectdocs::ChooseParty();
    if (p && fits(*p, projectdocs::kMostPartyID, "as this party")) {
      name = p->name;
      type = std::string(1, p->type);
      id = static_cast<rt::UShort>(p->id);
    }
    Win().display();
  }

  void addCopy() {
    Update();
    if (copies_.size() >= projectdocs::kMostCarbonCopies) {
      rt::message("An RFI holds at most 50 carbon copies.", "Carbon Copies", rt::icon::Exclamation);
      return;
    }
    std::optional<Party> p = projectdocs::ChooseParty();
    if (p && fits(*p, projectdocs::kMostCarbonCopyID, "in the carbon-copy list")) {
      copies_.push_back(*p);
      PDR.CarbonCopies = projectdocs::EncodeCarbonCopies(copies_);
      showCopies();
    }
  }

  void removeCopy() {
    int row = Win().control("?CopyList").selected;
    if (row < 1 || static_cast<std::size_t>(row) > copies_.size()) return;
    copies_.erase(copies_.begin() + (row - 1));
    PDR.CarbonCopies = projectdocs::EncodeCarbonCopies(copies_);
    showCopies();
  }

  void showCopies() {
    rt::Control& list = Win().control("?CopyList");
    list.rows.clear();
    for (const Party& p : copies_) list.rows.push_back(rt::ListRow{{rt::Cell{p.name}}});
    list.selected = copies_.empty() ? 0 : std::min<int>(std::max(list.selected, 1), static_cast<int>(copies_.size()));
  }

  std::vector<Party> copies_;
};

}  // namespace

void BrowseRFI() {
  rt::Window window("Requests For Information");
  window.helpTopic = "BrowseRFI";
  projectdocs::JobChooser::AddControls(window, "Job");
  abc::BuildBrowseControls(window, kRfiRegisterList);
  RFIBrowse manager(window);
  manager.Run();
}

void UpdatePDRFI() { projectdocs::RunForm<RFIForm>("Update the PDRFI File", "UpdatePTRFI", kRfiRegisterForm); }

namespace {
const rt::ExportRegistrar kRfiRegisterExports[] = {
    {"BROWSERFI@F", BrowseRFI, "the RFIs of a job chosen in the window"},
    {"UPDATEPDRFI@F", UpdatePDRFI, "an RFI (GLOBALREQUEST) with its parties and carbon copies"},
};
}  // namespace

}  // namespace kesm2
