// SetupOptionsCC: the card-processing service of the company (none, Worldpay, Mercury, or ChargeItPro as
// a record may hold it) with its account data, the Mercury password kept encrypted in the record, and the
// workstation's ChargeItPro folder with the door to the ChargeItPro setup program.
#include <cstring>
#include <filesystem>
#include <string>

#include "kesm2/setup/options/card_password_key.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/systems.h"
#include "platform/modules/libs/kesmisc.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/chosen_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;

constexpr std::string_view kPassword = "LOC:USERPASSWORD";
constexpr std::string_view kChargeItProFolder = "LOC:CHARGEITPROFOLDER";
constexpr std::size_t kChargeItProFolderWidth = 250;

// ChargeItPro (2) is shown when a record holds it, never offered.
constexpr Choice kCardSystems[] = {{0, "None"},
                                   {5, "Vantiv / Worldpay"},
                                   {1, "Mercury Payment Systems (Using DSI Client)"},
                                   {.value = 2, .text = "ChargeItPro", .offered = false}};

constexpr OptionField kCardFields[] = {
    {.field = "CREDITCARDSYSTEM", .caption = "Select Credit Card System", .kind = K::Option, .choices = kCardSystems},
    // Vantiv / Worldpay
    {.field = "MerchantServicesAccount", .caption = "Account ID", .picture = "@s12", .autoEntry = true},
    {.field = "MerchantUserName", .caption = "Account Token", .picture = "@s100", .autoEntry = true},
    {.field = "MerchantNo:2", .caption = "Acceptor ID", .picture = "@s20", .autoEntry = true},
    // Mercury
    {.field = "MerchantNo", .caption = "Merchant #", .picture = "@s20", .autoEntry = true},
    {.field = "LOC:USERNAME", .caption = "User Name", .picture = "@s50", .autoEntry = true},
    {.field = kPassword, .caption = "Password", .picture = "@s16", .password = true},
};

// The Mercury user name is registered with the auto-entry kit but kept nowhere; the folder is the
// workstation's, written at its full width.
constexpr OptionValue kCardValues[] = {
    {.name = "LOC:USERNAME"},
    {.name = kPassword},
    {.name = kChargeItProFolder, .initial = "C:\\ChargeItPro\\CIPCMD", .section = "Marrowell Kestrin",
     .key = "ChargeItPro Folder", .iniFile = "Kestrin.ini", .iniWidth = kChargeItProFolderWidth},
};

constexpr std::string_view kWorldpayMembers[] = {"MerchantServicesAccount", "MerchantUserName", "MerchantNo:2"};
constexpr std::string_view kMercuryMembers[] = {"MerchantNo", "LOC:USERNAME", kPassword};
constexpr std::string_view kChargeItProMembers[] = {"?ChargeItProSetup"};
constexpr OptionGroup kCardGroups[] = {
    {"?WorldpayGroup", "Settings", kWorldpayMembers},
    {"?MercuryGroup", "Mercury Payment Systems", kMercuryMembers},
    {"?ChargeItProGroup", "Settings", kChargeItProMembers},
};

// At most one settings group shows: the one of the chosen system.
constexpr std::string_view kWorldpayGroup[] = {"?WorldpayGroup"};
constexpr std::string_view kMercuryGroup[] = {"?MercuryGroup"};
constexpr std::string_view kChargeItProGroup[] = {"?ChargeItProGroup"};
constexpr OptionRule kCardRules[] = {
    {"CREDITCARDSYSTEM", "5", RuleEffect::Hide, kWorldpayGroup, true},
    {"CREDITCARDSYSTEM", "1", RuleEffect::Hide, kMercuryGroup, true},
    {"CREDITCARDSYSTEM", "2", RuleEffect::Hide, kChargeItProGroup, true},
};

// The folder's file of that name, found as the suite names it (a Windows '\' is '/', any case).
std::string fileInFolder(std::string_view folder, std::string_view name) {
  return rt::resolveFileName(rt::portableName(std::string(rt::clipView(folder)) + "\\" + std::string(name))).string();
}

bool holdsChargeItPro(std::string_view folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(fileInFolder(folder, "CIPCMD.exe"), ec);
}

// "ChargeItPro Setup": the program of the folder (one chosen when the folder has none) runs its setup,
// and the window waits for it. Program and arguments go to the launcher as they are: no shell reads them.
void chargeItProSetup(OptionFormContext& ctx) {
  std::string folder = ctx.value(kChargeItProFolder);
  if (!holdsChargeItPro(folder)) {
    std::string chosen = folder;
    if (!rt::fileDialog("Select ChargeItPro Program Folder", chosen, "*.*",
                        rt::filedlg::Directory | rt::filedlg::KeepDir | rt::filedlg::LongName))
      return;
    if (!rt::pathFits(chosen, kChargeItProFolderWidth, "Select ChargeItPro Program Folder")) return;
    ctx.setValue(kChargeItProFolder, chosen);
    folder = chosen;
    if (!holdsChargeItPro(folder)) {
      rt::message("ChargeItPro is not installed in the selected location.", "Invalid Folder", rt::icon::Information,
                  rt::button::Ok);
      return;
    }
  }
  const rt::LaunchResult run = rt::launcher().launch(
      fileInFolder(folder, "CIPCMD.exe"), {"-aa:" + fileInFolder(folder, "CIPSetup.xml"), "-ab:setup"}, true);
  if (!run.started)
    rt::message("CIPCMD.exe could not be started: " + std::string(std::strerror(run.error)), "ChargeItPro Setup",
                rt::icon::Hand, rt::button::Ok);
}

