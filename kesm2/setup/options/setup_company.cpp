// SetupCompany: the company's own data in the company record (name, address and numbers, industry codes,
// contractor registration, licence and workers' compensation numbers, the attachments' folder, the backup
// system, the activity-log level unlocked by the system password) and the company title bar of the host's
// main window with its preview; the company's row in the list of companies renamed with it, and the title
// bar handed to the host on every close.
#include <filesystem>
#include <string>

#include "kesm2/setup/options/frame_signals.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/title_bar_preview.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/company.h"
#include "platform/kesdata/files/control.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/kits/metafile/image_dib.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "kesm2/setup/options/call_export.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;

constexpr std::string_view kGeneralTab = "?Tab:General";
constexpr std::string_view kMiscTab = "?Tab:Misc";
constexpr OptionTab kCompanyTabs[] = {{kGeneralTab, "General"}, {kMiscTab, "Miscellaneous"}};

constexpr std::string_view kEnteredPassword = "ENTEREDPASSWORD";
constexpr std::string_view kPasswordAccepted = "LOC:PASSWORDACCEPTED";
constexpr std::string_view kCompanyLogo = "COMPANYLOGO";
constexpr std::string_view kDataPath = "DataPath";
constexpr std::string_view kLogoImage = "?LogoImage";
constexpr std::string_view kNamePanel = "?NamePanel";
// The system colour of an active window's caption (COLOR:ActiveCaption).
constexpr long kActiveCaptionColor = 0x80000002L;
constexpr int kCompanyWindowWidth = kPreviewLeft * 2 + kPreviewWidth;
constexpr int kPreviewTop = 200;  // the preview's top, at the foot of the title-bar group

constexpr Choice kLicenseTypes[] = {{0, "CSLB", "CSLB"}, {0, "PL", "PL"}, {0, "OTHER", "OTHER"}};
constexpr Choice kBackupTypes[] = {{0, "Use Standard Backup System"}, {1, "Use Enhanced Backup System"}};
constexpr Choice kLogLevels[] = {
    {0, "Do Not Log User Activity"}, {1, "Log Menu Items Accessed"}, {2, "Log User Activity in Detail"}};

bool editZip(OptionFormContext&) {
  kesdata::SYS.Zip = mods::EDITZIPCODE(kesdata::SYS.Zip.view());
  return true;
}
bool editPhone(OptionFormContext&) {
  kesdata::SYS.Phone = mods::EDITPHONENUM(kesdata::SYS.Phone.view());
  return true;
}
bool editFax(OptionFormContext&) {
  kesdata::SYS.Fax = mods::EDITPHONENUM(kesdata::SYS.Fax.view());
  return true;
}
bool checkSystemPassword(OptionFormContext& ctx);
bool logoTicked(OptionFormContext& ctx);
bool logoAccepted(OptionFormContext& ctx);
bool colorSwitched(OptionFormContext& ctx);

constexpr OptionField entry(std::string_view field, std::string_view caption, std::string_view picture) {
  return {.field = field, .caption = caption, .picture = picture, .tab = kGeneralTab, .autoEntry = true};
}

