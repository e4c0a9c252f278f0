// A setup window opened directly (from no other window on the thread: the host's menus, a script, a
// module without a window) takes the place of the window that would have called it. The setup windows of
// this library and the payroll module's windows that edit their caller's copy of the company record go
// through the one routine here.
//
// - Before it opens, the company record is read into the thread's SYSTEMS buffer, so that it shows and
//   applies the record on file, and a later write finds the record it was read from. A read that fails is
//   said and nothing opens; a window that needs the record refuses to open without one. GLOBALRESPONSE
//   is then cleared: what counts is what the window ends with, not what an earlier one did.
// - When it ends completed (GLOBALRESPONSE) with values in the buffer that nothing saved, they are saved
//   as the caller's OK would save them: one transaction over SYSTEMS, inside it the check that the record
//   on file is the one the buffer was read from. A record changed meanwhile by another window or station
//   is refused as every stale save is ("Record Was Not Updated"), nothing is written, and the record on
//   file is read into the buffer (the globals that mirror it follow the file).
// - Opened from inside another window, a window works on that window's buffer, as it is: that window
//   saves it (or drops it) with its own OK or Cancel.
#pragma once
#include <functional>
#include <string_view>

#include "platform/kesdata/setup_rights.h"

namespace kesdata {

// What a window opened directly needs of the company record read in its caller's place.
enum class CompanyBuffer : unsigned char {
  Unused,  // nothing: the window reads and writes its own records
  Read,    // read when there is one (the window reads it again itself, or works without it)
  Needed,  // read, and the window does not open without one: it applies the record's values to other records
};

// Runs `window` in its caller's place when no window is open on the thread; else runs it as it is.
void openInCallersPlace(CompanyBuffer buffer, const std::function<void()>& window);

// A setup window opened by its export, the one way every setup export (this library's and the payroll
// module's) opens: behind its right (setup_rights.h), then in its caller's place.
void openSetupWindow(SetupRight right, CompanyBuffer buffer, const std::function<void()>& window);

// The refusal of a window opened directly that needs the company record when the file holds none.
inline constexpr std::string_view kCompanyRecordMissingText =
    "The company options record is missing: set up the company's options first.||Nothing has been changed.";
inline constexpr std::string_view kCompanyRecordCaption = "Company Options";

}  // namespace kesdata
