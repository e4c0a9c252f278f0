// SelectLogoFile: the logo dialog of the printed forms. The form kinds are a table; LoadLogoSettings reads
// (or adds) the form's logo row, ShowLogoPreview and the placement lay the preview out, MeasureLogo and
// ApplyLogoSize size the logo, OK rewrites the row as the dialog read it (or adds one when it has none).
#include "kesm2/setup/options/select_logo_file.h"

#include <array>
#include <filesystem>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/frame/logo_rows.h"
#include "kesm2/frame/standard_warning.h"
#include "kesm2/setup/state/setup_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/record_edit.h"
#include "platform/kesdata/company_record.h"
#include "platform/kesdata/files/images.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/htmlhelp/html_help.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

using kesdata::IMG;
using kesdata::SYS;

constexpr LogoForm kUniversalLogo{"", "UniversalLogo", false, "FORM NAME", "Selecting a Universal Logo"};
constexpr LogoForm kLogoForms[] = {
    {"I", "ARInvoice", true, "INVOICE", "Selecting an AR Invoice Logo"},
    {"P", "POLogo", false, "PURCHASE ORDER", "Selecting a Purchase Order Logo"},
    {"S", "ARStatement", false, "STATEMENT", "Selecting an AR Statement Logo"},
    {"O", "SalesOrder", false, {}, "Selecting a Sales Order Logo"},
    {"Q", "PriceQuote", false, "QUOTE", "Selecting a Price Quote Logo"},
    {"SUB", "Subcontract", false, "SUBCONTRACT", "Selecting a Subcontract Logo"},
    {"OCO", "OwnerCO", false, "CHANGE ORDER", "Selecting an Owner Change Order Logo"},
    {"SCO", "SubcontractCO", false, "CHANGE ORDER", "Selecting a Subcontract Change Order Logo"},
};

constexpr std::string_view kLogoProcedure = "SelectLogoFile";
constexpr std::string_view kLogoHelp = "html/DCT_Logo_Setup.htm";
constexpr std::string_view kBlankFormPicture = "~logopreview.gif";  // the image resource LOGOPREVIEW_GIF
constexpr std::string_view kNoPhotoPicture = "~nophoto.gif";        // the image resource NOPHOTO_GIF
constexpr std::string_view kNoFormLogo = "NoFormLogo.BMP";
constexpr LogoSize kNoPhotoSize{28, 28};  // the library's no-photo picture
constexpr int kMeasuredHeight = 28;
constexpr int kSmallestSize = 50, kLargestSize = 250, kUsualSize = 100;
constexpr int kReturnAddressLines = 5;
constexpr char kCompanyOnly = 'N';

struct LogoWindowValues {
  rt::UShort ImageSize = kUsualSize;  // a typed size outside the spin's range is refused at OK, not wrapped
  rt::Str<1> Placement;
  rt::Str<200> LogoPath;              // the logo shown
  rt::Str<250> StoredFileName;        // the row's file name
  LogoSize measured;                  // MeasureLogo's width and height
  rt::Str<40> FormName;
  std::array<rt::Str<60>, kReturnAddressLines> ReturnAddress;
};

std::string returnAddressEquate(int line) { return "?ReturnAddress" + std::to_string(line); }

bool namesFile(std::string_view path) {
  const std::string name(rt::clipView(path));
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(rt::resolveFileName(rt::portableName(name)), ec);
}

class LogoWindow : public LibraryWindow {
 public:
  LogoWindow(rt::Window& w, LogoWindowValues& v) : LibraryWindow(w, std::string(kLogoProcedure)), v_(v) {
    row_.OnRecordOnFile([this] { showRowOnFile(); });
  }

  int Init() override;
  int TakeAccepted() override;
  int TakeNewSelection() override;

 private:
  const LogoForm* form() const { return logoFormOf(setup().LogoFormType.view(), SYS.UNIVERSALFORMLOGO != 0); }
  LogoKey key(const LogoForm& f) const {
    return f.byInvoiceFormat ? LogoKey{f.typeText, 0, SYS.InvoiceFormat.view(), true} : LogoKey{f.typeText};
  }
  char placement() const { return v_.Placement.view().empty() ? kCompanyOnly : v_.Placement.view()[0]; }
  void loadLogoSettings();
  void showLogoPreview();
  void showPicture(std::string_view file);
  void layOut();
  void measureLogo();
  void applyLogoSize();
  void selectLogo();
  void universalChanged();
  bool takeOk();
  bool rewriteRow(const LogoForm& f);
  void showRowOnFile();
  bool addRow(const LogoForm& f, std::string_view fileName);
  bool beginRowWrite(const LogoForm& f, std::string_view suffix);
  bool endRowWrite(const LogoForm& f, std::string_view suffix);
  void storeDocument();