constexpr OptionField kCompanyFields[] = {
    entry("CompanyName", "Company Name", "@s40"),
    entry("Address1", "Address", "@s40"),
    entry("Address2", "", "@s40"),
    entry("City", "City / State / Zip", "@s20"),
    entry("State", "", "@s2"),
    {.field = "Zip", .caption = "", .picture = "@s10", .tab = kGeneralTab, .accepted = editZip, .autoEntry = true},
    {.field = "Phone", .caption = "Phone / Fax / Data", .picture = "@s20", .tab = kGeneralTab, .accepted = editPhone,
     .autoEntry = true},
    {.field = "Fax", .caption = "", .picture = "@s20", .tab = kGeneralTab, .accepted = editFax, .autoEntry = true},
    entry("Data", "", "@s30"),
    entry("IndustryDescription", "Industry Description", "@s30"),
    entry("SIC", "Standard Industrial Classification (SIC)", "@s4"),
    entry("NAICS", "North American Industrial Classification (NAICS)", "@s6"),
    entry("PWCRNumber", "Public Works Contractor Registration (PWCR) Number", "@s10"),
    {.field = "LICENSETYPE", .caption = "Contractor License Type", .kind = K::DropList, .picture = "@s5",
     .tab = kGeneralTab, .choices = kLicenseTypes},
    entry("LicenseNumber:2", "Contractor License Number", "@s56"),
    entry("WCPolicyNumber", "Workers Comp Policy Number", "@s40"),
    entry("AttachmentFolder", "Source Folder for Attachments", "@s250"),
    entry(kDataPath, "Folder for Data Files", "@s250"),
    // Miscellaneous
    {.field = "BACKUPTYPE", .caption = "Data File Backup Settings", .kind = K::Option, .tab = kMiscTab,
     .choices = kBackupTypes},
    {.field = "MAXBACKUPS", .caption = "Maximum Number of Backups to Store", .kind = K::Spin, .picture = "@n3",
     .tab = kMiscTab},
    {.field = "LOGUSERACTIVITY", .caption = "User Activity Log Settings", .kind = K::Option, .tab = kMiscTab,
     .choices = kLogLevels},
    {.field = kEnteredPassword, .caption = "Enter System Password", .picture = "@s20", .tab = kMiscTab,
     .accepted = checkSystemPassword, .password = true},
    {.field = "USECOLOR", .caption = "Use a Company Secific Color Title Bar", .kind = K::Check,
     .accepted = colorSwitched},
    {.field = kCompanyLogo, .caption = "Include Company Logo", .kind = K::Check, .accepted = logoTicked},
    {.field = "LogoFile", .caption = "", .picture = "@s250", .accepted = logoAccepted, .autoEntry = true},
};

constexpr OptionValue kCompanyValues[] = {
    {.name = kDataPath},
    {.name = kEnteredPassword},
    {.name = kPasswordAccepted, .initial = "0"},
    {.name = kCompanyLogo, .initial = "0"},
};

constexpr std::string_view kTitleBarMembers[] = {"USECOLOR", "?ApplySettings", kCompanyLogo, "LogoFile", "?LookupLogo"};
constexpr std::string_view kTitleBarButtonMembers[] = {"?BackgroundColor", "?TextAttributes"};
constexpr OptionGroup kCompanyGroups[] = {
    {"?TitleBarGroup", "Company Specific Title Bar", kTitleBarMembers, kMiscTab},
    {"?TitleBarButtons", "", kTitleBarButtonMembers, "?TitleBarGroup"},
};

constexpr std::string_view kTitleBarButtons[] = {"?TitleBarButtons"};
constexpr std::string_view kMaximumBackups[] = {"MAXBACKUPS"};
constexpr std::string_view kLogLevelRadios[] = {"LOGUSERACTIVITY"};
constexpr OptionRule kCompanyRules[] = {
    {"USECOLOR", "1", RuleEffect::Enable, kTitleBarButtons},
    {"BACKUPTYPE", "1", RuleEffect::Enable, kMaximumBackups, true},
    {kPasswordAccepted, "1", RuleEffect::Enable, kLogLevelRadios},
};

