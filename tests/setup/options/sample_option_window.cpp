// The sample option window: data read by the option frame, nothing else.
#include "tests/setup/options/sample_option_window.h"

#include <string_view>

#include "platform/runtime/exports/registry.h"

namespace setup_test {

namespace {

using kesm2::Choice;
using kesm2::DetailForm;
using K = rt::ControlKind;

// Describes a whole option window as constant tables, which sampleOptionWindow gathers into one
// OptionWindow for the option frame to run. The tables refer to one another by text: fields and
// groups name their tab, the group names its members, and the rule names a value and a group. A
// renamed entry must therefore be changed wherever it is quoted.
constexpr Choice kNotify[] = {{0, "Don't Notify Other Stations When Posting"},
                              {1, "Notify Other Stations When Posting"},
                              {2, "Notify Other Stations and Wait"}};
// The numbers do not rise with the detail: 1 is the summary, while 0 is the standard level.
constexpr Choice kDetail[] = {{0, "Standard Level of Detail"}, {1, "Summarize"}, {2, "High Level of Detail"}};
constexpr kesm2::OptionTab kTabs[] = {{"?Tab:General", "General", "html/SU_Sample_General.htm"},
                                      {"?Tab:Mail", "Mail", "html/SU_Sample_Mail.htm"}};
constexpr std::string_view kServerMembers[] = {"MailServer"};
constexpr kesm2::OptionGroup kGroups[] = {{"?ServerGroup", "Email Server Settings", kServerMembers, "?Tab:Mail"}};
// These names match the field entries below. The two posting fields have no entry here, so they
// have no INI section or key.
constexpr kesm2::OptionValue kValues[] = {
    {.name = "UseServer", .initial = "0", .section = "Email", .key = "Use Server"},
    {.name = "MailServer", .section = "Email", .key = "Server"},
};
constexpr std::string_view kServerGroup[] = {"?ServerGroup"};
// With UseServer at "1" the rule enables the group, and through it the mail server entry.
constexpr kesm2::OptionRule kRules[] = {{"UseServer", "1", kesm2::RuleEffect::Enable, kServerGroup}};

constexpr kesm2::OptionField kFields[] = {
    {.field = "ADVISEPOSTING", .caption = "Posting Notifications", .kind = K::Option,
     .logAs = {DetailForm::ChangedTo}, .tab = "?Tab:General", .choices = kNotify},
    {.field = "PRPostingDetail", .caption = "Payroll Posting Transaction Detail", .kind = K::DropList,
     .logAs = {DetailForm::ChangedTo}, .tab = "?Tab:General", .choices = kDetail},
    {.field = "UseServer", .caption = "Use My Own Mail Server", .kind = K::Check,
     .logAs = {DetailForm::Switch}, .tab = "?Tab:Mail"},
    {.field = "MailServer", .caption = "Mail Server", .picture = "@s60",
     .logAs = {DetailForm::CaptionChangedFromQuoted}, .tab = "?Tab:Mail"},
};

const kesm2::RegisterOptionWindow kChecked(sampleOptionWindow);

}  // namespace

const kesm2::OptionWindow& sampleOptionWindow() {
  // Built at the first call and kept, so the returned reference stays valid and later calls get
  // the same window.
  static const kesm2::OptionWindow window{
      .procedure = "SetupOptionsSample",
      .title = "Setup Options",
      .changeTitle = "Sample Setup Options",
      .icon = "setup.ico",
      .action = "Setup Accounting Options Sample",
      .fields = kFields,
      .openingHelp = "html/SU_Accounting_Options.htm",
      .tabs = kTabs,
      .groups = kGroups,
      .values = kValues,
      .rules = kRules,
  };
  return window;
}

void registerSampleOptionWindow() {
  // The static's initializer runs once, so repeated calls register the export a single time.
  static const bool once = [] {
    rt::registerExport("SAMPLEOPTIONS@F", [] { kesm2::RunOptionForm(sampleOptionWindow()); },
                       "an option window described only as data (tests)");
    return true;
  }();
  (void)once;
}

}  // namespace setup_test
