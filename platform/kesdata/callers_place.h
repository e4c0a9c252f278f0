// A setup window opened directly (from no other window on the thread: the host's menus, a script, a
// module without a window) takes the place of the window that would have called it. The setup windows of
// this library and the payroll module's windows that edit their caller's copy of the company record go
// through the one routine here.
//
// - Before it opens, the company record is read into the thread's SYSTEMS buffer, so that it shows and
//   applies the record on file, and a later write finds the record it was read from. A read that fails is
//   said and nothing opens; a window that needs the record refuses to open without one. GLOBALRESPONSE
//   is then cleared: what counts is what the window ends with, not what an earlier one did.
// - A window that edits its caller's copy saves it at its own OK while it is open (saveAtCallersOk), as
//   its caller's OK would: one transaction over SYSTEMS, inside it the check that the record on file is
//   the one the buffer was read from. A record changed meanwhile by another window or station is refused as
//   every stale save is ("Record Was Not Updated"), nothing is written, and the record on file, with the
//   user's own changes put back on it, is read into the buffer: the window shows it and stays open, and
//   its next OK saves both. A save that fails is said and the window stays open too.
// - A window saves there at its OK only: however it ends otherwise (its close box, Cancel, a browse in it
//   that answers completed as it closes), nothing is written after it.
// - Opened from inside another window, a window works on that window's buffer, as it is: that window
//   saves it (or drops it) with its own OK or Cancel.
#pragma once
#include <functional>
#include <string_view>

#include "platform/kesdata/setup_rights.h"

namespace rt {
class Window;
}

namespace kesdata {

// What a window opened directly needs of the company record read in its caller's place.
enum class CompanyBuffer : unsigned char {
  Unused,  // nothing: the window reads and writes its own records
  Read,    // read when there is one (the window reads it again itself, or works without it)
  Needed,  // read, and the window does not open without one: it applies the record's values to other records
};

// A setup window opened by its export, the one way every setup export (this library's and the payroll
// module's) opens, and the one way into its caller's place: behind its right (setup_rights.h), then, when
// no window is open on the thread, in its caller's place; else as it is. The right, and what the window
// opens beyond it, are declared with the window (SetupDoor); saving the company record asks it again
// (company_save.h), so a window declared open to every user writes the record only for a user with the
// setup right.
void openSetupWindow(const SetupDoor& door, CompanyBuffer buffer, const std::function<void()>& window);
// A window declared by its right alone.
void openSetupWindow(SetupRight right, CompanyBuffer buffer, const std::function<void()>& window);

// Whether `window` (open, or about to open when none is) runs in its caller's place: opened directly by
// openInCallersPlace, the first window of its thread.
bool runsInCallersPlace(const rt::Window* window);

// The OK of a window that edits its caller's copy of the company record: run in its caller's place, the
// window's copy is saved now, as its caller's OK would save it; true when the window may close (saved, or
// nothing to save, or a caller there to save it). False when the save was refused (the buffer now holds
// the record on file with the user's own changes: the window shows it) or failed (said): the window stays
// open.
bool saveAtCallersOk(const rt::Window& window);

// The refusal of a window opened directly that needs the company record when the file holds none.
inline constexpr std::string_view kCompanyRecordMissingText =
    "The company options record is missing: set up the company's options first.||Nothing has been changed.";
inline constexpr std::string_view kCompanyRecordCaption = "Company Options";

}  // namespace kesdata