// The preview: the logo at its fitted size and the name panel, laid out by the logo and the colour switch.
void showTitleBarPreview(OptionFormContext& ctx) {
  rt::Window& w = ctx.manager.Win();
  rt::Control& logo = w.control(kLogoImage);
  rt::Control& panel = w.control(kNamePanel);
  logo.hidden = panel.hidden = true;
  const std::string file = kesdata::SYS.LogoFile.clip();
  int width = 0, height = 0;
  logo.text.clear();
  std::error_code ec;
  if (!file.empty()) {
    const std::string path = rt::resolveFileName(rt::portableName(file)).string();
    std::string error;  // a logo that cannot be read is not loaded; nothing is said
    if (std::filesystem::is_regular_file(path, ec) && kits::wmf::readPictureSize(path, width, height, error)) {
      logo.text = file;
      fitLogo(width, height);
    } else {
      width = height = 0;
    }
  }
  const TitleBarPreview p =
      layoutTitleBarPreview(!file.empty(), width, height, kesdata::SYS.USECOLOR == 1, w.pos.width);
  logo.pos.width = width;
  logo.pos.height = height;
  if (p.logo.shown) {
    logo.hidden = false;
    logo.pos.x = p.logo.x;
  }
  if (p.panel.shown) {
    panel.hidden = false;
    panel.pos.x = p.panel.x;
    panel.pos.width = p.panel.width;
  }
}

// The name panel's colours and font from the record.
void paintNamePanel(rt::Window& w) {
  rt::Control& panel = w.control(kNamePanel);
  panel.color = kesdata::SYS.BoxColor;
  panel.font = rt::TextFont{kesdata::SYS.Typeface.clip(), static_cast<int>(kesdata::SYS.FontSize),
                            kesdata::SYS.TextColor, static_cast<int>(kesdata::SYS.FontStyle)};
}

// Doubles every "&", so that the panel shows the name as typed.
std::string literalCaption(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&&") : std::string(1, c);
  return out;
}

// The host's globals this window refreshes once the record is saved: the company's name, its backup and
// activity-log settings (the new level applies at once, without a restart), and the title bar, which the
// host draws from them.
constexpr std::string_view kCompanyGlobals[] = {"COMPANYNAME", "BACKUPTYPE", "GLO:LOGUSERACTIVITY", "CSPECIFICCOLOR",
                                                "CBOXCOLOR",   "CTEXTCOLOR", "CTYPEFACE",           "CFONTSIZE",
                                                "CFONTSTYLE"};

bool colorSwitched(OptionFormContext& ctx) {
  showTitleBarPreview(ctx);
  return true;
}

bool logoTicked(OptionFormContext& ctx) {
  if (ctx.value(kCompanyLogo) != "1") {
    kesdata::SYS.LogoFile = "";
    showTitleBarPreview(ctx);
  }
  return true;
}

bool logoAccepted(OptionFormContext& ctx) {
  showTitleBarPreview(ctx);
  return true;
}

// The system password of the suite's control record, compared and never shown or kept: the entry is
// cleared after every try; the log-level radios open when it matched. Tries are not limited.
bool checkSystemPassword(OptionFormContext& ctx) {
  const rt::Str<20> entered(ctx.value(kEnteredPassword));
  const bool matched = entered.view() == kesdata::CTL.SystemPassword.view();
  ctx.setValue(kEnteredPassword, "");
  if (matched) {
    ctx.setValue(kPasswordAccepted, "1");
  } else {
    ctx.manager.Win().select("?" + std::string(kEnteredPassword));
  }
  return true;
}

void viewMap(OptionFormContext& ctx) {
  if (!kesdata::SYS.Address1.blank()) {
    kesdata::JOBFIELD = "Company";
    callExport("DISPLAYMAP@F");
  }
  ctx.manager.Win().select("?SYS:Address1");
}

// The data folder in the desktop's file manager: the folder is one argument, never a command line.
void openDataFolder(OptionFormContext&) { rt::shellOpen(kesdata::DATAPATH.clip()); }

// The chosen folder or file goes into its entry as the user's value; the logo's entry shows the preview
// as it is accepted.
void chooseAttachmentFolder(OptionFormContext& ctx) {
  constexpr std::string_view title = "Select the Default Source Folder for Adding Attachments";
  std::string folder = kesdata::SYS.AttachmentFolder.clip();
  rt::Window& w = ctx.manager.Win();
  if (rt::fileDialog(title, folder, "*.*", rt::filedlg::Directory | rt::filedlg::KeepDir | rt::filedlg::LongName))
    rt::enterChosenPath(w, w.control("?SYS:AttachmentFolder"), folder, title);
}

