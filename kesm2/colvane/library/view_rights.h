// The report writer's module groups and report types in tree order, and the user right (a byte of the
// user's USERFILE row) that guards each report type, as the report-type descriptors give them: read by the
// view library's tree, its rights check (CheckReportTypeAccess) and the one-type view browse.
//
// Rules kept here:
// - Report-type names are compared exactly, case and inner blanks as written, trailing blanks ignored.
// - A type without a right byte (or a name that is no report type) needs no right.
// - The user's row is the USERFILE row whose UserID equals USERID. A user without a row has no right to any
//   guarded type (the check never reads a record buffer that the lookup did not fill).
// - In the private-label edition (GENERIC set) "Job Status Reports" and the whole Job Costing group are
//   left out of the tree; the rights of the types that remain are the same.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesm2 {

struct ReportTypeRight {
  std::string_view name;  // the report-type name: CRH:ReportType, REPORTFILTER
  int rightByte;          // the byte of the USERFILE row (counted from 0) that must be non-zero; -1 = none
  bool notGeneric;        // left out of the tree in the private-label edition
};

struct ReportTypeGroup {
  std::string_view caption;                // the module group's caption in the tree
  bool notGeneric;                         // the whole group is left out in the private-label edition
  std::span<const ReportTypeRight> types;  // its report types, in tree order
};

// The 12 module groups with their 54 report types, in tree order.
std::span<const ReportTypeGroup> reportTypeGroups();

// Whether the tree shows a group, and a type of it, in this edition (generic: the private-label edition).
bool groupVisible(const ReportTypeGroup& group, bool generic);
bool typeVisible(const ReportTypeGroup& group, const ReportTypeRight& type, bool generic);

// The entry of a report-type name (trailing blanks ignored); nullptr when it is no report type.
const ReportTypeRight* findReportType(std::string_view name);
// The right byte that guards a report type; -1 when none guards it (or the name is unknown).
int reportTypeRightByte(std::string_view name);

// Whether a user may work with views of a report type: reads the user's USERFILE row (opening the file for
// the look-up when this thread has not). A type no right guards is always allowed; a guarded type needs a
// USERFILE row for the user with a non-zero right byte.
bool userHasReportTypeRight(std::string_view userId, std::string_view reportType);
// The same for the current user (USERID).
bool CheckReportTypeAccess(std::string_view reportType);

// The refusal message shown when the check fails (exclamation icon, after the exclamation beep).
inline constexpr std::string_view kInsufficientAccessText =
    "This user does not have a sufficient access level to work with this report type.";
inline constexpr std::string_view kInsufficientAccessCaption = "Insufficient User Access Level";
// Beeps and shows the refusal message.
void ShowInsufficientAccess();
// CheckReportTypeAccess, showing the refusal when it fails; true when the user may go on.
bool ConfirmReportTypeAccess(std::string_view reportType);
// The check at a door that opens a stored view (the result window; the one-type browse of one view),
// however the door was reached (from the view library, a favourite, by name with the view in
// GLOBALREPORTLIMIT): the report type the caller hands over (REPORTFILTER) and the view's own type
// (CRH:ReportType; blank when no stored view is handed) must both be allowed, so that a view never opens
// under a type its caller named in place of its own. One refusal message when either is not; true when
// the user may go on.
bool ConfirmViewAccess(std::string_view handedType, std::string_view viewType);

}  // namespace kesm2
