// BrowseColvane (export "BROWSECOLVANE@F"): the Colvane report writer's view library window: the tree of
// module groups and report types, the views of the selected type, and the actions on them (view, add,
// change, delete, favourites, duplicate, export to and import from .clx files and other data sets, training).
//
// Choices kept here where the window's own rules leave them open:
// - Add does nothing while a group (not a report type) is selected: a view of no report type would be
//   of no use. Add to Favorites, like the other row actions, does nothing when the list is empty.
// - After the e-mail of an exported view, REPORTFILTER is set back to the selected report type (the mail
//   window is handed the mode "Export Colvane" through it).
#pragma once
#include <string_view>

namespace kesm2 {

inline constexpr std::string_view kBrowseColvaneCaption = "Colvane";
inline constexpr std::string_view kBrowseColvaneHelp = "html/MW_Colvane.htm#colvane_selection_screen";

void BrowseColvane();

}  // namespace kesm2