void chooseLogo(OptionFormContext& ctx) {
  constexpr std::string_view title = "Select a Logo Image";
  std::string file = kesdata::SYS.LogoFile.clip();
  rt::Window& w = ctx.manager.Win();
  if (rt::fileDialog(title, file, "Image Files|*.bmp;*.gif;*.jpg;*.png|All Files|*.*",
                     rt::filedlg::KeepDir | rt::filedlg::LongName))
    rt::enterChosenPath(w, w.control("?SYS:LogoFile"), file, title);
}

void chooseBackground(OptionFormContext& ctx) {
  long color = kesdata::SYS.BoxColor;
  if (!rt::chooseColor("Choose Background Color", color)) return;
  kesdata::SYS.BoxColor = static_cast<std::int32_t>(color);
  paintNamePanel(ctx.manager.Win());
}

void chooseTextAttributes(OptionFormContext& ctx) {
  using kesdata::SYS;
  rt::TextFont font{SYS.Typeface.clip(), static_cast<int>(SYS.FontSize), SYS.TextColor, static_cast<int>(SYS.FontStyle)};
  if (!rt::chooseFont("Choose Font Properties", font, SYS.Typeface.width)) return;
  SYS.Typeface = font.name;
  SYS.FontSize = font.size;
  SYS.TextColor = static_cast<std::int32_t>(font.color);
  SYS.FontStyle = font.style;
  paintNamePanel(ctx.manager.Win());
}

// "Apply Settings": the host shows the title bar now and the record is rewritten at once, whole (in insert
// mode there is no record yet: nothing is saved). A rewrite that fails has been said by the error object.
// The record saved at once: its title bar reaches the host's globals with the save. A save refused or
// failed (or a record not on file yet) changes none of them.
void applySettings(OptionFormContext& ctx) {
  if (!ctx.insertMode) ctx.writeRecordNow();
  TitleBarRefreshSignal();
}

const OptionButton kCompanyButtons[] = {
    {.equate = "?ViewMap", .caption = "View Map of Address", .press = viewMap, .tab = kGeneralTab, .icon = "map.ico"},
    {.equate = "?LookupAttachmentFolder", .caption = "", .press = chooseAttachmentFolder, .tab = kGeneralTab,
     .icon = "Lookup.ico"},
    {.equate = "?OpenFolder", .caption = "Open Folder", .press = openDataFolder, .tab = kGeneralTab,
     .icon = "explore.ico"},
    {.equate = "?ApplySettings", .caption = "Apply Settings", .press = applySettings},
    {.equate = "?BackgroundColor", .caption = "&Background Color", .press = chooseBackground},
    {.equate = "?TextAttributes", .caption = "&Text Attributes", .press = chooseTextAttributes},
    {.equate = "?LookupLogo", .caption = "", .press = chooseLogo, .icon = "Lookup.ico"},
};

