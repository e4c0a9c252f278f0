// The report-builder kit's report-form manager (CReportManager): the tree of report forms of one folder,
// one folder row per report type with the type's forms below it.
//
// A report form here is a ".rpt" file of the kit's own small text format, one "Key=value" per line:
//   Type=PrintAPCheckQX      the form procedure (report type) it belongs to
//   Title=Laser checks       the text the tree shows (the file name when blank)
//   Printer=Office Laser     the printer stored with the form (none when blank)
//   ReadOnly=1               the form may not be changed or deleted (0 when absent)
// Other lines are kept and ignored. A file whose type is not among REPORTTYPES is not shown.
//
// Rules kept here:
// - The tree has no root row (ROOTLEVELNAME is kept for the kit's own texts). Every report type gets a
//   folder row (ICON 2, LEVEL +-1), also when it has no forms, so that a new form of any type can be
//   started from its folder. Form rows follow their folder (ICON 3, LEVEL +-2).
// - Folders keep the order of REPORTTYPES; the forms of a folder are sorted by SORTORDER (0 the shown
//   text, 1 the file name, 2 the date and time) and SORTDIRECTION (0 ascending, 1 descending).
// - RefreshTree keeps each folder open or closed as it was.
// - RemoveEntry asks "Are you sure you want to delete the report <file>?" and deletes the file; a failure
//   is shown. UpdateDevMode(1) asks for a printer and stores it in the form, UpdateDevMode(0) removes it;
//   both rewrite the file as one step.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/str.h"
#include "platform/runtime/core/types.h"
#include "platform/runtime/window/control.h"

namespace kits {

// A row of the tree queue, its 13 fields in order.
struct ReportTreeRow {
  rt::Str<256> FILENAME;
  rt::Str<13> SHORTNAME;
  rt::Long FILEDATE = 0;
  rt::Long FILETIME = 0;
  rt::Long FILESIZE = 0;
  rt::Byte FILEATTRIB = 0;
  rt::Str<64> DISPLAY;
  rt::Short ICON = 0;
  rt::Long LEVEL = 0;
  rt::Str<32> REPORTTYPE;
  rt::Long SORTFIELD = 0;
  rt::Str<128> DEVICENAME;
  rt::Byte READONLY = 0;
};

inline constexpr rt::Short kRootIcon = 1, kFolderIcon = 2, kReportIcon = 3;

// A row of REPORTTYPES.
struct ReportTypeRow {
  rt::Str<32> procedure;
  rt::Str<64> title;
  rt::Long flag = 1;
};

class CReportManager {
 public:
  virtual ~CReportManager() = default;

  rt::Control* TREECONTROL = nullptr;
  rt::Str<128> FINDPATH;
  std::vector<ReportTreeRow>* REPORTTREEQUEUE = nullptr;
  rt::Str<64> ROOTLEVELNAME;
  std::vector<ReportTypeRow> REPORTTYPES;
  rt::Byte SORTORDER = 0;
  rt::Byte SORTDIRECTION = 0;
  rt::Str<128> DEVICENAME;

  // Virtual operations in slot order.
  virtual void RptDirectory(std::string& folder, std::string& pattern);  // the folder and pattern scanned
  virtual void RemoveEntry();

  void RefreshTree();
  void ExpandAll();
  void ContractAll();
  // A left click: on the tree's header, the clicked column becomes the sort (a second click turns the
  // direction); anywhere else nothing changes.
  void SetSortOrder();
  void UpdateDevMode(int setUp);
  // The text to show: the English one (the only language of this kit).
  std::string NLS(std::string_view english, std::string_view second, std::string_view key, std::string_view section) const;

  // The selected row of the tree (1-based, 0 none) and its queue row.
  int SelectedRow() const;
  ReportTreeRow* SelectedEntry();
  // Shows the queue in the tree control.
  void ShowTree();
};

}  // namespace kits
