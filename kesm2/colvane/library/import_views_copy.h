// Writing views copied from another data set into the current one: each copied view arrives whole (every
// header field, its columns with their formulas and running totals, its filter elements with their list
// values, its standard-limits row) under new IDs and owned by the current user, replacing a current view
// the user agreed to overwrite.
//
// Rules kept here:
// - One transaction over CRHEADER, CRDETAIL, CRLIMITS, GLLIMITS, JCLIMITS and LIMLIST for the whole copy: it
//   either finishes or leaves the current data set as it was. A transaction that cannot start within 5
//   seconds, or any failed delete, number or insert, ends the copy: everything is rolled back and the message
//   is the runtime's error text followed by the operation (" Inserting CRHeader",
//   " Autoincrementing CRDetail", ...).
// - A replaced view is the one named by its ReportID when the user was asked (not looked up again by
//   title), so a view copied earlier in the same operation is never deleted by a later one of the same
//   title; it goes with its columns and its filter elements (DeleteStoredView). When another station
//   replaced it meanwhile, the view of that title which took its place is replaced instead (looked up inside
//   the copy's transaction), so that two copies replacing the same view at once leave one view.
// - A read error, in the source or in the current data set, ends the copy like a failed write.
// - A source view that no longer exists is skipped.
// - A view's LimitID names a limits row of the source, not of this data set: the row (GLLIMITS or
//   JCLIMITS by report type) is copied under a new auto-numbered LimitID that the copied header names,
//   so that "Change Limits" on the copy never writes over a row of this data set. When the source has no
//   such row the copy starts without stored limits (LimitID 0). Report types without a standard limit
//   window carry their LimitID unchanged: nothing reads it.
// - The list values of a copied element (LIMLIST, limits file "CRLimits") are copied under the element's
//   new LimitID, those of the copied limits row under the row's new LimitID; each list row gets a new
//   RecordID. The limits file name and the other list fields are kept. List values found already kept
//   under such a new number are left over from a deleted row of that number: they are removed first, so
//   the copy's lists are exactly the source's.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kesm2/colvane/library/import_views_source.h"
#include "platform/runtime/core/status.h"

namespace kesm2 {

struct ViewCopyRequest {
  rt::ULong sourceID = 0;   // the view's ReportID in the source data set
  rt::ULong replaceID = 0;  // the current view to replace (0 = none)
};

struct ViewCopyResult {
  rt::Status status;      // success, or why the copy failed (nothing was kept then)
  int copied = 0;
  std::string lastTitle;  // the clipped title of the last view written
};

// Copies the views in order; `progress` (when given) is told after each view. The current data set's view
// files are opened for the copy and closed again.
ViewCopyResult CopyViews(ViewSource& source, const std::vector<ViewCopyRequest>& views,
                         const std::function<void(std::size_t done)>& progress = {});

// The ReportID of the first current view, in physical order, whose title equals `title` (trailing blanks
// ignored, case as written); 0 when none, or when the read failed (`failure`, when given, says why).
rt::ULong FindCurrentViewByTitle(std::string_view title, std::string* failure = nullptr);

}  // namespace kesm2
