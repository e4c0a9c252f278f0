// The export VIEWSBINDVARIABLES@F over this thread's hand-over values.
#include "kesm2/colvane/engine/bind_call.h"

#include "kesm2/colvane/engine/view_bindings.h"
#include "kesm2/colvane/engine/view_context.h"
#include "kesm2/colvane/state/report_writer_exports.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/exports/registry.h"

namespace kesm2 {
namespace {

// A caller sets this thread's values through bindCallValue, runs the registered export, and reads
// the results back the same way. The export copies the values into the ViewContext, lets
// ViewsBindVariables work there, and copies the text and flags back. Each thread has its own
// instance, so all of these steps must happen on one thread.
struct BindCall {
  rt::Byte ViewCode = 0;
  rt::Str<2000> BindExpression;
  rt::Str<99> BoundNames;
  rt::Byte PayrollAmountsWithheld = 0;
  ViewContext context;  // the names bound by calls of this thread
};

BindCall& bindCall() {
  thread_local BindCall call;
  return call;
}

void runByName() {
  BindCall& call = bindCall();
  ViewContext& ctx = call.context;
  ctx.ViewCode = call.ViewCode;
  ctx.BindExpression = call.BindExpression.clip();
  ctx.BoundNames = call.BoundNames.clip();
  // The right is looked up on each call, since the context outlives the call and would otherwise
  // keep an earlier answer.
  ctx.HidePayrollAmounts = !kesdata::currentPayrollRights().amounts;
  ctx.PayrollAmountsWithheld = false;
  ViewsBindVariables(ctx);
  call.BindExpression = ctx.BindExpression;
  call.BoundNames = ctx.BoundNames;
  // The context's flag starts false on each call but this one is only raised, so a caller
  // interested in a single call zeroes it first.
  if (ctx.PayrollAmountsWithheld) call.PayrollAmountsWithheld = 1;
}

const ReportWriterExport kExport{"VIEWSBINDVARIABLES@F", runByName,
                                  "Colvane: the braced names of BindExpression bound for the view of ViewCode"};

struct Named {
  std::string_view name;
  rt::FieldRef (*ref)(BindCall&);
};
constexpr Named kNamed[] = {
    {"ViewCode", [](BindCall& c) { return rt::ref(c.ViewCode); }},
    {"BindExpression", [](BindCall& c) { return rt::ref(c.BindExpression); }},
    {"BoundNames", [](BindCall& c) { return rt::ref(c.BoundNames); }},
    {"PayrollAmountsWithheld", [](BindCall& c) { return rt::ref(c.PayrollAmountsWithheld); }},
};

}  // namespace

rt::FieldRef bindCallValue(std::string_view name) {
  for (const Named& n : kNamed)
    if (rt::equalNoCase(n.name, name)) return n.ref(bindCall());
  return {};
}

std::vector<std::string_view> bindCallValueNames() {
  std::vector<std::string_view> names;
  for (const Named& n : kNamed) names.push_back(n.name);
  return names;
}

}  // namespace kesm2
