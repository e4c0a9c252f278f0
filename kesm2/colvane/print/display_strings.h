// The texts of the report progress window and of a print's questions and messages, read from one INI
// section so that a site can reword them (ReportDisplayStrings). One set per thread: two prints on two
// threads never read each other's texts.
#pragma once
#include <string>
#include <string_view>

namespace rt {
class Window;
}

namespace kesm2 {

struct ReportDisplayStrings {
  std::string ProgWinTitlePrvw, ProgWinTitlePrnt, ProgWinPctText, ProgWinRecText, ProgWinUsrText, PrinterDlgTitle,
      AskPrvwDialogTitle, AskPrvwDialogText, CancelAreYouSureTitle, CancelAreYouSureText, CancelPrvwPartialTitle,
      CancelPrvwPartialText, NoDfltPrtrTitle, NoDfltPrtrText, NothingToPrvwTitle, NothingToPrvwText,
      NothingToPrntTitle, NothingToPrntText, AsciiOutTitle, AsciiOutMasks, DynLblErrTitle, DynLblErrText1,
      DynLblErrText2, ButtonYesNoCancel, ButtonYesNo, ButtonYes, ButtonYesNoIgnore, ButtonOk;
};

inline constexpr std::string_view kDisplayStringsSection = "DISPLAY STRINGS 2.0";

// This thread's texts (blank until the first load).
ReportDisplayStrings& reportDisplayStrings();

// Loads every text from section "DISPLAY STRINGS 2.0" of the INI file (its name clipped and cut to 62
// characters; "WIN.INI" when blank; a name without a folder is found in the workstation's INI folder,
// INIPATH), or its default when the key or the file is missing; a value is cut
// to its variable's size less one (63 characters; 127 and 254 for the two long texts). The INI file is
// only read.
void LoadReportDisplayStrings(std::string_view askPreviewText, std::string_view askPreviewTitle,
                              std::string_view userText, std::string_view iniFile);

// The print progress window's controls, as every print makes them: the thermometer showing `percent`
// (0-100), the spinner, this thread's user and percent texts, the Cancel button; Esc alerted.
inline constexpr const char* kProgressCancel = "?PROGRESS:CANCEL";
void addProgressControls(rt::Window& w, int& percent);

}  // namespace kesm2
