// SetupOptionsMisc: the company's country, currency symbol and notification modes, the workstation's check
// printing language and its outgoing mail settings, with a test message. On OK the country, notifications
// and currency go to the data library's globals, the mail keys are written, and a changed country asks
// the main frame to rebuild its menus.
#include <array>
#include <string>
#include <utility>

#include "kesm2/setup/options/call_export.h"
#include "kesm2/setup/options/frame_signals.h"
#include "kesm2/setup/options/option_form.h"
#include "kesm2/setup/options/option_windows.h"
#include "kesm2/setup/options/session_globals.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/kesdata/files/systems.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/libs/mail_settings.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using K = rt::ControlKind;

constexpr Choice kCountries[] = {{0, "United States"}, {1, "Canada"}};
constexpr Choice kCountryLog[] = {{0, "Changed Country to United States"}, {1, "Changed Country to Canada"}};
// The franc has no value of the original's own: it takes the next free one, 8, and logs as the others do.
constexpr Choice kCurrencies[] = {{0, "Dollars  ($100.00)"},
                                  {2, "Euros (€ 100.00)"},
                                  {3, "British Pounds  (£100.00)"},
                                  {4, "Phillipine Pesos (P 100)"},
                                  {5, "South African Rand (R100)"},
                                  {6, "Nigerian Naira (NGN100.00)"},
                                  {7, "Algerian Dinars (DZ 100.00)"},
                                  {8, "Central African Franc (CFA 100.00)"},
                                  {1, "No Currency Symbol  (100.00)"}};
constexpr Choice kCurrencyLog[] = {{0, "Changed Currency Symbol to Dollars ($100.00)"},
                                   {1, "Changed Currency Symbol to None"},
                                   {2, "Changed Currency Symbol to Euros (€ 100.00)"},
                                   {3, "Changed Currency Symbol to British Pounds (£100.00)"},
                                   {4, "Changed Currency Symbol to Phillipine Pesos (P 100)"},
                                   {5, "Changed Currency Symbol to South African Rand (R100)"},
                                   {6, "Changed Currency Symbol to Nigerian Naira (NGN100.00)"},
                                   {7, "Changed Currency Symbol to Algerian Dinars (DZ 100.00)"},
                                   {8, "Changed Currency Symbol to Central African Franc (CFA 100.00)"}};
constexpr Choice kPostingNotices[] = {{0, "Don't Notify Other Stations When Posting"},
                                      {1, "Notify Other Stations When Posting"},
                                      {2, "Notify Other Stations && Wait For Response"}};
constexpr Choice kPostingLog[] = {{0, "Don't Notify Other Stations When Posting"},
                                  {1, "Notify Other Stations When Posting"},
                                  {2, "Notify Other Stations & Wait for Response"}};
constexpr Choice kRestoreNotices[] = {{0, "Don't Notify Other Stations When Restoring a Backup"},
                                      {1, "Notify Other Stations When Restoring a Backup"},
                                      {2, "Notify Other Stations && Wait For Response"}};
constexpr Choice kLanguages[] = {{0, "English", "English"}, {0, "French", "French"}};
constexpr std::string_view kNoEncryption = "None";
constexpr std::string_view kUseSsl = "Use SSL";
constexpr std::string_view kUseTls = "Use TLS";
constexpr Choice kEncryptions[] = {{0, kNoEncryption}, {0, kUseSsl}, {0, kUseTls}};
constexpr Choice kServerTypes[] = {{0, "Your Email Server", mods::kUserServerType},
                                   {0, "Marrowell Email Server", mods::kMakerServerType}};

// The five mail values the server-type switch saves and puts back, with the names of their saved copies.
constexpr std::string_view kServer = "LOC:EmailServer";
constexpr std::string_view kPort = "LOC:EMAILPORT";
constexpr std::string_view kEncryption = "LOC:ENCRYPTIONMETHOD";
constexpr std::string_view kAuthUser = "LOC:EmailAuthUser";
constexpr std::string_view kMailPassword = "LOC:EMAILAUTHPASSWORD";
constexpr std::string_view kServerType = "LOC:EMAILSERVERTYPE";
constexpr std::string_view kOpeningCountry = "LOC:OpeningCountry";
struct SavedMailValue {
  std::string_view value, saved;
};
constexpr SavedMailValue kSavedMailValues[] = {{kServer, "SAV:EmailServer"},
                                               {kPort, "SAV:EMAILPORT"},
                                               {kEncryption, "SAV:ENCRYPTIONMETHOD"},
                                               {kAuthUser, "SAV:EmailAuthUser"},
                                               {kMailPassword, "SAV:EMAILAUTHPASSWORD"}};

