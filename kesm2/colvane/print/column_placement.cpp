// The view's columns on the layout: heading, position, width, picture and justification of each column's
// controls by its data slot, its slot code for the export lines, its group flags and its check box.
#include <string>

#include "kesm2/colvane/print/print_run.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {
namespace {

using kits::report::Justify;
using kits::report::ReportControl;

// The justification rule: "Left", "Right" or "Center" set it; a numeric control that turns right
// keeps a margin of the font size from its right edge; any other value leaves the layout's.
void justify(ReportControl& c, const UsedQueueRecord& column, bool numeric) {
  const std::string j = column.UQJustification.clip();
  if (j == "Left") c.justify = Justify::Left;
  if (j == "Center") c.justify = Justify::Center;
  if (j == "Right") {
    c.justify = Justify::Right;
    if (numeric) c.rightOffset = static_cast<int>(kesdata::CRH.FontSize * 10);
  }
}

// The controls of the forty slots and the memo, in every band: only those of the view's columns print.
bool slotControl(const std::string& eq) {
  for (const std::string_view prefix : {"?H", "?PRINTSTRING", "?PRINTNUMERIC", "?T"}) {
    if (!eq.starts_with(prefix) || eq.size() == prefix.size()) continue;
    const std::string_view rest = std::string_view(eq).substr(prefix.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits != 0 && (digits == std::string_view::npos || rest.substr(digits) == ":2")) return true;
  }
  return eq == "?PRINTMEMO" || eq == "?PRINTMEMO:2";
}

}  // namespace

// Before the columns are placed every control of a slot is hidden: a slot that no column of the view
// uses prints nothing (neither its layout value nor, in a totals line, the subtotal every numeric slot
// keeps), and a numeric column without a total prints none.
void CustomReportRun::hideSlotControls() {
  for (const auto& band : report->bands())
    for (const auto& c : band->controls)
      if (slotControl(c->equate)) c->hidden = true;
}

void CustomReportRun::placeReportColumn(const UsedQueueRecord& column) {
  kits::report::Report& r = *report;
  const int k = column.DataQPointer;
  const int width = static_cast<int>(column.UQWidth * 15);
  const bool subtotalsOnly = kesdata::CRH.SubtotalsOnly != 0;
  const bool memoField = column.UQPicture.clip() == "@s300";
  auto place = [&](ReportControl& c) {
    c.hidden = false;
    c.x = NextColumnX;
    c.width = width;
    c.picture = column.UQUserPicture.clip();
  };
  auto heading = [&](int slot) {
    v.H[static_cast<std::size_t>(slot)] = column.UQColumnName;
    ReportControl& h = r.control("?H" + std::to_string(slot));
    h.hidden = false;
    h.x = NextColumnX;
    h.width = width;
  };
  const auto slot = static_cast<std::size_t>(k);
  if (k >= 1 && k <= 20) {
    ColumnCodes[SetupColumn] = "S" + std::to_string(k);
    heading(k);
    ReportControl& detail = r.control("?PRINTSTRING" + std::to_string(k));
    ReportControl& twin = r.control("?PRINTSTRING" + std::to_string(k) + ":2");
    if (!memoField) place(detail);
    justify(detail, column, false);
    if (subtotalsOnly) {
      if (!memoField) place(twin);
      justify(twin, column, false);
    } else {
      GroupHeadingFlags[slot] = GroupHeadingFlags[41];
    }
    GroupSubtotalFlags[slot] = GroupSubtotalFlags[41];
    SlotColumnX[slot] = NextColumnX;
    if (PlacingCheckBox) detail.hidden = twin.hidden = true;  // the check box stands in the text's place
  } else if (k >= 21 && k <= 40) {
    const std::string n = std::to_string(k - 20);
    ColumnCodes[SetupColumn] = "N" + n;
    heading(k);
    ReportControl& detail = r.control("?PRINTNUMERIC" + n);
    place(detail);
    SlotColumnX[slot] = NextColumnX;
    justify(detail, column, true);
    if (GroupHeadingFlags[41] && subtotalsOnly) {
      ReportControl& twin = r.control("?PRINTNUMERIC" + n + ":2");
      place(twin);
      justify(twin, column, true);
    } else {
      GroupHeadingFlags[slot] = GroupHeadingFlags[41];
    }
    GroupSubtotalFlags[slot] = GroupSubtotalFlags[41];
    if (column.UQTotal != 0) {
      TotalsPresent = true;
      for (const std::string& eq : {"?T" + n, "?T" + n + ":2"}) {
        ReportControl& total = r.control(eq);
        place(total);
        justify(total, column, true);
      }
    }
    // A repeated value of a heading column prints as zero; the picture blanks it.
    const std::string picture = column.UQUserPicture.clip();
    if (GroupHeadingFlags[41] == 1 && rt::upper(picture).find('B') == std::string::npos) {
      detail.picture = picture + "b";
      if (k == 21) {
        r.control("?PRINTNUMERIC1:2").picture = detail.picture;
      } else {
        r.control("?T" + n).hidden = true;
        r.control("?T" + n + ":2").hidden = true;
      }
    }
  } else if (k == kMemoSlot) {
    heading(kMemoSlot);
    ReportControl& memo = r.control("?PRINTMEMO");
    memo.hidden = false;
    memo.x = NextColumnX;
    memo.width = width;
    justify(memo, column, false);
    SlotColumnX[slot] = NextColumnX;
  }
}

void CustomReportRun::placeCheckColumn(const UsedQueueRecord& column) {
  const int width = static_cast<int>(column.UQWidth * 15);
  int index = 0;
  for (int i = 1; i <= 10 && index == 0; ++i)
    if (CheckSlots[static_cast<std::size_t>(i)] == column.DataQPointer) index = i;
  if (index == 0) return;
  ReportControl& box = report->control("?CHECK" + std::to_string(index));
  box.hidden = false;
  const std::string j = column.UQJustification.clip();
  if (j == "Left") {
    box.justify = Justify::Left;
    box.x = NextColumnX + 30;
  } else if (j == "Right") {
    box.justify = Justify::Right;
    box.x = NextColumnX + width - 180;
  } else if (j == "Center") {
    box.justify = Justify::Center;
    box.x = width / 2 + NextColumnX - 75;
  }
}

}  // namespace kesm2