  LogoWindowValues& v_;
  LogoSize natural_;
  abc::RecordEdit row_{kesdata::IMAGES_DECL};  // the form's row as the dialog read or added it
};

int LogoWindow::Init() {
  rt::Window& w = Win();
  w.icon = kesdata::GENERIC != 0 ? "VBPen.ico" : "setup.ico";
  w.helpTopic = std::string(kLogoHelp);
  w.title = std::string(form()->title);
  Navigator().AddExcludedControl(w.number("?OK"));
  int level = LibraryWindow::Init();
  if (level != abc::LevelBenign || Dead) return level;
  for (const rt::FileDecl* f : {&kesdata::IMAGES_DECL, &kesdata::SYSTEMS_DECL}) {
    abc::FileManager& manager = abc::access(*f);
    if (!manager.Errors()) manager.SetErrors(&Errors());
    if (AddFile(abc::relate(*f)) != abc::LevelBenign) {
      Dead = true;
      return abc::LevelNotify;
    }
  }
  v_.ReturnAddress[0] = SYS.CompanyName.clipped();
  v_.ReturnAddress[1] = SYS.Address1.clipped();
  v_.ReturnAddress[2] = std::string(SYS.City.clipped()) + ", " + SYS.State.str() + "  " + SYS.Zip.str();
  const PhoneLines phones = returnAddressPhoneLines(setup().LogoFormType.view(), SYS.InvoicePrintFlags,
                                                    SYS.Phone.view(), SYS.Fax.view(), SYS.Data.view());
  v_.ReturnAddress[3] = phones.first;
  v_.ReturnAddress[4] = phones.second;
  v_.LogoPath = "";
  loadLogoSettings();
  return level;
}

// The form's row, read (its file, placement and size shown) or added with the logo now shown.
void LogoWindow::loadLogoSettings() {
  const LogoForm& f = *form();
  rt::Window& w = Win();
  w.title = std::string(f.title);
  v_.FormName = f.formName.empty() ? rt::upper(SYS.ORPrintName.clipped()) : std::string(f.formName);
  row_.Forget();
  const LogoLookup found = lookUpLogoRow(key(f));
  if (found == LogoLookup::Found) {
    row_.Read();
    v_.StoredFileName = IMG.FileName.view();
    v_.Placement = rt::sub(IMG.Placement.view(), 1, 1);
    const long long size = IMG.ImageSize;
    v_.ImageSize = static_cast<rt::UShort>(size >= kSmallestSize && size <= kLargestSize ? size : kUsualSize);
    mods::EXTRACTIMAGEFILE();
    showLogoPreview();
    return;
  }
  if (found == LogoLookup::Failed) {
    // A row that cannot be read is not added again beside itself.
    rt::message(rt::fileErrorMessage("Reading", kesdata::IMAGES_DECL), std::string(f.title), rt::icon::Hand);
    v_.Placement = std::string(1, kCompanyOnly);
    v_.ImageSize = kUsualSize;
    layOut();
    return;
  }
  // The logo now shown goes into the new row when it is a file (the no-photo picture is none).
  const std::string shown = namesFile(v_.LogoPath.view()) ? v_.LogoPath.clip() : std::string();
  v_.Placement = std::string(1, kCompanyOnly);
  v_.ImageSize = kUsualSize;
  if (!addRow(f, shown)) {
    v_.LogoPath = "";
    showPicture(kNoFormLogo);
  }
  layOut();
}

// The form whose row is written comes from the calling window's buffer (the universal-logo switch, the
// invoice format): a write begins with the check that the company record is still the one that buffer
// was read from, so that a window read before another station's change writes no form's row from it.
// False when it cannot begin (said, with `suffix` after a lock's error).
bool LogoWindow::beginRowWrite(const LogoForm& f, std::string_view suffix) {
  // What names the form's row: the universal-logo switch and the invoice format.
  static constexpr std::string_view kTakes[] = {"UNIVERSALFORMLOGO", "InvoiceFormat"};
  const kesdata::CompanyWrite write =
      kesdata::beginCompanyWrite({&kesdata::IMAGES_DECL}, kesdata::CompanyWriteOf::OtherRecords, kTakes);
  if (write.begun()) return true;
  const bool locked = write.result == kesdata::CompanyWrite::Result::Locked;
  rt::message(write.message + (locked                                                           ? " " + std::string(suffix)
                                  : write.changed() || write.result == kesdata::CompanyWrite::Result::NotRead ? std::string(kesdata::kNothingChanged)
                                                                                                                : std::string()),
              std::string(f.title), rt::icon::Hand);
  return false;
}