const OptionButton kCardButtons[] = {
    {.equate = "?ChargeItProSetup", .caption = "ChargeItPro Setup", .press = chargeItProSetup},
};

// "Merchant User Name" is the Worldpay account token, a credential: its row shows each value as asterisks
// but for its last four characters (a value of four or fewer characters shows none of them).
std::string maskedToken(std::string_view token) {
  token = rt::clipView(token);
  std::size_t characters = 0;
  for (char c : token) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const std::size_t hidden = characters > 4 ? characters - 4 : characters;
  std::string out;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(token[i]) & 0xC0) != 0x80;
    if (starts) ++seen;
    if (seen > hidden) out += token[i];
    else if (starts) out += '*';
  }
  return out;
}

std::string tokenChange(const Change& c) {
  return "Merchant User Name changed from " + maskedToken(c.oldText) + " to " + maskedToken(c.newText);
}

constexpr Choice kCardSystemRows[] = {{0, "Credit Card System set to 'None'"},
                                      {5, "Credit Card System set to 'Vantiv / Worldpay'"},
                                      {1, "Credit Card System set to 'Mercury Payment Systems (Using DSI Client)'"},
                                      {2, "Credit Card System set to 'ChargeItPro'"}};

const LoggedOption kCardLog[] = {
    {.field = "CREDITCARDSYSTEM", .form = DetailForm::OwnTexts, .caption = {}, .choices = kCardSystemRows},
    {.field = "MerchantNo", .form = DetailForm::CaptionChangedFrom, .caption = "Merchant Number"},
    {.field = "MerchantUserName", .form = DetailForm::CaptionChangedFrom, .caption = {}, .detail = tokenChange},
};

// The company's key; what was mended in its file is said. False (the window said why, after `what`) when
// there is none.
bool companyKey(CardPasswordKey& key, std::string_view what) {
  const rt::Status status = cardPasswordKey(key);
  if (!status.ok()) {
    rt::message(std::string(what) + status.message + ".", "Setup Options", rt::icon::Hand, rt::button::Ok);
    return false;
  }
  if (!key.notice.empty()) rt::message(key.notice, "Setup Options", rt::icon::Exclamation, rt::button::Ok);
  return true;
}

// The stored password shows decrypted (masked); a blank cipher leaves the entry blank, which keeps it. One
// that cannot be decrypted here (no key file, or stored under another key) is reported and never shown
// as if set: the entry stays blank.
void showStoredPassword(OptionFormContext& ctx) {
  const rt::Str<16>& cipher = kesdata::SYS.MerchantPassword;
  // Over the record on file after a refusal, the password keeps what the user typed.
  if (cipher.blank() || ctx.retaking) return;
  constexpr std::string_view kUnreadable = "The stored password cannot be read on this workstation: ";
  CardPasswordKey key;
  if (!companyKey(key, kUnreadable)) return;
  std::string password;
  const rt::Status read = decryptCardPassword(key, cipher.rawBytes(), password);
  if (!read.ok()) {
    rt::message(std::string(kUnreadable) + read.message + ".", "Setup Options", rt::icon::Hand, rt::button::Ok);
    return;
  }
  ctx.setValue(kPassword, password);
}

// A password typed replaces the stored cipher; a blank entry keeps it. A password that cannot be kept
// whole (more than 16 characters, a character outside the code page) or cannot be encrypted is never
// stored: the window says why and stays open.
bool encryptPassword(OptionFormContext& ctx) {
  ctx.takeScreenValues();
  const std::string password(rt::clipView(ctx.value(kPassword)));
  if (password.empty()) return true;
  constexpr std::string_view kNotStored = "The password cannot be stored: ";
  CardPasswordKey key;
  std::string cipher;
  if (!companyKey(key, kNotStored)) {
    ctx.manager.Win().select("?" + std::string(kPassword));
    return false;
  }
  if (const rt::Status stored = encryptCardPassword(key, password, cipher); !stored.ok()) {
    rt::message(std::string(kNotStored) + stored.message + ".", "Setup Options", rt::icon::Hand, rt::button::Ok);
    ctx.manager.Win().select("?" + std::string(kPassword));
    return false;
  }
  kesdata::SYS.MerchantPassword = cipher;
  return true;
}

}  // namespace

const OptionWindow& cardOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsCC",
      .title = "Setup Options",
      .changeTitle = "Credit Card Setup Options",
      .icon = "cc.ico",
      .action = "Setup Accounting Options Credit Cards",
      .fields = kCardFields,
      .logged = kCardLog,
      .openingHelp = "html/SU_Accounting_Credit_Cards.htm",
      .buttonHelp = "html/SU_Accounting_Credit_Cards.htm",
      .autoEntrySection = "SetupOptionsCC",
      .groups = kCardGroups,
      .values = kCardValues,
      .rules = kCardRules,
      .buttons = kCardButtons,
      .opening = showStoredPassword,
      .firstOkSteps = encryptPassword,
  };
  return window;
}

void SetupOptionsCC() { RunOptionForm(cardOptionsWindow()); }

namespace {
const RegisterOptionWindow kCardChecked(cardOptionsWindow);
}  // namespace

}  // namespace kesm2
