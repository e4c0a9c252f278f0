// The result window's controls and the list over DataQueue.
#include "kesm2/colvane/engine/result_list.h"

#include "kesm2/colvane/state/data_row.h"
#include "kesm2/colvane/engine/list_format.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// One list cell per column: the slot's value through the column's picture, with its colours.
std::vector<rt::ListRow> listRows(const ViewContext& ctx) {
  std::vector<rt::ListRow> rows;
  const auto& columns = rw().UsedQueue.rows();
  for (const DataQueueRecord& r : rw().DataQueue.rows()) {
    rt::ListRow row;
    // Cells follow the order of UsedQueue. The shorter of the queue and the field numbers sets the
    // limit, so until a layout has been stored in the context the rows have no cells.
    for (std::size_t i = 0; i < columns.size() && i < ctx.fieldNumbers.size(); ++i) {
      const int slot = columns[i].DataQPointer;
      const std::string picture = columns[i].UQUserPicture.clip();
      rt::Cell cell;
      if (isTextSlot(slot)) {
        cell.text = rt::clip(rt::formatText(textSlot(r, slot).clipped(), picture));
        cell.bg = slotBackground(r, slot);
      } else if (isNumberSlot(slot)) {
        // The column's justification places the value; the picture's padding is not part of it.
        cell.text = rt::formatReal(numberSlot(r, slot), picture);
        // A result such as "  12.50 " loses its two leading blanks here and the trailing one in
        // the next step. If the text is nothing but blanks, the search finds no position and the
        // full length is erased, which leaves an empty cell.
        cell.text.erase(0, cell.text.find_first_not_of(' ') == std::string::npos ? cell.text.size() : cell.text.find_first_not_of(' '));
        cell.text = rt::clip(cell.text);
        cell.bg = slotBackground(r, slot);
      } else {
        // A slot that is neither text nor number shows the row's memo, without picture or
        // background. A row has one memo, so every such column would show the same text.
        cell.text = r.DQMemo.clip();
      }
      row.cells.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// The window keeps references into the context and the report writer state, so both must outlive
// it.
std::unique_ptr<rt::Window> makeResultWindow(ViewContext& ctx, std::string title) {
  auto w = std::make_unique<rt::Window>(std::move(title));
  ReportWriterState& st = rw();
  using K = rt::ControlKind;
  w->add(K::Menu, "?MenuBar");                                            // 1
  w->add(K::Menu, "?EDIT3", "&Edit");                                  // 2
  w->add(K::Item, "?Separator1");                                         // 3
  w->add(K::Item, "?COPYTOCLIPBOARD", "&Copy to Clipboard");              // 4
  w->add(K::Prompt, "?LOCALREPORTTITLE:PROMPT", "View Title:");                   // 5
  // The entry edits the state's title in place: ok() tests that same field, and print() copies it
  // to the header.
  w->add(K::Entry, "?LOCALREPORTTITLE").use = rt::ref(st.LocalReportTitle);  // 6
  w->add(K::Prompt, "?TOTALRECORDS:PROMPT", "Records");                         // 7
  w->add(K::String, "?TOTALRECORDS").use = rt::FieldRef(rt::TypeCode::LONG, &ctx.TotalRecords);  // 8
  w->add(K::Button, "?DEFAULTFONT", "&Restore Font");                     // 9
  w->add(K::Button, "?VIEW", "View Highlighted Record");            // 10
  w->add(K::Button, "?FONT", "Change &Font");                       // 11
  rt::Control& list = w->add(K::List, "?LIST1");                         // 12
  // This format only stands in until showListLayout sets the view's own.
  list.setFormat("4L@s1@");
  // The rows are made from the queues whenever the list asks, so a sort needs no second copy
  // brought up to date, only a new display.
  list.from = [&ctx] { return listRows(ctx); };
  // The count comes straight from the queue, without formatting a single cell.
  list.fromCount = [] { return rw().DataQueue.records(); };
  rt::Control& sendTo = w->add(K::Button, "?SENDTO");                      // 13
  sendTo.icon = "sendto.ico";
  sendTo.tip = "Send List Contents To...";
  w->add(K::Button, "?EDIT", "&Modify View");                       // 14
  w->add(K::Button, "?PRINT", "&Print View");                         // 15
  rt::Control& progress = w->add(K::Progress, "?PERCENTCOMPLETE");              // 16
  progress.use = rt::FieldRef(rt::TypeCode::REAL, &ctx.PercentComplete);
  progress.rangeHigh = 100;
  w->add(K::Button, "?OK", "&OK");                                        // 17
  w->add(K::Button, "?CANCEL", "&Cancel");                                // 18
  w->add(K::Button, "?HELP", "&Help");                                    // 19
  w->add(K::Button, "?EXPORT", "&Export View");                       // 20
  rt::Control& excel = w->add(K::Button, "?EXCEL", "Open with E&xcel");   // 21
  excel.icon = "excel.ico";
  excel.tip = "Open View using|Microsoft Excel";
  // The box writes straight into the header buffer, which is why ok() avoids reading the header
  // again while it still holds this view.
  w->add(K::Check, "?CRH:SUBTOTALSONLY", "Print Subtotals Only").use = rt::ref(kesdata::CRH.SubtotalsOnly);  // 22
  w->add(K::Button, "?RESETSORT", "Reset Sort");                          // 23
  w->add(K::String, "?LOC:COUNTER").use = rt::FieldRef(rt::TypeCode::ULONG, &ctx.Counter);  // 24
  w->control(kProgressControl).hidden = true;
  w->control(kCounterControl).hidden = true;
  w->helpTopic = "html/MW_Colvane.htm#colvane_preliminary_report";
  return w;
}

void showListLayout(ViewContext& ctx) {
  // Without a window there is nothing to show, and the layout simply stays in the context.
  if (ctx.window == nullptr) return;
  rt::Control& list = ctx.window->control(kListControl);
  // The format is set before the columns are taken, so that field numbers and headers land on the
  // columns of the new format.
  list.setFormat(ctx.ListFormat);
  auto& columns = list.columns();
  for (std::size_t i = 0; i < columns.size() && i < ctx.fieldNumbers.size(); ++i) columns[i].fieldNo = ctx.fieldNumbers[i];
  showHeaders(ctx);
}

void showHeaders(ViewContext& ctx) {
  if (ctx.window == nullptr) return;
  auto& columns = ctx.window->control(kListControl).columns();
  // Only the header text changes. Format and widths are left alone, so marking a sort does not
  // undo a width the user has dragged.
  for (std::size_t i = 0; i < columns.size() && i < ctx.headers.size(); ++i) columns[i].header = ctx.headers[i];
}

}  // namespace kesm2
