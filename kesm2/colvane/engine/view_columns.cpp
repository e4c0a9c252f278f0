// Column loading of a stored view.
#include "kesm2/colvane/engine/view_columns.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/scan.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {
namespace {

using kesdata::CRD;
using kesdata::CRDETAIL_DECL;

// Reads the CRDETAIL rows of one view and makes a UsedQueue row of each, plus a SortQueue row
// where a sort ID is stored. loadViewColumns has upgradeColumnPictures correct the current record
// before it copies the fields, so the queue gets the new pictures even if writing them back fails.
// Its two slot counters are passed on from row to row through assignColumnSlot, so a column's slot
// depends on the reading order. Sort levels are ordered once the reading ends.
bool is(std::string_view value, std::string_view picture) { return rt::equalNoCase(rt::clipView(value), picture); }

// For "@N-14.2B" this gives "14.2"; a picture under seven characters gives an empty view, which
// matches no size.
std::string_view middle(std::string_view s) { return s.size() >= 7 ? s.substr(3, 4) : std::string_view(); }

// "@N-14.2B" -> "@N-21.2B": the first three characters, "21.2", then characters 8-10.
std::string widened(std::string_view s) {
  std::string out(s.substr(0, 3));
  out += "21.2";
  if (s.size() > 7) out += s.substr(7, 3);
  return out;
}

}  // namespace

bool upgradeColumnPictures(kesdata::CRDETAIL_Record& column, std::string_view reportType) {
  bool changed = false;
  // These copies keep the stored values, so the tests below are not affected by pictures assigned
  // on the way.
  const std::string picture = column.Picture.clip(), user = column.UserPicture.clip();
  const bool oneDigit = is(picture, "@N1") || is(picture, "@N-1") || is(user, "@N1") || is(user, "@N-1");
  if (oneDigit || column.FieldName == "Customer ID") {
    if (is(picture, "@N1") || is(picture, "@N-1")) column.Picture = "@n-2";
    if (is(user, "@N1") || is(user, "@N-1")) column.UserPicture = "@n-2";
    // This follows the one-digit replacement so that "@n_6" wins over "@n-2" for this column.
    if (column.FieldName == "Customer ID") column.Picture = column.UserPicture = "@n_6";
    if (column.Width == 0) column.Width = 8;
    changed = true;
  } else if (middle(picture) == "14.2" || middle(user) == "14.2") {
    if (middle(picture) == "14.2") column.Picture = widened(picture);
    if (is(user, "@N-14.2B")) column.UserPicture = widened(user);
    changed = true;
  }
  // A separate test, not an else, so it overrides whatever the branches above set. Rows already
  // holding "@s60" twice are not marked as changed by it.
  if (rt::clipView(reportType) == "Item Listing" && column.FieldName == "Description" &&
      !(column.Picture == "@s60" && column.UserPicture == "@s60")) {
    column.Picture = column.UserPicture = "@s60";
    changed = true;
  }
  return changed;
}

int assignColumnSlot(std::string_view picture, std::string_view userPicture, int& textSlots, int& numberSlots) {
  // Returns before either counter is raised, so a memo column uses up no text or numeric slot.
  if (rt::clipView(picture) == "@s300") return kMemoSlot;
  // The cast is needed because toupper is undefined for negative char values.
  if (userPicture.size() > 1 && std::toupper(static_cast<unsigned char>(userPicture[1])) == 'S') return ++textSlots;
  return ++numberSlots;
}

bool loadViewColumns(unsigned long reportID, std::string_view reportType) {
  ReportWriterState& st = rw();
  bool written = true;
  // The counters are raised before use: the first text column gets slot 1 and the first numeric
  // one slot 21.
  int textSlots = 0, numberSlots = 20;
  rt::CLEAR(CRDETAIL_DECL);
  CRD.ReportID = static_cast<rt::ULong>(reportID);
  rt::Scan columns(kesdata::CRD_Key::KeyReportID, 1);
  while (columns.next()) {
    if (upgradeColumnPictures(CRD, reportType)) {
      abc::access(CRDETAIL_DECL).TryUpdate();
      // Only the first failed write is shown, so a locked or read-only file does not bring up a
      // message for every column.
      if (rt::ErrorCode() && written) {
        written = false;
        rt::message(rt::fileErrorMessage("Saving", CRDETAIL_DECL));
      }
    }
    // Clearing keeps values of the previous column out of this row; UQAVSort, for one, is set only
    // when a field is found below.
    clearQueueBuffer(st.UsedQueue);
    auto& u = st.UsedQueue.buf;
    u.UQColumnName = CRD.ColumnName;
    u.UQFieldName = CRD.FieldName;
    u.UQOrder = CRD.Order;
    u.UQFormula = CRD.Formula;
    u.UQPicture = CRD.Picture;
    u.UQJustification = rt::sub(CRD.Justification.view(), 1, 8);
    u.UQDecimalPlaces = CRD.DecimalPlaces;
    u.UQTrueFalseType = CRD.TrueFalseType;
    u.UQWidth = CRD.Width;
    u.UQUserPicture = CRD.UserPicture;
    u.UQCase = CRD.CharCase;
    u.UQTotal = CRD.Total;
    u.UQRunning = CRD.RunningField;
    u.UQUserDef = CRD.UserDef;
    u.UQPageFeed = CRD.PageFeed;
    // The slot is worked out afresh from the upgraded pictures; the DataQPointer stored with the
    // row is not read.
    u.DataQPointer = static_cast<rt::Byte>(assignColumnSlot(CRD.Picture.view(), CRD.UserPicture.view(), textSlots, numberSlots));
    const std::string sortId = CRD.SortID.clip();
    if (!sortId.empty()) {
      clearQueueBuffer(st.SortQueue);
      auto& s = st.SortQueue.buf;
      // Sort rows carry the column name, not the field name, and StoreViewDefinition matches them
      // to columns by it.
      s.SQFieldName = CRD.ColumnName;
      s.SQSign = sortId.substr(0, 1);
      // An ID of "+2" splits into sign "+" and level 2; a sign alone gives level 0.
      s.SQSort = static_cast<rt::Byte>(std::atoi(sortId.c_str() + 1));
      s.SQHeading = CRD.Heading ? "H" : "";
      s.SQSubtotal = CRD.Subtotal ? "S" : "";
      s.SQPageFeed = CRD.PageFeed ? "P" : "";
      st.SortQueue.add();
    }
    // The column's field leaves the fields still available; a formula column takes none with it.
    if (!(CRD.FieldName == "Calculated Field")) {
      for (std::size_t i = 1; i <= st.AvailableQueue.records(); ++i) {
        if (st.AvailableQueue.row(i).AVFieldName == CRD.FieldName) {
          st.AvailableQueue.get(i);
          // The sort value is taken before the row is removed, while the queue buffer still holds
          // it.
          u.UQAVSort = st.AvailableQueue.buf.AVSort;
          st.AvailableQueue.remove();
          break;
        }
      }
    }
    st.UsedQueue.add();
  }
  st.SortQueue.sort(&SortQueueRecord::SQSort);
  // The loop ends the same way on a read error as after the last row, so only this check tells
  // them apart. The queues keep the columns read so far.
  if (columns.failed()) {
    rt::message(columns.message("Reading"));
    return false;
  }
  return true;
}

}  // namespace kesm2
