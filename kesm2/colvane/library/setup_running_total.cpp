// SetupRunningTotal: the column whose values a running-total column accumulates.
#include "kesm2/colvane/library/definition_dialogs.h"
#include "kesm2/colvane/library/select_report_fields_columns.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "kesm2/colvane/library/definition_window.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {

namespace {

// Offers the names of numeric columns in a drop list and stores the chosen one in UQRunning of the
// queue row that was current at opening. SetupRunningTotal owns the window and the chosen text;
// the manager fills the list in Init, notes OK in DialogCompleted and settles the row when the
// window closes. The caller must have UsedQueue on the column and RunningTotalMode set beforehand,
// and can read DialogCompleted afterwards.
const ReportWriterExport kSetupRunningTotalExport{"SETUPRUNNINGTOTAL@F", SetupRunningTotal, "Colvane: base column of a running total"};

class SetupRunningTotalWindow : public DefinitionWindow {
 public:
  SetupRunningTotalWindow(rt::Window& w, rt::Str<30>& selected) : DefinitionWindow(w, "SetupRunningTotal"), selected_(selected) {}

  int Init() override {
    ReportWriterState& st = rw();
    int level = DefinitionWindow::Init();
    if (level != abc::LevelBenign) return level;
    st.DialogCompleted = 0;
    isNew_ = st.RunningTotalMode == "I";
    // Kept as a number because closing must find this column again wherever the queue's pointer
    // stands by then.
    row_ = st.UsedQueue.pointer();
    selected_ = st.UsedQueue.buf.UQRunning;
    // Only numeric catalogue columns that are no running total themselves, and never this column.
    rt::Control& list = Win().control("?SelectedFieldName");
    for (std::size_t i = 1; i <= st.UsedQueue.records(); ++i) {
      const UsedQueueRecord& u = st.UsedQueue.row(i);
      if (i == row_ || PictureKind(u.UQPicture.clipped()) != 'N' || !u.UQRunning.blank()) continue;
      list.rows.push_back(rt::ListRow{{rt::Cell{u.UQColumnName.clip()}}});
      // The selection counts list entries, not queue rows: with rows 1 and 3 left out, a match in
      // row 4 is entry 2.
      if (u.UQColumnName == selected_) list.selected = static_cast<int>(list.rows.size());
    }
    return level;
  }

  int TakeAccepted() override {
    if (Event().on("?OK")) {
      rw().DialogCompleted = 1;
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
    } else if (Event().on("?Cancel")) {
      Win().post(rt::ev::CloseWindow);
    }
    return abc::LevelBenign;
  }

  int TakeWindowEvent() override {
    if (Event().is(rt::ev::CloseWindow)) {
      ReportWriterState& st = rw();
      if (row_ >= 1 && row_ <= st.UsedQueue.records()) {
        if (st.DialogCompleted == 1) {
          st.UsedQueue.get(row_);
          st.UsedQueue.buf.UQRunning = selected_;
          st.UsedQueue.put();
        } else if (isNew_) {
          // An abandoned new column leaves the queue again, while an existing one keeps the base
          // it had.
          st.UsedQueue.get(row_);
          st.UsedQueue.remove();
        }
      }
    }
    return DefinitionWindow::TakeWindowEvent();
  }

 private:
  rt::Str<30>& selected_;
  std::size_t row_ = 0;
  bool isNew_ = false;
};

}  // namespace

void SetupRunningTotal() {
  rt::Str<30> selected;
  rt::Window w("Running Total Field");
  w.font = rt::TextFont{"Segoe UI", 9, 0, 400};
  w.add(rt::ControlKind::Prompt, "?Prompt1", "Select a Column for the Running Total");
  rt::Control& list = w.add(rt::ControlKind::DropList, "?SelectedFieldName");
  list.setFormat("120L@s30@");
  list.use = rt::ref(selected);
  w.add(rt::ControlKind::Button, "?OK", "&OK");
  w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  SetupRunningTotalWindow manager(w, selected);
  manager.Run();
}

}  // namespace kesm2
