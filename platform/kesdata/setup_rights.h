// The setup rights of a user's USERFILE row, and the one check every setup window opened by its export
// passes: the setup windows of this library and the payroll module's windows behind the payroll setup hub
// alike.
//
// - The setup right (byte 474) opens the option windows, the company setup and the structure utilities;
//   the payroll setup right (byte 475) the payroll setup windows; byte 476 the cost-code browse of the
//   job-cost options. A user without a row has none.
// - A window that one of them let in may open others without asking again, and only those: a record per
//   thread of the windows open that a door let in, each with the right that let it in and what it declared
//   it opens beyond that right (LetInReach, declared with the window where it is registered). A setup
//   window opened by its export inside one is not asked its right when a window that same right let in is
//   open (a window open to everyone never is), or when the window it opens from declares it; a window
//   behind another right is asked its own. A stand-in form opened from inside the window is not asked the
//   right to its records only when the window declares the form's file (record_rights.h): the
//   direct-deposit settings, which the payroll setup right lets in, open a checking account's bank form and
//   an employee's direct deposit; any other form it opened would be asked its records' right.
// - A user without the right is told ("This user does not have a sufficient access level to work with
//   these setup options.", "Insufficient User Access Level"); nothing opens and GLOBALRESPONSE says
//   cancelled.
#pragma once
#include <functional>
#include <span>
#include <string_view>

namespace rt {
struct FileDecl;
}

namespace kesdata {

struct SetupRights {
  bool setup = false;
  bool payrollSetup = false;
  bool enterCostCodes = false;  // the cost-code browse of the job-cost options
};
SetupRights readSetupRights(std::string_view userId);

// The right bytes of USERFILE that hold them.
inline constexpr std::string_view kSetupRightField = "Right474";
inline constexpr std::string_view kPayrollSetupRightField = "Right475";
inline constexpr std::string_view kCostCodeRightField = "Right476";

// The right a setup window is opened with.
enum class SetupRight : unsigned char {
  Undeclared,    // no right declared: the window opens for nobody
  Setup,         // the option windows, the company setup, the structure utilities and their windows
  PayrollSetup,  // the payroll setup windows (the postings, direct deposit, the payroll module's)
  Everyone,      // no right: the two hubs and the reminders
};

// Whether the user this thread runs for (USERID) holds the right.
bool holdsSetupRight(SetupRight right);

// Says the refusal of a setup right: the exclamation beep, then the titled message below.
void saySetupRefusal();

// What a window a setup right lets in opens from inside it beyond the windows behind its own right, without
// their rights being asked: declared with the window where it is registered, as static data.
struct LetInReach {
  // The files of the module libraries' forms it opens to show and change records (the direct-deposit
  // settings: a checking account's bank row, an employee's direct deposit): not asked their records' right.
  std::span<const rt::FileDecl* const> forms = {};
  // The setup windows behind another right that it opens, by exported name (the payroll postings: the
  // check format picker, behind the setup right): not asked theirs.
  std::span<const std::string_view> windows = {};
};

// The door of a setup window opened by its export: its exported name, the right that opens it and what it
// opens from inside beyond that right.
struct SetupDoor {
  std::string_view name = {};
  SetupRight right = SetupRight::Undeclared;
  LetInReach reach = {};
};

// Runs the door's window when its right lets the user in, counted as a window that right let in while it
// runs (a window open to everyone is counted as one no right let in); else says why and sets
// GLOBALRESPONSE to cancelled. The right is not asked again of a window opened from inside one a right let
// in (see above). False when refused.
bool openWithSetupRight(const SetupDoor& door, const std::function<void()>& procedure);
// A door declared by its right alone.
bool openWithSetupRight(SetupRight right, const std::function<void()>& procedure);

// Whether a stand-in form of `file` opening now opens from inside a window a setup right let in that
// declares the file among its forms (that window is the innermost one open on this thread that a door let
// in): it is not asked the right to its records. The door of the window a right lets in, before its own
// window opens, is not inside it: a stand-in registered behind a setup right and opened by its export
// alone is asked its records' right too.
bool openedFromWindowLetIn(const rt::FileDecl& file);

// Whether a window on this thread may write what `right` guards: the user this thread runs for holds it,
// or a window that same right let in is open (its door asked it). A window opened by no such door (a hub,
// a window registered outside the setup windows, one run directly, one another right let in) writes only
// for a user with the right.
bool mayWriteBehindSetupRight(SetupRight right);
// The company record: from a window a setup right let in (the option windows' or the payroll setup
// windows', which keep their options in it), or for a user with the setup right.
bool mayWriteCompanyRecord();

// The refusal of a setup window to a user without its right.
inline constexpr std::string_view kSetupAccessText =
    "This user does not have a sufficient access level to work with these setup options.";
inline constexpr std::string_view kSetupAccessCaption = "Insufficient User Access Level";

}  // namespace kesdata