void opening(OptionFormContext& ctx) {
  using kesdata::SYS;
  rt::Window& w = ctx.manager.Win();
  w.pos.width = kCompanyWindowWidth;
  // The first control record: its system password unlocks the log levels. An empty file leaves it blank.
  rt::CLEAR(kesdata::CONTROL_DECL);
  rt::SET(kesdata::CONTROL_DECL);
  rt::NEXT(kesdata::CONTROL_DECL);
  if (rt::ErrorCode() != 0) rt::CLEAR(kesdata::CONTROL_DECL);
  ctx.setValue(kDataPath, kesdata::DATAPATH.clip());
  // The preview: the logo picture and the name panel (a button without an action of its own). Made once:
  // the steps run again when the window takes the record on file after a refused save.
  if (!w.find(kNamePanel)) {
    const int group = w.number("?TitleBarGroup");
    rt::Control& logo = w.add(K::Image, std::string(kLogoImage), {}, group);
    logo.pos = {kPreviewLeft, kPreviewTop, 0, 0};
    rt::Control& panel = w.add(K::Button, std::string(kNamePanel), literalCaption(kesdata::COMPANYNAME.clipped()), group);
    panel.pos = {kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight};
  }
  w.control(kLogoImage).hidden = true;
  if (SYS.BoxColor == 0) SYS.BoxColor = static_cast<std::int32_t>(kActiveCaptionColor);
  if (SYS.Typeface.blank()) SYS.Typeface = "Segoe UI";
  if (SYS.FontSize == 0) SYS.FontSize = 14;
  if (SYS.FontStyle == 0) SYS.FontStyle = 400;
  paintNamePanel(w);
  if (!SYS.LogoFile.blank()) {
    ctx.setValue(kCompanyLogo, "1");
    showTitleBarPreview(ctx);
  }
  if (kesdata::CLOUDVERSION != 0) w.control("?ViewMap").hidden = w.control("?OpenFolder").hidden = true;
}

// OK's first step: a logo not ticked is none.
bool companyOkSteps(OptionFormContext& ctx) {
  using kesdata::SYS;
  ctx.takeScreenValues();
  if (ctx.value(kCompanyLogo) != "1") SYS.LogoFile = "";
  return true;
}

// The company's row in the list of companies takes the new name, in the transaction that writes the
// record: the two change together, and a window read before another station's change renames nothing. A
// row that cannot be rewritten (or a list that cannot be read) rolls the whole OK back: the record keeps
// the name the list has, and the window stays open; why is said once the transaction is rolled back.
rt::Status renameCompany(OptionFormContext&) {
  using kesdata::SYS;
  const std::string path(kesdata::DATAPATH.clipped());
  rt::Scan rows(kesdata::COMPANY_DECL);
  while (rows.next()) {
    if (kesdata::COM.DataPath.clipped() != path || kesdata::COM.Name.clipped() == SYS.CompanyName.clipped()) continue;
    kesdata::COM.Name = SYS.CompanyName;
    rt::PUT(kesdata::COMPANY_DECL);
    if (rt::ErrorCode() != 0) return rt::Status::failure(rt::ErrorCode(), rt::Error() + " Saving Company File");
    return rt::Status::success();
  }
  return rows.status("Reading");
}

// However the window closes, the host draws the title bar again: from the globals, which follow the
// record as saved (a title bar edited and not saved is not shown as the company's); the system password
// read at opening is not kept.
void closing(OptionFormContext&) {
  kesdata::PDFFILENAME = kesdata::SYS.LogoFile;
  TitleBarRefreshSignal();
  rt::CLEAR(kesdata::CONTROL_DECL);
}

constexpr const rt::FileDecl* kCompanyFiles[] = {&kesdata::CONTROL_DECL, &kesdata::COMPANY_DECL};

}  // namespace

const OptionWindow& companySetupWindow() {
  static const OptionWindow window{
      .procedure = "SetupCompany",
      .title = "Update the System File",
      .changeTitle = "Company Information",
      .icon = "setup.ico",
      .fields = kCompanyFields,
      .openingHelp = "html/SU_Company_Information.htm",
      .autoEntrySection = "SetupCompany",
      .tabs = kCompanyTabs,
      .groups = kCompanyGroups,
      .values = kCompanyValues,
      .rules = kCompanyRules,
      .buttons = kCompanyButtons,
      .files = kCompanyFiles,
      .primesDefaults = false,
      .globals = kCompanyGlobals,
      .opening = opening,
      .firstOkSteps = companyOkSteps,
      .inTransaction = renameCompany,
      .closing = closing,
  };
  return window;
}

void SetupCompany() { RunOptionForm(companySetupWindow()); }

namespace {
const RegisterOptionWindow kCompanyChecked(companySetupWindow);
}  // namespace

}  // namespace kesm2
