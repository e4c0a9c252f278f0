// BuildListFormat, BuildView and the dispatch over the report types.
#include "kesm2/colvane/engine/build_view.h"

#include "kesm2/colvane/catalogue/report_type.h"
#include "kesm2/colvane/engine/builder_frame.h"
#include "kesm2/colvane/engine/key_choice.h"
#include "kesm2/colvane/engine/list_format.h"
#include "kesm2/colvane/engine/result_list.h"
#include "kesm2/colvane/engine/totals.h"
#include "kesm2/colvane/engine/view_build_request.h"
#include "kesm2/colvane/state/report_writer_state.h"
#include "platform/kesdata/files/crheader.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {
namespace {

// Carries a view from its column list to the finished screen. buildView lays the columns out, has
// dispatchBuilder choose a row source and run the frame, then marks headers, totals and counts the
// rows. The steps share the ViewContext and the thread's queues in rw(), so their order matters;
// without a window the screen updates here are skipped.
void layOutColumns(ViewContext& ctx) {
  auto& used = rw().UsedQueue;
  used.sort(&UsedQueueRecord::UQOrder);
  // Columns can be resized by the user whose ID the view header carries, and by everyone while the
  // view is not locked.
  const bool resizable = kesdata::CRH.UserID == kesdata::USERID.clipped() || kesdata::CRH.Locked == 0;
  ListLayout layout = buildListLayout(used.rows().copy(), resizable);
  ctx.ListFormat = std::move(layout.format);
  ctx.fieldNumbers = std::move(layout.fieldNumbers);
  // The empty sort list leaves the headers unmarked until markSortHeaders rebuilds them with the
  // sort rows.
  ctx.headers = buildHeaders(used.rows().copy(), {});
  showListLayout(ctx);
}

void showCount(ViewContext& ctx) {
  ctx.TotalRecords = static_cast<rt::Long>(rw().DataQueue.records());
  ctx.recordsPrompt = recordsPrompt(ctx.TotalRecords);
  if (rt::Window* w = ctx.window) {
    w->control(kRecordsPromptControl).text = ctx.recordsPrompt;
    w->hide(w->control(kProgressControl).equate());
    w->hide(w->control(kCounterControl).equate());
    w->unhide(w->control(kTotalRecordsControl).equate());
    if (ctx.TotalRecords > 0) w->control(kListControl).selected = 1;
    w->display();
  }
}

// The rows of a report type, as its descriptor says where they come from; null for none.
std::unique_ptr<RowSource> makeRowSource(const ReportTypeDescriptor& type, BuildRequest& request) {
  switch (type.rows) {
    case RowSourceKind::KeyScan:
      return std::make_unique<KeyScanSource>(type.builder.primaryFile, type.builder.key);
    case RowSourceKind::Declared:
      return std::make_unique<RecordSource>(type.builder.primaryFile, type.builder.joins);
    case RowSourceKind::Builder:
      return type.hooks && type.hooks->makeSource ? type.hooks->makeSource(request) : nullptr;
    case RowSourceKind::Nothing:
      break;
  }
  return nullptr;
}

}  // namespace

void markSortHeaders(ViewContext& ctx) {
  ctx.headers = buildHeaders(rw().UsedQueue.rows().copy(), rw().SortQueue.rows().copy());
  showHeaders(ctx);
}

void buildListFormat(ViewContext& ctx) {
  rw().DataQueue.free();
  layOutColumns(ctx);
  if (ctx.window) ctx.window->display();
}

// The run holds plain pointers to the request and the source, both locals here; that holds because
// runBuilder finishes before they are destroyed.
int dispatchBuilder(ViewContext& ctx) {
  const ReportTypeDescriptor* type = ctx.reportType;
  if (type == nullptr || type->viewCode == 0) return 0;
  ctx.ViewCode = type->viewCode;
  ViewBuildRequest request(ctx, type->builder);
  // A null source is allowed: runBuilder then starts with BuildDone set, reads nothing and still
  // returns 0.
  std::unique_ptr<RowSource> source = makeRowSource(*type, request);
  request.source = source.get();
  BuilderRun run;
  run.builder = &type->builder;
  run.source = source.get();
  run.recordsPerEvent = type->recordsPerEvent;
  run.hooks = type->hooks;
  run.request = &request;
  RecordSource* keyed = source ? source->keyedSource() : nullptr;
  // Called by runBuilder after prepareViewBuild, whose unbindAll would drop names bound earlier,
  // and before the source opens, so the key order is settled before reading starts.
  run.beforeOpen = [&ctx, keyed, type] {
    const bool keyChosen = keyed != nullptr && chooseKeyOrder(ctx, type->builder, *keyed);
    bindBuilderNames(ctx, type->builder, keyChosen);
  };
  return runBuilder(ctx, run);
}

int buildView(ViewContext& ctx) {
  rt::Window* w = ctx.window;
  ctx.PercentComplete = 0;
  if (w) {
    w->unhide(w->control(kProgressControl).equate());
    w->hide(w->control(kRecordsPromptControl).equate());
    w->hide(w->control(kTotalRecordsControl).equate());
  }
  layOutColumns(ctx);
  ctx.Counter = 0;
  if (w) {
    w->control(kRecordsPromptControl).text = "Records";
    w->unhide(w->control(kRecordsPromptControl).equate());
    w->unhide(w->control(kCounterControl).equate());
  }
  // A status other than 0 leaves at once, without sort marks, totals or the final count.
  if (int status = dispatchBuilder(ctx); status != 0) return status;
  markSortHeaders(ctx);
  // Follows the build because runBuilder sorts the rows as its last work on them.
  computeRunningTotals(ctx);
  showCount(ctx);
  return 0;
}

}  // namespace kesm2
