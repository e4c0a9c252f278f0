// Loading a stored view's columns and sort levels into UsedQueue and SortQueue: stored pictures brought
// up to date (and written back), each column given its result slot, its field taken out of the fields
// still available.
#pragma once
#include <string>
#include <string_view>

#include "platform/kesdata/files/crdetail.h"

namespace kesm2 {

// Brings a column row's stored pictures up to date; true when it changed (the row is to be written back).
// - "@N1" / "@N-1" become "@n-2"; a "Customer ID" column gets "@n_6" in both pictures; width 0 becomes 8.
// - Otherwise "14.2" in positions 4-7 of the picture becomes "21.2"; the user picture only when it is
//   exactly "@N-14.2B".
// - An "Item Listing" view's "Description" column is always "@s60".
bool upgradeColumnPictures(kesdata::CRDETAIL_Record& column, std::string_view reportType);

// The result slot of the next column: 42 (the memo slot) for a "@s300" column; a text slot (counting on
// from `textSlots`) when the user picture's second character is 'S' or 's'; else a numeric slot
// (counting on from `numberSlots`, which starts at 20). The counter used is raised.
int assignColumnSlot(std::string_view picture, std::string_view userPicture, int& textSlots, int& numberSlots);

// Loads the view `reportID` (the current CRHEADER row) into the report writer's queues. A failed
// write-back of an upgraded picture is shown and loading goes on. A read error is shown and answers false:
// the columns are then not whole, and a view read in part must be neither shown nor stored back (storing
// it would drop the columns not read).
bool loadViewColumns(unsigned long reportID, std::string_view reportType);

}  // namespace kesm2
