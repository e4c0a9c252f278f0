// ImportWarning: the prompt of the view-file import when a view of the same report type and title exists:
// replace that view, import under a new title, or cancel. It reads and writes rw().MOD.Replace and
// rw().MOD.ReportTitle (the caller sets Replace to 1 and the imported title first).
#pragma once
#include <string_view>

namespace kesm2 {

inline constexpr std::string_view kImportWarningCaption = "Replace Existing View?";
inline constexpr std::string_view kTitleDuplicatedText = "Please supply a different View Title.";
inline constexpr std::string_view kTitleDuplicatedCaption = "Title Duplicated";

// The window "Replace Existing View?": "?MOD:REPLACE" 1 "Replace the existing View" (the title entry is
// hidden), 2 "Import the View with a new title" (the entry "?MOD:REPORTTITLE" is shown); "?PROCEED" closes,
// unless the new title still equals the imported one ("Title Duplicated"); "?CANCEL" (or closing the
// window) sets Replace to 0.
void ImportWarning();

}  // namespace kesm2
