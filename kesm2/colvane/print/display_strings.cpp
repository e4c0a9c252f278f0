// LoadReportDisplayStrings: one table of key, size and default, read in its order.
#include "kesm2/colvane/print/display_strings.h"

#include "platform/kesdata/workstation_ini.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/ini_file.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// Says where an entry's fallback comes from: Text takes the literal in the table, while the other
// three take an argument of LoadReportDisplayStrings, which is why their table literals are empty.
enum class DefaultFrom { Text, UserText, AskTitle, AskText };

// Ties an INI key to the member it fills through a pointer to member, so one loop can load every
// text without naming any of them.
struct DisplayStringEntry {
  const char* key;
  std::string ReportDisplayStrings::*variable;
  int size;  // bytes of the variable, its terminating NUL included
  DefaultFrom from;
  const char* text;
};

// The member's name doubles as its INI key, so renaming a member also changes the key that is
// looked up, and a value stored under the old key no longer applies.
#define KESM2_DS(name) #name, &ReportDisplayStrings::name
// A member of ReportDisplayStrings without a row here is never loaded and stays blank.
constexpr DisplayStringEntry kEntries[] = {
    {KESM2_DS(ProgWinTitlePrvw), 64, DefaultFrom::Text, "Generating Report"},
    {KESM2_DS(ProgWinTitlePrnt), 64, DefaultFrom::Text, "Printing Report"},
    {KESM2_DS(ProgWinPctText), 64, DefaultFrom::Text, "% Completed"},
    {KESM2_DS(ProgWinRecText), 64, DefaultFrom::Text, "Records Read"},
    {KESM2_DS(ProgWinUsrText), 64, DefaultFrom::UserText, ""},
    {KESM2_DS(PrinterDlgTitle), 64, DefaultFrom::Text, "Report Destination"},
    {KESM2_DS(AskPrvwDialogTitle), 64, DefaultFrom::AskTitle, ""},
    {KESM2_DS(AskPrvwDialogText), 64, DefaultFrom::AskText, ""},
    {KESM2_DS(CancelAreYouSureTitle), 64, DefaultFrom::Text, "Question"},
    {KESM2_DS(CancelAreYouSureText), 64, DefaultFrom::Text, "Are you sure you want to CANCEL this Report?"},
    {KESM2_DS(CancelPrvwPartialTitle), 64, DefaultFrom::Text, "Question"},
    {KESM2_DS(CancelPrvwPartialText), 128, DefaultFrom::Text,
     "Report Cancellation Requested!||Preview Report generated so far?"},
    {KESM2_DS(NoDfltPrtrTitle), 64, DefaultFrom::Text, "WARNING!"},
    {KESM2_DS(NoDfltPrtrText), 255, DefaultFrom::Text,
     "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a Default "
     "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue with report "
     "anyway?"},
    {KESM2_DS(NothingToPrvwTitle), 64, DefaultFrom::Text, "NOTE..."},
    {KESM2_DS(NothingToPrvwText), 64, DefaultFrom::Text, "Nothing to Preview."},
    {KESM2_DS(NothingToPrntTitle), 64, DefaultFrom::Text, "NOTE..."},
    {KESM2_DS(NothingToPrntText), 64, DefaultFrom::Text, "Nothing to Print."},
    {KESM2_DS(AsciiOutTitle), 64, DefaultFrom::Text, "Save to what Filename?"},
    {KESM2_DS(AsciiOutMasks), 64, DefaultFrom::Text, "Text|*.TXT|All Files|*.*"},
    {KESM2_DS(DynLblErrTitle), 64, DefaultFrom::Text, "Problem!"},
    {KESM2_DS(DynLblErrText1), 64, DefaultFrom::Text, "Sorry!||"},
    {KESM2_DS(DynLblErrText2), 64, DefaultFrom::Text, "||Does not support paper type:"},
    {KESM2_DS(ButtonYesNoCancel), 64, DefaultFrom::Text, "&Yes|&No|&Cancel"},
    {KESM2_DS(ButtonYesNo), 64, DefaultFrom::Text, "&Yes|&No"},
    {KESM2_DS(ButtonYes), 64, DefaultFrom::Text, "&Yes"},
    {KESM2_DS(ButtonYesNoIgnore), 64, DefaultFrom::Text, "&Yes|&No|&Ignore"},
    {KESM2_DS(ButtonOk), 64, DefaultFrom::Text, "&Ok"},
};
#undef KESM2_DS

}  // namespace

// The reference belongs to the calling thread. A new thread starts with blank texts and must run
// its own load before it reads them.
ReportDisplayStrings& reportDisplayStrings() {
  thread_local ReportDisplayStrings strings;
  return strings;
}

// Both preview arguments have the same type and the text comes before the title, so swapped
// arguments would still compile. Each call overwrites the whole set of this thread.
void LoadReportDisplayStrings(std::string_view askPreviewText, std::string_view askPreviewTitle,
                              std::string_view userText, std::string_view iniFile) {
  std::string file = rt::sub(rt::clip(iniFile), 1, 62);
  // This default holds no '/', so it too is resolved through workstationIni below.
  if (file.empty()) file = "WIN.INI";
  // A bare name is the workstation's settings file, in the INI folder: never the current folder.
  const rt::IniFile ini(file.find('/') == std::string::npos ? kesdata::workstationIni(file) : file);
  ReportDisplayStrings& strings = reportDisplayStrings();
  for (const DisplayStringEntry& e : kEntries) {
    // Starts from the table's literal; at most one of the three tests below replaces it.
    std::string fallback = e.text;
    if (e.from == DefaultFrom::UserText) fallback = std::string(userText);
    if (e.from == DefaultFrom::AskTitle) fallback = std::string(askPreviewTitle);
    if (e.from == DefaultFrom::AskText) fallback = std::string(askPreviewText);
    const std::optional<std::string> value = ini.find(kDisplayStringsSection, e.key);
    // The cut applies to fallbacks as well as INI values: with size 64, an 80-character question
    // handed in by the caller keeps its first 63 characters.
    strings.*e.variable = rt::sub(value ? *value : fallback, 1, e.size - 1);
  }
}

// The texts are read as the controls are made, so LoadReportDisplayStrings must have run on this
// thread beforehand.
void addProgressControls(rt::Window& w, int& percent) {
  const ReportDisplayStrings& ds = reportDisplayStrings();
  rt::Control& bar = w.add(rt::ControlKind::Progress, "?PROGRESS:THERMOMETER");
  // The bar is bound to the address of the caller's variable, so `percent` must outlive the bar's
  // use of it.
  bar.use = rt::FieldRef(rt::TypeCode::LONG, &percent);
  bar.rangeHigh = 100;
  w.add(rt::ControlKind::Image, "?SPINNER:CTL");
  w.add(rt::ControlKind::String, "?PROGRESS:USERSTRING", ds.ProgWinUsrText);
  w.add(rt::ControlKind::String, "?PROGRESS:PCTTEXT", ds.ProgWinPctText);
  w.add(rt::ControlKind::Button, kProgressCancel, "Cancel");
  // Only alerts the key: the caller's event handling has to act on Esc and on the Cancel button.
  w.alert(rt::key::Esc);
}

}  // namespace kesm2