// Ends a row's write: committed, or rolled back with the runtime's error and `suffix` said. The document
// is stored once the row is on file, so that no archive holds a document of a row that was never written.
bool LogoWindow::endRowWrite(const LogoForm& f, std::string_view suffix) {
  if (rt::ErrorCode() != 0) {
    const std::string why = rt::Error() + " " + std::string(suffix);
    rt::ROLLBACK();
    rt::message(why, std::string(f.title), rt::icon::Hand);
    return false;
  }
  rt::COMMIT();
  if (rt::ErrorCode() != 0) {
    rt::message(rt::Error() + " " + std::string(suffix), std::string(f.title), rt::icon::Hand);
    return false;
  }
  if (namesFile(v_.LogoPath.view())) storeDocument();
  return true;
}

// Adds the form's row with the window's placement and size. False when it failed (shown).
bool LogoWindow::addRow(const LogoForm& f, std::string_view fileName) {
  if (!beginRowWrite(f, "Adding Images")) return false;
  if (primeLogoRow(key(f), fileName)) {
    IMG.Placement = v_.Placement.view();
    IMG.ImageSize = v_.ImageSize;
    abc::access(kesdata::IMAGES_DECL).TryInsert();
  }
  if (!endRowWrite(f, "Adding Images")) return false;
  row_.Read();
  return true;
}

// The row's document from the file its file name names; a file that is gone keeps the document stored.
void LogoWindow::storeDocument() {
  if (namesFile(IMG.FileName.view())) mods::STOREIMAGEFILE();
}

void LogoWindow::showLogoPreview() {
  v_.LogoPath = kesdata::PDFFILENAME.blank() ? std::string(kNoPhotoPicture) : kesdata::PDFFILENAME.clip();
  showPicture(v_.LogoPath.view());
  layOut();
  measureLogo();
  applyLogoSize();
}

// The logo picture shows the file at the natural size of its picture.
void LogoWindow::showPicture(std::string_view file) {
  const std::string name(rt::clipView(file));
  Win().control("?Logo").text = name;
  if (name == kNoPhotoPicture) {
    natural_ = kNoPhotoSize;
  } else if (auto size = logoPictureSize(rt::resolveFileName(rt::portableName(name)).string())) {
    natural_ = {size->first, size->second};
  } else {
    natural_ = {};
  }
}

void LogoWindow::layOut() {
  rt::Window& w = Win();
  const char p = placement();
  rt::Control& logo = w.control("?Logo");
  const std::optional<int> logoAt = logoX(p);
  logo.hidden = !logoAt;
  if (logoAt) logo.pos.x = *logoAt;
  const std::optional<int> linesAt = returnAddressX(p, logo.pos.width);
  for (int line = 1; line <= kReturnAddressLines; ++line) {
    rt::Control& c = w.control(returnAddressEquate(line));
    c.hidden = !linesAt;
    if (linesAt) c.pos.x = *linesAt;
  }
  w.control("?SelectLogo").disabled = !logoAt;
  w.display();
}

void LogoWindow::measureLogo() { v_.measured = kesm2::measureLogo(natural_); }

void LogoWindow::applyLogoSize() {
  rt::Window& w = Win();
  rt::Control& logo = w.control("?Logo");
  const LogoSize sized = sizedLogo(v_.measured, v_.ImageSize);
  logo.pos.width = sized.width;
  logo.pos.height = sized.height;
  if (placement() == 'C') {
    logo.pos.x = *logoX('C');
    for (int line = 1; line <= kReturnAddressLines; ++line)
      w.control(returnAddressEquate(line)).pos.x = *returnAddressX('C', sized.width);
  }
  w.display();
}

void LogoWindow::selectLogo() {
  Update();
  std::string chosen = v_.StoredFileName.clip();
  constexpr std::string_view title = "Select a Logo File";
  if (!rt::fileDialog(title, chosen, "Image Files|*.bmp;*.gif;*.jpg|All Files|*.*") || rt::clip(chosen).empty()) return;
  // The path is kept whole or refused: a cut one would name another file.
  if (!rt::pathFits(rt::clip(chosen), v_.LogoPath.width, title)) return;
  rt::Control& logo = Win().control("?Logo");
  logo.hidden = true;
  v_.StoredFileName = chosen;
  v_.LogoPath = chosen;
  showPicture(v_.LogoPath.view());
  measureLogo();
  applyLogoSize();
  logo.hidden = false;
  Win().display();
}

