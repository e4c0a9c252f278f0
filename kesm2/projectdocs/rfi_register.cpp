// The RFI register: the RFIs of the job chosen in the window, and the form of one RFI with its parties
// and carbon-copy list.
//
// Choices where the register is open: "To", "From" and carbon-copy "Add" let the user choose a party (the
// own company, a vendor or a customer through the module browses) and fill its name, code and ID; an ID
// that does not fit its field is refused with a message, never stored cut, and a 51st carbon copy is
// refused at "Add". A carbon copy whose vendor or customer no longer exists shows a blank name and keeps
// its code and ID. The list's "Print" prints the highlighted RFI. A new RFI belongs to the job the list
// shows.
#include <algorithm>

#include "kesm2/projectdocs/forms.h"
#include "kesm2/projectdocs/job_chooser.h"
#include "kesm2/projectdocs/lookups.h"
#include "kesm2/projectdocs/parties.h"
#include "kesm2/projectdocs/print_rfi.h"
#include "kesm2/projectdocs/project_documents.h"
#include "platform/classlib/window/browse.h"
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

class RFIBrowse : public projectdocs::ProjectBrowse {
 public:
  explicit RFIBrowse(rt::Window& window)
      : ProjectBrowse(window, "BrowseRFI"), browse_(*this, "?Browse", PDRFI_DECL), job_(*this) {
    browse_.AddField("Number", "Number", "@s15");
    browse_.AddField("RFIDate", "Date", "@d1b");
    browse_.AddField("SentTo", "Sent To", "@s30");
    browse_.AddField("Subject", "Subject", "@s100");
    browse_.AddField("InfoRequested", "Information Requested", "@s255");
    browse_.AddSortOrder(kesdata::PDR_Key::KeyNumber);
    browse_.AddLocator(abc::LocatorKind::Step);
    browse_.AddResetField(rt::ref(job_.Job()));
    browse_.SetOddRowColor(abc::kColorBtnFace);
    browse_.SetSelectControl("?Select");
    SetProcedure(kRFIForm, UpdatePDRFI);
    AddItem(job_);
    AddItem(browse_);
  }

  int Init() override {
    viewing_ = kesdata::GLOBALREQUEST == abc::ViewRecord;
    // Insert is taken here: a new RFI is handed the job the list shows.
    if (!viewing_) browse_.SetUpdateControls({}, "?Change", "?Delete", kRFIForm);
    rt::BIND("SelectedJob", rt::ref(job_.Job()));
    browse_.SetFilter("(PDR:JobID=SelectedJob)");
    AddFile(abc::relate(PDRFI_DECL));
    return ProjectBrowse::Init();
  }

  int Kill() override {
    int level = ProjectBrowse::Kill();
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
    return ProjectBrowse::TakeAccepted();
  }

 private:
  void insert() {
    abc::SetInsertPriming(PDRFI_DECL, {{"JobID", job_.Job().clip()}});
    int response = Run(kRFIForm, abc::InsertRecord);
    abc::SetInsertPriming(PDRFI_DECL, {});
    if (response == abc::RequestCompleted) browse_.ResetFromBuffer();
    else browse_.ResetFromFile();
  }

  void printHighlighted() {
    if (browse_.Selected() == 0 || !browse_.UpdateBuffer()) return;
    kesdata::REPORTFILTER = PDR.Number.view();
    RunPrintRFI();
    kesdata::REPORTFILTER = kPrintAll;
  }

  abc::BrowseClass browse_;
  projectdocs::JobChooser job_;
  bool viewing_ = false;
};

// --- the form ---

class RFIForm : public projectdocs::ProjectForm {
 public:
  explicit RFIForm(rt::Window& window) : ProjectForm(window, "UpdatePDRFI", PDRFI_DECL, "Request for Information") {
    keys_.Add("?PDR:SentTo", "?LookupTo");
    keys_.Add("?PDR:From", "?LookupFrom");
    keys_.Add("?PDR:RequiredBy", "?CalendarRequiredBy");
    keys_.Add("?PDR:AnswerDate", "?CalendarAnswerDate");
    AddItem(keys_);
  }

  void PrimeFields() override {
    PDR.From = kesdata::COMPANYNAME.view();
    PDR.FromType = "O";
  }

  int Init() override {
    int level = ProjectForm::Init();
    if (Dead) return level;
    copies_ = projectdocs::DecodeCarbonCopies(PDR.CarbonCopies.view());
    for (Party& p : copies_) p.name = projectdocs::PartyName(p.type, p.id);
    showCopies();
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
    else if (e.on("?CalendarRFIDate")) projectdocs::PickDate(*this, PDR.RFIDate);
    else if (e.on("?CalendarRequiredBy")) projectdocs::PickDate(*this, PDR.RequiredBy);
    else if (e.on("?CalendarAnswerDate")) projectdocs::PickDate(*this, PDR.AnswerDate);
    return ProjectForm::TakeAccepted();
  }

