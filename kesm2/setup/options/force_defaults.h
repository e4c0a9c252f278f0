// Forced defaults: one window that copies default settings of the calling thread's SYSTEMS buffer into
// existing master records (vendors, customers), described by a table per master file. The user ticks the
// settings to apply and chooses the records (all, a range of IDs or a list kept in LIMLIST), then Proceed
// rewrites every chosen record in one transaction over the master file.
//
// Contract of a run:
// - The transaction must begin within 5 seconds; when it cannot, nothing is written and the user is told.
// - It begins with the check of the company record (kesdata::beginCompanyWrite) over the fields the ticked
//   settings take their values from: when one of them on file is no longer what the calling thread's
//   buffer was read from (another window or station changed it since), nothing is written and the refusal
//   ends "Nothing has been changed."; "Process Complete" is not shown and the window stays open, showing
//   the record on file with the user's own unsaved changes kept on it, so that Proceed may run again. A
//   change of any other field refuses nothing. Values the user changed in the calling window and has not
//   saved are forced.
// - A value forced into a field that names a record of another file (an account of the chart) must name
//   one on file: checked in each chosen record, inside the transaction, before that record is written. One
//   that does not is refused with the standard warning "The value for Accounts Payable (29999999) must be
//   found in the GLMaster file." ("Field Contents Error"), said once the run is rolled back: nothing is
//   written, "Process Complete" is not shown and the window stays open. A blank names nothing.
// - Every record is rewritten through the master file's manager, which keeps the references between files.
//   A rewrite it refuses (it says why) rolls the whole run back; any other failure rolls it back too and
//   shows the runtime's error text with the table's suffix (" Saving APVendor"). Either way "Process
//   Complete" is not shown and the window stays open.
// - A "List" chooses exactly the IDs of the list's rows, however many; an empty list chooses no record.
//   The list's filter text is left in REPORTFILTER as the run built it.
// - An empty master file rewrites nothing (and divides nothing by its zero records).
// The settings row (ticks, selection, range) is created with the table's defaults when missing and is
// written back on every close; switches without a stored tick start off at every opening.
#pragma once
#include <span>
#include <string_view>

#include "platform/runtime/store/filedecl.h"

namespace kesm2 {

// One value a setting writes into the master record: a SYSTEMS field's value (cut to the target's width),
// or a constant. A value that names a record of another file (an account) has the option's name as the
// option window calls it, for the refusal of one that is not on file.
struct ForcedValue {
  std::string_view target;
  std::string_view source = {};
  std::string_view constant = {};
  std::string_view option = {};
};

// A check box of the settings: where its tick is stored (blank: a switch of this opening only), the
// SYSTEMS field shown read-only beside it, and what it applies.
struct ForcedSetting {
  std::string_view equate;
  std::string_view caption;
  std::string_view tick = {};
  bool tickedWhenNew = false;
  std::string_view shown = {};
  // The pictures the value beside the box is shown with: the first that shows it as it is (a rate to the
  // places it holds), else the last.
  std::span<const std::string_view> shownPictures = {};
  std::span<const ForcedValue> values = {};
  std::string_view standardCaption = {};  // the caption outside the private-label edition, when it differs
};

struct ForceDefaultsTable {
  std::string_view procedure;  // "ForceAPDefaults"
  std::string_view title;
  std::string_view icon;
  const rt::FileDecl* limits;
  std::string_view limitsName;  // "APLimits": the list's owner file and the messages' file name
  std::string_view rowName;     // "Force AP Defaults"
  std::string_view settingsGroup;
  std::span<const ForcedSetting> settings;
  std::string_view recordsGroup;
  std::string_view selectionField;  // limits fields: 0 All, 1 Range, 2 List
  std::string_view fromField;
  std::string_view toField;
  const rt::FileDecl* master;
  std::string_view masterName;  // "APVendor"
  std::string_view idField;     // "VendorID"
  std::string_view idKey;       // "KeyVendorID"
  std::string_view listType;    // "VendorID"
  std::string_view editListCaption;
  std::string_view browse;      // "BROWSEAPVENDOR@F"
  bool f2Lookups = false;       // F2 in From and To presses the lookup button
  std::string_view confirmCaption;
  std::string_view confirmText;
  std::string_view doneText;
};

const ForceDefaultsTable& vendorDefaultsTable();
const ForceDefaultsTable& customerDefaultsTable();

// Runs the window of the table on the calling thread; returns the response (1 after a run, else 2).
int RunForceDefaults(const ForceDefaultsTable& table);

// FORCEAPDEFAULTS@F and FORCEARDEFAULTS@F.
void ForceAPDefaults();
void ForceARDefaults();

}  // namespace kesm2
