// UpdateARTCode: the form of one sales-tax code: its state and local items with their names and rates,
// the total worked out as the form is used (stored as the code's rate when it is saved), the text case of
// its description and its postal codes, edited in the form's list and written as each edit is saved.
#include <algorithm>
#include <string>
#include <vector>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/tax/posting/tax_code_fields.h"
#include "kesm2/setup/tax/tax_rates.h"
#include "kesm2/setup/tax/text_case.h"
#include "kesm2/setup/tax/windows/tax_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/browse.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/classlib/window/row_delete.h"
#include "platform/classlib/window/row_edit.h"
#include "kesm2/setup/tax/windows/tax_buttons.h"
#include "kesm2/setup/tax/windows/tax_rights.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/artcode.h"
#include "platform/kesdata/files/artitem.h"
#include "platform/kesdata/files/arziptax.h"
#include "platform/kesdata/files/prstate.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"

namespace kesm2 {

namespace {

constexpr std::string_view kUpdateArtcodeProcedure = "UpdateARTCode";
constexpr int kStateBrowse = 1, kItemBrowse = 2;
constexpr const char* kLocals[] = {"?ART:Local1", "?ART:Local2", "?ART:Local3", "?ART:Local4"};

using kesdata::ART;
using kesdata::ARTI;
using kesdata::ARZ;
using kesdata::PRS;

rt::Str<8>& localField(int n) { return tax::localItemField(ART, n); }

// The ZIP codes kept under a tax code, in postal-code order; `shown` takes where each row stood in the key
// as read.
std::vector<std::string> zipCodesOf(std::string_view taxCode, std::vector<rt::KeyPosition>& shown) {
  std::vector<std::string> out;
  shown.clear();
  if (rt::clipView(taxCode).empty()) return out;
  rt::CLEAR(kesdata::ARZIPTAX_DECL);
  ARZ.TaxCode = taxCode;
  const rt::Key key = kesdata::ARZ_Key::KeyTaxCode;
  rt::SET(key, key);
  for (rt::NEXT(kesdata::ARZIPTAX_DECL); rt::ErrorCode() == 0 && ARZ.TaxCode == taxCode;
       rt::NEXT(kesdata::ARZIPTAX_DECL)) {
    out.push_back(ARZ.ZipCode.clip());
    shown.push_back(rt::POSITION(key));
  }
  return out;
}

#define TAX_LOCAL(n)                                                                                        \
  {.name = "?ART:Local" #n ":Prompt", .kind = K::Prompt, .text = "Local " #n, .in = "?RATES"},                 \
      {.name = "Local" #n, .picture = "@s8", .in = "?RATES"},                                                  \
      {.name = "?LOOKUPLOCAL" #n, .kind = K::Button, .in = "?RATES", .icon = "Lookup.ico"},                    \
      {.name = "?Local" #n "Name", .kind = K::String, .in = "?RATES"}, {.name = "?Rate" #n, .kind = K::String, .in = "?RATES"}

using K = rt::ControlKind;
constexpr abc::FormControl kControls[] = {
    {.name = "?GENERAL", .kind = K::Group, .text = "General Information"},
    {.name = "?ART:TaxCode:Prompt", .kind = K::Prompt, .text = "Tax Code", .in = "?GENERAL"},
    {.name = "TaxCode", .picture = "@s10", .in = "?GENERAL", .required = true},
    {.name = "?ART:Description:Prompt", .kind = K::Prompt, .text = "Description", .in = "?GENERAL"},
    {.name = "Description", .picture = "@s30", .in = "?GENERAL"},
    {.name = "?POSTAL", .kind = K::Group, .text = "Postal Codes"},
    {.name = "?ZIPLIST", .kind = K::List, .in = "?POSTAL"},
    {.name = "?EIP:ZipCode", .picture = "@s10", .in = "?POSTAL"},
    {.name = "?ZIPINSERT", .kind = K::Button, .text = "&Add", .in = "?POSTAL"},
    {.name = "?ZIPCHANGE", .kind = K::Button, .text = "&Change", .in = "?POSTAL"},
    {.name = "?ZIPDELETE", .kind = K::Button, .text = "&Delete", .in = "?POSTAL"},
    {.name = "?RATES", .kind = K::Group, .text = "Tax Rates"},
    {.name = "IncludeVAT", .kind = K::Check, .text = "Include Goods && Service Tax (GST)", .in = "?RATES"},
    {.name = "?VATPercent", .kind = K::String, .in = "?RATES"},
    {.name = "?ART:StateID:Prompt", .kind = K::Prompt, .text = "State/Province", .in = "?RATES"},
    {.name = "StateID", .picture = "@s2", .in = "?RATES"},
    {.name = "?LOOKUPSTATE", .kind = K::Button, .in = "?RATES", .icon = "Lookup.ico"},
    {.name = "?StateName", .kind = K::String, .in = "?RATES"},
    {.name = "?StateRate", .kind = K::String, .in = "?RATES"},
    TAX_LOCAL(1),
    TAX_LOCAL(2),
    TAX_LOCAL(3),
    TAX_LOCAL(4),
    {.name = "?TotalTaxRate:Prompt", .kind = K::Prompt, .text = "Total Tax Rate:", .in = "?RATES"},
    {.name = "?TotalTaxRate", .kind = K::String, .in = "?RATES"},
};
#undef TAX_LOCAL
constexpr abc::FormDescription kUpdateArtcodeForm{.name = kUpdateArtcodeProcedure,
                                     .file = &kesdata::ARTCODE_DECL,
                                     .titles = {"Adding a Tax Code", "Changing a Tax Code"},
                                     .controls = kControls,
                                     .buttons = kTaxFormButtons,
                                     .historyKey = rt::key::CtrlApostrophe};
const abc::DescribedWindow kDescribed(kUpdateArtcodeForm);

class UpdateARTCodeWindow : public LibraryWindow {
 public:
  explicit UpdateARTCodeWindow(rt::Window& window)
      : LibraryWindow(window, std::string(kUpdateArtcodeProcedure)), frame_(*this, kUpdateArtcodeForm) {
    SetProcedure(kStateBrowse, BrowsePRStateTax);
    SetProcedure(kItemBrowse, BrowseARTItem);
  }

  int Init() override {
    Navigator().AddExcludedControl(Win().number("?OK"));
    // The postal codes' in-place editor takes the arrow keys to the neighbouring row itself.
    Navigator().AddExcludedControl(Win().number("?EIP:ZipCode"));
    for (const char* label : {"PRSTATE", "ARTITEM", "ARZIPTAX", "SYSTEMS"}) AddFile(abc::relate(label));
    readCompanyPercent();
    int level = abc::WindowManager::Init();
    if (level != abc::LevelBenign || Dead) return level;
    if (Request == abc::ChangeRecord) Win().disable("?ART:TaxCode");
    textCase_ = resolveStoredCase();
    applyTextCase(textCase_);
    for (const char* f : {"?ART:StateID", "?ART:Local1", "?ART:Local2", "?ART:Local3", "?ART:Local4"})
      Win().control(f).alert(rt::key::F2);
    Win().control("?ART:Description").alert(rt::key::Ctrl + rt::key::MouseLeft);
    rt::Control& editor = Win().control("?EIP:ZipCode");
    for (int k : {rt::key::Esc, rt::key::Up, rt::key::Down}) editor.alert(k);
    return abc::LevelBenign;
  }

  // The names and rates of the code's state and local items, the total and the postal codes, from the
  // code as the buffer holds it.
  void ResetFromRecord() override {
    lookUpState();
    for (int n = 1; n <= 4; ++n) lookUpLocal(n);
    computeTotal();
    loadZipCodes();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    const bool view = Request == abc::ViewRecord;
    if (e.on("?OK") && !view) {
      acceptAll();
      ART.TaxRate = TotalTaxRate;
    } else if (e.on("?ART:IncludeVAT")) {
      computeTotal();
    } else if (e.on("?ART:StateID")) {
      fieldAccepted(0);
    } else if (e.on("?LOOKUPSTATE")) {
      lookupButton(0);
    } else if (e.on("?EIP:ZipCode")) {
      saveZipEdit();
    } else if (e.on("?ZIPINSERT")) {
      beginZipEdit(true);
    } else if (e.on("?ZIPCHANGE")) {
      beginZipEdit(false);
    } else if (e.on("?ZIPDELETE")) {
      deleteZip();
    } else {
      for (int n = 1; n <= 4; ++n) {
        if (e.on(kLocals[n - 1])) fieldAccepted(n);
        else if (e.on("?LOOKUPLOCAL" + std::to_string(n))) lookupButton(n);
      }
    }
    return abc::WindowManager::TakeAccepted();
  }

  int TakeFieldEvent() override {
    const rt::Event& e = Event();
    if (e.is(rt::ev::AlertKey)) {
      if (e.keyCode == rt::key::F2) {
        if (e.on("?ART:StateID")) lookupButton(0);
        for (int n = 1; n <= 4; ++n)
          if (e.on(kLocals[n - 1])) lookupButton(n);
      } else if (e.on("?ART:Description") && e.keyCode == rt::key::Ctrl + rt::key::MouseLeft) {
        descriptionCaseMenu();
      } else if (e.on("?EIP:ZipCode")) {
        if (e.keyCode == rt::key::Esc) endZipEdit();
        else if (saveZipEdit()) moveZipEdit(e.keyCode == rt::key::Up ? -1 : 1);
      }
    }
    return abc::WindowManager::TakeFieldEvent();
  }

  // Window values: blank or 0 when the form opens.
  rt::Str<20> StateName, LocalName[4];
  rt::Real StateRate = 0, Rate[4] = {0, 0, 0, 0}, TotalTaxRate = 0;
  rt::Str<10> ZipEdit;
  std::vector<std::string> ZipCodes;

 private:
  void readCompanyPercent() {
    // Into a buffer of its own: the receivables options, which open the tax codes, hold their record in
    // the thread's buffer.
    kesdata::SYSTEMS_Record stored;
    vatPercent_ = kesdata::readCompanyRecordInto(stored).found() ? stored.VATaxPercent : 0.0;
    Win().control("?VATPercent").text = tax::rateWithPercent(vatPercent_);
  }

  void lookUpState() {
    StateName = "";
    StateRate = 0;
    if (ART.StateID.blank()) return;
    rt::CLEAR(kesdata::PRSTATE_DECL);
    PRS.StateID = ART.StateID;
    rt::GET(kesdata::PRS_Key::KeyStateID);
    if (rt::ErrorCode()) return;
    StateName = PRS.StateName;
    StateRate = PRS.SalesTaxRate;
  }

  void lookUpLocal(int n) {
    LocalName[n - 1] = "";
    Rate[n - 1] = 0;
    if (localField(n).blank()) return;
    rt::CLEAR(kesdata::ARTITEM_DECL);
    ARTI.LocalID = localField(n);
    rt::GET(kesdata::ARTI_Key::KeyLocalID);
    if (rt::ErrorCode()) return;
    LocalName[n - 1] = ARTI.Description;  // the first 20 characters
    Rate[n - 1] = ARTI.Rate;
  }

  void computeTotal() {
    tax::TaxCodeRates r{ART.IncludeVAT == 1, vatPercent_, StateRate, {Rate[0], Rate[1], Rate[2], Rate[3]}};
    TotalTaxRate = tax::computeTotalTaxRate(r);
    Win().control("?StateRate").text = tax::rateWithPercent(StateRate);
    for (int n = 1; n <= 4; ++n) Win().control("?Rate" + std::to_string(n)).text = tax::rateWithPercent(Rate[n - 1]);
    Win().control("?TotalTaxRate").text = tax::rateWithPercent(TotalTaxRate);
    Win().display();
  }

  void refreshField(int n) {
    if (n == 0) lookUpState();
    else lookUpLocal(n);
    computeTotal();
  }

  // Field 0 is the state, 1..4 the locals. A code not on file opens the list to choose one; leaving that
  // list without a choice puts the focus back and changes nothing.
  void fieldAccepted(int n) {
    if (!acceptingAll_ && Request != abc::ViewRecord) {
      const bool blank = n == 0 ? ART.StateID.blank() : localField(n).blank();
      if (!blank && !onFile(n) && !choose(n)) {
        Win().select(n == 0 ? "?ART:StateID" : kLocals[n - 1]);
        return;
      }
    }
    refreshField(n);
  }

  bool onFile(int n) {
    if (n == 0) {
      rt::CLEAR(kesdata::PRSTATE_DECL);
      PRS.StateID = ART.StateID;
      rt::GET(kesdata::PRS_Key::KeyStateID);
    } else {
      rt::CLEAR(kesdata::ARTITEM_DECL);
      ARTI.LocalID = localField(n);
      rt::GET(kesdata::ARTI_Key::KeyLocalID);
    }
    return rt::ErrorCode() == 0;
  }

  // Opens the state or item list to select, starting at the field's code; copies the choice back.
  bool choose(int n) {
    if (n == 0) PRS.StateID = ART.StateID;
    else ARTI.LocalID = localField(n);
    if (abc::WindowManager::Run(n == 0 ? kStateBrowse : kItemBrowse, abc::SelectRecord) != abc::RequestCompleted)
      return false;
    if (n == 0) ART.StateID = PRS.StateID;
    else localField(n) = ARTI.LocalID;
    return true;
  }

  void lookupButton(int n) {
    if (Request == abc::ViewRecord) return;
    Update();
    choose(n);
    refreshField(n);
  }

  // The check of every field when OK is pressed: names, rates and total shown again, nothing asked.
  void acceptAll() {
    acceptingAll_ = true;
    for (int n = 0; n <= 4; ++n) fieldAccepted(n);
    acceptingAll_ = false;
  }

  std::string resolveStoredCase() {
    const rt::Control& d = Win().control("?ART:Description");
    return tax::resolveTextCase(mods::GETCASE("000ART:Description"), d.upper, d.capitalise);
  }

  void applyTextCase(std::string_view choice) {
    rt::Control& d = Win().control("?ART:Description");
    if (choice == "DEF") d.upper = d.capitalise = false;
    else if (choice == "CAP") d.capitalise = true;
    else if (choice == "UPR") d.upper = true;
  }

  void descriptionCaseMenu() {
    const std::string choice = tax::textCaseOfItem(rt::popup(tax::textCaseMenu(textCase_)));
    if (choice.empty()) return;
    applyTextCase(choice);
    if (choice != textCase_) mods::GETCASE(choice + "ART:Description");
    textCase_ = choice;
  }

  // --- postal codes, edited in the list ---
  // The code the form's postal codes are kept under: the tax code's own once it is on file, until then one
  // of the form's own, taken for the first postal code added.
  std::string zipOwnerOfNewRow() {
    rt::CLEAR(kesdata::ARZIPTAX_DECL);
    abc::RecordInForm* form = FormRecord();
    if (form && form->PutOwnerOfNewRow(kesdata::ARZIPTAX_DECL, kesdata::ARZIPTAX_DECL.buffer())) return ARZ.TaxCode.clip();
    return ART.TaxCode.clip();
  }
  // The code the postal codes the form lists lie under. A form opened to view lists the code's own; one whose
  // code is kept apart lists none until it has one.
  std::string zipOwnerListed() {
    rt::CLEAR(kesdata::ARZIPTAX_DECL);
    abc::RecordInForm* form = FormRecord();
    if (form && form->PutOwnerOfRowsHeld(kesdata::ARZIPTAX_DECL, kesdata::ARZIPTAX_DECL.buffer())) return ARZ.TaxCode.clip();
    return form ? std::string() : ART.TaxCode.clip();
  }

  void loadZipCodes() {
    ZipCodes = zipCodesOf(zipOwnerListed(), zipRowsShown_);
    Win().display("?ZIPLIST");
  }

  void beginZipEdit(bool insert) {
    if (Request == abc::ViewRecord) return;
    if (ART.TaxCode.blank()) {  // a postal code needs the code it leads to
      Win().select("?ART:TaxCode");
      return;
    }
    const int row = Win().control("?ZIPLIST").selected;
    if (!insert && (row < 1 || row > static_cast<int>(ZipCodes.size()))) return;
    if (insert) {
      zipRow_.BeginInsert([this] { ARZ.TaxCode = zipOwnerOfNewRow(); });
    } else {
      rt::CLEAR(kesdata::ARZIPTAX_DECL);
      ARZ.ZipCode = ZipCodes[static_cast<std::size_t>(row - 1)];
      if (abc::access(kesdata::ARZIPTAX_DECL).TryFetch(kesdata::ARZ_Key::KeyZipCode) != abc::LevelBenign) {
        rt::message(rt::fileErrorMessage("Reading", kesdata::ARZIPTAX_DECL));
        loadZipCodes();
        return;
      }
      if (!zipRow_.BeginChange()) return;
    }
    Win().unhide("?EIP:ZipCode");
    Win().select("?EIP:ZipCode");
  }

  void endZipEdit() {
    zipRow_.End();
    Win().hide("?EIP:ZipCode");
    Win().select("?ZIPLIST");
  }

  // Writes the edited postal code; the editor stays on the row. False when the write was refused (the
  // editor then shows why, or the row on file with the user's typing) or the row is gone.
  bool saveZipEdit() {
    if (!zipRow_.Editing()) return false;
    if (zipRow_.Inserting() && ZipEdit.blank()) return true;
    switch (zipRow_.Save()) {
      case abc::RowEdit::Saved::Written:
        break;
      case abc::RowEdit::Saved::Unchanged:
        return true;
      case abc::RowEdit::Saved::Ended:
        endZipEdit();
        loadZipCodes();
        return false;
      default:
        Win().display();
        return false;
    }
    const std::string saved = ZipEdit.clip();
    loadZipCodes();
    for (std::size_t i = 0; i < ZipCodes.size(); ++i)
      if (ZipCodes[i] == saved) Win().control("?ZIPLIST").selected = static_cast<int>(i) + 1;
    return true;
  }

  // An arrow key takes the edit to the neighbouring row (it stays on the first or last row).
  void moveZipEdit(int step) {
    rt::Control& list = Win().control("?ZIPLIST");
    if (ZipCodes.empty()) return;
    list.selected = std::clamp(list.selected + step, 1, static_cast<int>(ZipCodes.size()));
    beginZipEdit(false);
  }

  // Deleted in place, without a question, as the list showed it: a postal code another station changed
  // (another code, another tax code) or deleted since is said so, never another row deleted in its stead.
  void deleteZip() {
    if (Request == abc::ViewRecord) return;
    const int row = Win().control("?ZIPLIST").selected;
    if (row < 1 || row > static_cast<int>(zipRowsShown_.size())) return;
    abc::DeleteRowAsShown(kesdata::ARZIPTAX_DECL, rt::recordAsRead(zipRowsShown_[static_cast<std::size_t>(row - 1)]));
    loadZipCodes();
  }

  abc::FormFrame frame_;
  double vatPercent_ = 0;
  bool acceptingAll_ = false;
  std::string textCase_;
  // The postal code edited in its row; a refusal calls it by its column's header.
  abc::RowEdit zipRow_{kesdata::ARZIPTAX_DECL, {{"?EIP:ZipCode", "ZipCode", rt::ref(ZipEdit), "Postal Code"}}};
  std::vector<rt::KeyPosition> zipRowsShown_;  // each listed postal code's row as the list read it
};

}  // namespace

void UpdateARTCode() {
  if (!tax::formLetIn(kesdata::GLOBALREQUEST)) return;
  rt::Window window("Tax Code");
  window.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  abc::BuildFormControls(window, kUpdateArtcodeForm);
  UpdateARTCodeWindow manager(window);
  rt::Control& zips = window.control("?ZIPLIST");
  zips.setFormat("48L(2)|*~Postal Code~@s10@");
  zips.from = [&manager] {
    std::vector<rt::ListRow> rows;
    for (std::size_t i = 0; i < manager.ZipCodes.size(); ++i) {
      rt::Cell c{manager.ZipCodes[i]};
      if (i % 2 == 0) c.bg = abc::kColorBtnFace;
      rows.push_back(rt::ListRow{{c}});
    }
    return rows;
  };
  rt::Control& editor = window.control("?EIP:ZipCode");
  editor.use = rt::ref(manager.ZipEdit);
  editor.hidden = true;
  window.control("?StateName").use = rt::ref(manager.StateName);
  for (int n = 1; n <= 4; ++n)
    window.control("?Local" + std::to_string(n) + "Name").use = rt::ref(manager.LocalName[n - 1]);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kUpdateArtcodeExport{"UPDATEARTCODE@F", UpdateARTCode, "the form of one sales-tax code (GLOBALREQUEST)"};
}  // namespace

}  // namespace kesm2