  int TakeCompleted() override {
    if (!Viewing()) PDR.CarbonCopies = projectdocs::EncodeCarbonCopies(copies_);
    return ProjectForm::TakeCompleted();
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
      showCopies();
    }
  }

  void removeCopy() {
    int row = Win().control("?CopyList").selected;
    if (row < 1 || static_cast<std::size_t>(row) > copies_.size()) return;
    copies_.erase(copies_.begin() + (row - 1));
    showCopies();
  }

  void showCopies() {
    rt::Control& list = Win().control("?CopyList");
    list.rows.clear();
    for (const Party& p : copies_) list.rows.push_back(rt::ListRow{{rt::Cell{p.name}}});
    list.selected = copies_.empty() ? 0 : std::min<int>(std::max(list.selected, 1), static_cast<int>(copies_.size()));
  }

  std::vector<Party> copies_;
  projectdocs::LookupKeys keys_{*this};
};

}  // namespace

void BrowseRFI() {
  using K = rt::ControlKind;
  rt::Window window("Requests For Information");
  window.helpTopic = "BrowseRFI";
  projectdocs::JobChooser::AddControls(window, "Job");
  window.add(K::List, "?Browse")
      .setFormat("60L(2)|M~Number~@s15@40R(2)|M~Date~C(0)@d1b@120L(2)|M~Sent To~@s30@120L(2)|M~Subject~@s100@"
                 "200L(2)|M~Information Requested~@s255@");
  projectdocs::AddBrowseButtons(window);
  window.add(K::Button, "?Print", "Print");
  RFIBrowse manager(window);
  manager.Run();
}

void UpdatePDRFI() {
  using projectdocs::AddFieldEntry;
  using K = rt::ControlKind;
  rt::Window window("Update the PDRFI File");
  window.helpTopic = "UpdatePTRFI";
  int misc = window.add(K::Group, "?Miscellaneous", "Miscellaneous").number();
  AddFieldEntry(window, PDRFI_DECL, "Number", "@s15", K::Entry, misc);
  AddFieldEntry(window, PDRFI_DECL, "RFIDate", "@d1b", K::Spin, misc);
  AddFieldEntry(window, PDRFI_DECL, "SentTo", "@s50", K::Entry, misc);
  window.add(K::Button, "?LookupTo", "...", misc);
  window.add(K::Prompt, "?CopyList:Prompt", "Carbon Copy:", misc);
  AddFieldEntry(window, PDRFI_DECL, "Attention", "@s30", K::Entry, misc);
  window.add(K::Button, "?RemoveCopy", "Remove", misc);
  window.add(K::Button, "?AddCopy", "Add", misc);
  window.add(K::List, "?CopyList", {}, misc).setFormat("200L(2)@s50@");
  AddFieldEntry(window, PDRFI_DECL, "From", "@s50", K::Entry, misc);
  window.add(K::Button, "?LookupFrom", "...", misc);
  AddFieldEntry(window, PDRFI_DECL, "Subject", "@s100", K::Entry, misc);
  window.add(K::Button, "?CalendarRFIDate", "...", misc);
  int info = window.add(K::Group, "?Information", "Information Requested").number();
  AddFieldEntry(window, PDRFI_DECL, "InfoRequested", "@s1000", K::Text, info);
  AddFieldEntry(window, PDRFI_DECL, "RequiredBy", "@d1b", K::Spin, info);
  window.add(K::Button, "?CalendarRequiredBy", "...", info);
  AddFieldEntry(window, PDRFI_DECL, "RequestedBy", "@s30", K::Entry, info);
  int response = window.add(K::Group, "?ResponseGroup", "Response Information").number();
  AddFieldEntry(window, PDRFI_DECL, "Response", "@s1000", K::Text, response);
  AddFieldEntry(window, PDRFI_DECL, "AnswerDate", "@d1b", K::Spin, response);
  window.add(K::Button, "?CalendarAnswerDate", "...", response);
  AddFieldEntry(window, PDRFI_DECL, "ResponseBy", "@s30", K::Entry, response);
  projectdocs::AddFormButtons(window);
  RFIForm manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kExports[] = {
    {"BROWSERFI@F", BrowseRFI, "the RFIs of a job chosen in the window"},
    {"UPDATEPDRFI@F", UpdatePDRFI, "an RFI (GLOBALREQUEST) with its parties and carbon copies"},
};
}  // namespace

}  // namespace kesm2