void LogoWindow::universalChanged() {
  Win().control("?Logo").hidden = true;
  loadLogoSettings();
  layOut();
}

// OK: the row rewritten or added; a failed write is shown and the dialog stays, its choice still on screen.
bool LogoWindow::takeOk() {
  Update();
  if (v_.ImageSize < kSmallestSize || v_.ImageSize > kLargestSize) {
    StandardWarning(10, "Image Size", std::to_string(kSmallestSize) + " and " + std::to_string(kLargestSize));
    Win().select("?ImageSize");
    return false;
  }
  const LogoForm& f = *form();
  if (row_.Reading()) return rewriteRow(f);
  // The dialog has no row (it could not be read or added as it opened): one is added, or found again.
  const LogoLookup found = lookUpLogoRow(key(f));
  if (found == LogoLookup::Failed) {
    rt::message(rt::fileErrorMessage("Reading", kesdata::IMAGES_DECL), std::string(f.title), rt::icon::Hand);
    return false;
  }
  if (found == LogoLookup::Missing) return addRow(f, namesFile(v_.LogoPath.view()) ? v_.LogoPath.clip() : std::string());
  row_.Read();
  return rewriteRow(f);
}

// The dialog's choice written over the row as the dialog read it. A row another station changed meanwhile
// is not written: it is shown as it is on file with the user's own choices kept, and the next OK saves
// both; one it deleted is said. The write's transaction ends before either is said.
bool LogoWindow::rewriteRow(const LogoForm& f) {
  row_.PutBackRead();
  IMG.FileName = v_.StoredFileName.view();
  IMG.Placement = v_.Placement.view();
  IMG.ImageSize = v_.ImageSize;
  if (!beginRowWrite(f, "Saving Images")) return false;
  if (row_.Changed()) {
    rt::makeCurrent(kesdata::IMAGES_DECL, row_.AsRead());
    abc::access(kesdata::IMAGES_DECL).TryUpdate();
    if (const int code = rt::ErrorCode(); code == rt::kRecordChanged || code == rt::kRecordNotFound) {
      rt::ROLLBACK();
      // Saved again outside the transaction, the row is refused as it was inside it (or found gone), and
      // the edit takes the row on file and says so.
      row_.Save();
      return false;
    }
  }
  return endRowWrite(f, "Saving Images");
}

// After a refused OK, the row on file in the buffer with the user's own choices kept: the dialog shows it,
// and the logo the row now names when it is not the user's.
void LogoWindow::showRowOnFile() {
  if (rt::clipView(IMG.FileName.view()) != v_.StoredFileName.clipped()) {
    v_.StoredFileName = IMG.FileName.view();
    mods::EXTRACTIMAGEFILE();
    v_.LogoPath = kesdata::PDFFILENAME.blank() ? std::string(kNoPhotoPicture) : kesdata::PDFFILENAME.clip();
    showPicture(v_.LogoPath.view());
    measureLogo();
  }
  v_.Placement = rt::sub(IMG.Placement.view(), 1, 1);
  const long long size = IMG.ImageSize;
  v_.ImageSize = static_cast<rt::UShort>(size >= kSmallestSize && size <= kLargestSize ? size : kUsualSize);
  layOut();
  applyLogoSize();
}

int LogoWindow::TakeAccepted() {
  const rt::Event& e = Event();
  if (e.on("?OK")) {
    if (takeOk()) {
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
    }
  } else if (e.on("?Help")) {
    Win().helpTopic = std::string(kLogoHelp);
    kits::ShowHelpTopic(Win().helpTopic);
  } else if (e.on("?SelectLogo")) {
    selectLogo();
  } else if (e.on("?SYS:UNIVERSALFORMLOGO")) {
    Update();
    universalChanged();
  } else if (e.on("?Placement")) {
    Update();
    layOut();
    applyLogoSize();
  } else if (e.on("?ImageSize")) {
    Update();
    applyLogoSize();
  }
  return LibraryWindow::TakeAccepted();
}

// Moving onto a placement or clicking the size's buttons lays the preview out at once.
int LogoWindow::TakeNewSelection() {
  const rt::Event& e = Event();
  if (e.on("?Placement") || e.on("?ImageSize")) {
    Update();
    layOut();
    applyLogoSize();
  }
  return LibraryWindow::TakeNewSelection();
}