bool serverTypeChanged(OptionFormContext& ctx);

constexpr std::array<OptionField, 11> kMiscFields{{
    {.field = "COUNTRY", .caption = "Country", .kind = K::Option,
     .logAs = {DetailForm::OwnTexts, {}, NumberStyle::Plain, kCountryLog}, .choices = kCountries},
    {.field = "CURRENCY", .caption = "Currency Symbol", .kind = K::Option,
     .logAs = {DetailForm::OwnTexts, {}, NumberStyle::Plain, kCurrencyLog}, .choices = kCurrencies},
    {.field = "ADVISEPOSTING", .caption = "Posting Notifications", .kind = K::Option,
     .logAs = {DetailForm::ChangedTo, {}, NumberStyle::Plain, kPostingLog}, .choices = kPostingNotices},
    {.field = "ADVISERESTORE", .caption = "Data Restore Notifications", .kind = K::Option, .choices = kRestoreNotices},
    {.field = "LOC:CHECKLANGUAGE", .caption = "Check Printing Language", .kind = K::Option, .choices = kLanguages},
    {.field = kServerType, .caption = "", .kind = K::Option, .choices = kServerTypes, .accepted = serverTypeChanged},
    {.field = kServer, .caption = "Outgoing Mail Server", .picture = "@s80", .autoEntry = true},
    {.field = kPort, .caption = "Port (usually 25)", .low = 0, .high = 65535, .checkedOnAccept = true},
    {.field = kEncryption, .caption = "Encryption Method", .kind = K::DropList, .choices = kEncryptions},
    {.field = kAuthUser, .caption = "Email Address", .picture = "@s60", .autoEntry = true},
    {.field = kMailPassword, .caption = "Password", .picture = "@s60", .password = true},
}};

constexpr std::string_view kMailGroup = "?EmailServerSettings";
constexpr std::string_view kMailMembers[] = {kServer, kPort, kEncryption, kAuthUser, kMailPassword};
constexpr std::string_view kRestoreMembers[] = {"ADVISERESTORE"};
constexpr OptionGroup kMiscGroups[] = {
    {kMailGroup, "Email Server Settings", kMailMembers},
    {"?RestoreNotifications", "Data Restore Notifications", kRestoreMembers, {}, true},
};
constexpr std::string_view kMailGroupTarget[] = {kMailGroup};
constexpr OptionRule kMiscRules[] = {
    {kServerType, mods::kMakerServerType, RuleEffect::Enable, kMailGroupTarget, true},
};

constexpr OptionValue kMiscValues[] = {
    {.name = "LOC:CHECKLANGUAGE", .initial = "English", .section = "Marrowell Kestrin", .key = "Check Language"},
    {.name = kServerType, .initial = mods::kUserServerType},
    {.name = kServer},
    {.name = kPort, .initial = "0"},
    {.name = kEncryption, .initial = kNoEncryption},
    {.name = kAuthUser},
    {.name = kMailPassword},
    {.name = "SAV:EmailServer"},
    {.name = "SAV:EMAILPORT"},
    {.name = "SAV:ENCRYPTIONMETHOD"},
    {.name = "SAV:EmailAuthUser"},
    {.name = "SAV:EMAILAUTHPASSWORD"},
    {.name = kOpeningCountry},
};

// LoadEmailSettings: the "Email" keys into the window; the encryption is "Use SSL" when SSL is set, else
// "Use TLS" when TLS is, else "None".
void loadEmailSettings(OptionFormContext& ctx) {
  const mods::MailSettings s = mods::readMailSettings();
  ctx.setValue(kServerType, s.serverType);
  ctx.setValue(kServer, s.server);
  ctx.setValue(kPort, std::to_string(s.port));
  ctx.setValue(kEncryption, s.ssl ? kUseSsl : s.tls ? kUseTls : kNoEncryption);
  ctx.setValue(kAuthUser, s.authUser);
  ctx.setValue(kMailPassword, s.authPassword);
}

// A line break in the server or the address would end its INI line and start another: it is refused.
bool mailTextRefused(OptionFormContext& ctx) {
  for (const auto& [value, caption] : {std::pair{kServer, "Outgoing Mail Server"}, std::pair{kAuthUser, "Email Address"}}) {
    if (ctx.value(value).find_first_of("\r\n") == std::string::npos) continue;
    rt::message("The " + std::string(caption) + " must be a single line.", ctx.window.title, rt::icon::Exclamation);
    ctx.manager.Win().select("?" + std::string(value));
    return true;
  }
  return false;
}

