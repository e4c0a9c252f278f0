// The two lists of the view copy window ("Current Views" and "Available Views"): the fixed order of modules
// and report types it offers (eight modules, 36 report types), and the rows built from a set of headers.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/types.h"

namespace kesm2 {

struct ImportModule {
  std::string_view name;                    // the module row's text
  std::span<const std::string_view> types;  // its report types, in list order
};

// The modules and report types the copy offers, in list order. Views of other types are neither listed nor
// copied.
std::span<const ImportModule> importModules();

// One list row. Texts: a module row is the module name, a type row five blanks and the type name, a view row
// ten blanks and the view's title (40 characters, blank-padded). View rows are green (0x008000; selected
// 0x00FF00).
struct ImportListRow {
  enum Kind : rt::Byte { Module = 1, Type = 2, View = 3 };  // IQType
  Kind kind = Module;
  std::string text;          // IQName / CQName1 (60)
  std::string name;          // the module or type name, or the clipped view title
  rt::ULong reportID = 0;    // view rows: the view's ReportID in its data set
};

inline constexpr long kViewRowColour = 0x008000;
inline constexpr long kViewRowSelectedColour = 0x00FF00;

// The rows for a set of headers (in physical order): every module, every type, and under each type the
// views whose ReportType equals the type name, in the order given.
std::vector<ImportListRow> buildImportList(const std::vector<kesdata::CRHEADER_Record>& headers);

// Which rows (0-based) a copy of the highlighted row covers: everything when `all`; a view row alone; the
// rows after a module row up to the next module row; the rows after a type row up to the next type or
// module row. Only view rows are answered.
std::vector<std::size_t> importSelection(const std::vector<ImportListRow>& rows, std::size_t highlighted, bool all);

}  // namespace kesm2