void addLogoControls(rt::Window& w, LogoWindowValues& v) {
  using K = rt::ControlKind;
  w.add(K::Prompt, "?ImageSize:Prompt", "Image Size");
  rt::Control& size = w.add(K::Spin, "?ImageSize");
  size.picture = "@n4~%~";  // up to 250 and its "%"
  size.rangeLow = kSmallestSize;
  size.rangeHigh = kLargestSize;
  size.use = rt::ref(v.ImageSize);
  rt::Control& placement = w.add(K::Option, "?Placement", "Logo and Return Address Options");
  placement.use = rt::ref(v.Placement);
  const char* const choices[][2] = {{"B", "No Logo or Company Information"},
                                    {"N", "Company Information Only"},
                                    {"C", "Logo and Company Information"},
                                    {"L", "Logo Only"}};
  for (const auto& [code, text] : choices)
    w.add(K::Radio, "?Placement:" + std::string(code), text, placement.number()).value = code;
  const int preview = w.add(K::Group, "?Preview", "Preview").number();
  w.add(K::Image, "?BlankForm", std::string(kBlankFormPicture), preview);
  w.add(K::String, "?FormName", {}, preview).use = rt::ref(v.FormName);
  for (int line = 1; line <= kReturnAddressLines; ++line)
    w.add(K::String, returnAddressEquate(line), {}, preview).use = rt::ref(v.ReturnAddress[static_cast<std::size_t>(line - 1)]);
  w.add(K::Image, "?Logo", {}, preview);
  int line = 1;
  for (const char* text : {"Golden Hills Nursing Home", "12345 South Hillside Drive", "Bellingham, WA 99876"})
    w.add(K::String, "?Customer" + std::to_string(line++), text, preview);
  w.add(K::Button, "?Help", "&Help");
  w.add(K::Button, "?OK", "&OK");
  w.add(K::Check, "?SYS:UNIVERSALFORMLOGO", "Use Same Logo for All Forms").use = rt::ref(SYS.UNIVERSALFORMLOGO);
  w.add(K::Button, "?SelectLogo", "Select a Logo");
}

}  // namespace

const LogoForm* logoFormOf(std::string_view formType, bool universal) {
  if (universal) return &kUniversalLogo;
  const std::string_view kind = rt::clipView(formType);
  for (const LogoForm& f : kLogoForms)
    if (f.formType == kind) return &f;
  return nullptr;
}

LogoSize measureLogo(LogoSize natural) {
  if (natural.height <= kMeasuredHeight) return natural;
  const rt::Decimal ratio = (rt::Decimal(natural.width) / rt::Decimal(natural.height)).rounded(2);
  return {static_cast<int>((ratio * kMeasuredHeight).toInt()), kMeasuredHeight};
}

LogoSize sizedLogo(LogoSize measured, int percent) {
  const rt::Decimal factor = rt::Decimal(percent) / rt::Decimal(100);
  return {static_cast<int>((factor * measured.width).toInt()), static_cast<int>((factor * measured.height).toInt())};
}

std::optional<int> logoX(char placement) {
  if (placement == 'C') return 168;
  if (placement == 'L') return 178;
  return std::nullopt;
}

std::optional<int> returnAddressX(char placement, int logoWidth) {
  if (placement == 'N') return 200;
  if (placement == 'C') return logoWidth + 172;
  return std::nullopt;
}

PhoneLines returnAddressPhoneLines(std::string_view formType, int invoicePrintFlags, std::string_view phone,
                                   std::string_view fax, std::string_view data) {
  PhoneLines lines;
  if (rt::clipView(formType) != "I") return lines;
  const bool withPhone = (invoicePrintFlags & 1) != 0, withFax = (invoicePrintFlags & 2) != 0;
  if (withPhone && withFax) lines.first = "Phone: " + std::string(rt::clipView(phone)) + "  Fax: " + std::string(fax);
  else if (withPhone) lines.first = "Phone: " + std::string(rt::clipView(phone));
  else if (withFax) lines.first = "Fax: " + std::string(fax);
  if ((invoicePrintFlags & 16) != 0) lines.second = std::string(data);
  return lines;
}

void SelectLogoFile() {
  if (!logoFormOf(setup().LogoFormType.view(), kesdata::SYS.UNIVERSALFORMLOGO != 0)) {
    rt::message("There is no form logo of the kind \"" + setup().LogoFormType.clip() + "\".", "Form Logos", rt::icon::Hand);
    return;
  }
  LogoWindowValues values;
  rt::Window w;
  addLogoControls(w, values);
  LogoWindow manager(w, values);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and the dialog ends.
    rt::message(std::string(kLogoProcedure) + ": " + rt::windowFailed(ex, w.title), "Form Logos", rt::icon::Hand);
    manager.Kill();
  }
}

}  // namespace kesm2