// SaveEmailSettings: the flags from the encryption choice, then the seven keys in one write. A write that
// fails (the file kept whole) is said; false then.
bool saveEmailSettings(OptionFormContext& ctx) {
  mods::MailSettings s;
  s.serverType = ctx.value(kServerType);
  s.server = ctx.value(kServer);
  s.port = std::strtol(ctx.value(kPort).c_str(), nullptr, 10);
  s.authUser = ctx.value(kAuthUser);
  s.authPassword = ctx.value(kMailPassword);
  s.ssl = ctx.value(kEncryption) == kUseSsl;
  s.tls = ctx.value(kEncryption) == kUseTls;
  const rt::Status written = mods::writeMailSettings(s);
  if (!written.ok()) rt::message(written.message, ctx.window.title, rt::icon::Hand);
  return written.ok();
}

void saveMailValues(OptionFormContext& ctx) {
  for (const SavedMailValue& v : kSavedMailValues) ctx.setValue(v.saved, ctx.value(v.value));
}

// To the maker's server: the values typed so far are kept and the preset shown (its password is not
// brought into the window); back to the user's server: the kept values return.
bool serverTypeChanged(OptionFormContext& ctx) {
  if (ctx.value(kServerType) != mods::kMakerServerType) {
    for (const SavedMailValue& v : kSavedMailValues) ctx.setValue(v.value, ctx.value(v.saved));
    return true;
  }
  saveMailValues(ctx);
  const mods::MakerMailPreset preset = mods::makerMailPreset();
  ctx.setValue(kServer, preset.server);
  ctx.setValue(kPort, std::to_string(mods::kMakerPresetPort));
  ctx.setValue(kEncryption, kNoEncryption);
  ctx.setValue(kAuthUser, preset.authUser);
  ctx.setValue(kMailPassword, "");
  return true;
}

void miscOpening(OptionFormContext& ctx) {
  ctx.setValue(kOpeningCountry, std::to_string(ctx.read.COUNTRY));
  // Over the record on file after a refusal, the mail settings keep what the user typed.
  if (ctx.retaking) return;
  loadEmailSettings(ctx);
  saveMailValues(ctx);
}

// The keys are written before the mail procedure runs, which reads them; nothing is read back from it.
// Settings that are refused or cannot be written are not tested.
void sendTestEmail(OptionFormContext& ctx) {
  if (!ctx.entriesAccepted() || mailTextRefused(ctx) || !saveEmailSettings(ctx)) return;
  kesdata::REPORTFILTER = "Email";
  callExport("SENDEMAILMESSAGE@F");
  loadEmailSettings(ctx);
}

bool miscFirstOkSteps(OptionFormContext& ctx) {
  ctx.takeScreenValues();
  return !mailTextRefused(ctx);
}

// Once the record is saved: a mail setting that cannot be written is said, as for every other INI-kept
// value; the menus follow a new country.
void miscAfterSave(OptionFormContext& ctx) {
  saveEmailSettings(ctx);
  if (std::to_string(kesdata::SYS.COUNTRY) != ctx.value(kOpeningCountry)) MenuRebuildSignal();
}

constexpr OptionButton kMiscButtons[] = {{.equate = "?SendTestEmail", .caption = "Send Test Email", .press = sendTestEmail}};

}  // namespace

const OptionWindow& miscellaneousOptionsWindow() {
  static const OptionWindow window{
      .procedure = "SetupOptionsMisc",
      .title = "Miscellaneous Setup Options",
      .changeTitle = "Setup Options",
      .icon = "setup.ico",
      .action = "Setup Accounting Options Miscellaneous",
      .fields = kMiscFields,
      .openingHelp = "html/SU_Accounting_Miscellaneous.htm",
      .autoEntrySection = "SetupOptionsMisc",
      .groups = kMiscGroups,
      .values = kMiscValues,
      .rules = kMiscRules,
      .buttons = kMiscButtons,
      .plainTitle = true,
      .globals = kCountryNotificationsAndCurrencyGlobals,
      .opening = miscOpening,
      .firstOkSteps = miscFirstOkSteps,
      .afterSave = miscAfterSave,
  };
  return window;
}

void SetupOptionsMisc() { RunOptionForm(miscellaneousOptionsWindow()); }

namespace {
const RegisterOptionWindow kMiscChecked(miscellaneousOptionsWindow);
}  // namespace

}  // namespace kesm2
