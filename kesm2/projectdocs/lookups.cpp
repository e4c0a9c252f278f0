// Job and cost-code checks through the job-cost module's browses, and the calendar of a date field.
#include "kesm2/projectdocs/lookups.h"

#include "kesm2/frame/standard_warning.h"
#include "kesm2/projectdocs/records.h"
#include "platform/classlib/window/call_export.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/files/jccost.h"
#include "platform/kesdata/files/jcheader.h"
#include "platform/kesdata/globals.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/store/errors.h"
#include "platform/runtime/store/statements.h"
#include "platform/runtime/window/dialog_choices.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2::projectdocs {

void SetModuleProcedure(abc::WindowManager& window, int number, std::string exportName) {
  mods::RegisterModuleExports();
  // The name is moved into the stored procedure, which runs long after this call has returned.
  window.SetProcedure(number, [name = std::move(exportName)] {
    // Answering cancelled makes choose return false, so a missing export counts as no choice and
    // the field is left alone.
    if (!abc::callExport(name)) kesdata::GLOBALRESPONSE = abc::RequestCancelled;
  });
}

namespace {

// The browse for selection; on a choice the chosen record's field is copied into `target`.
bool choose(abc::WindowManager& window, int number, const rt::FieldRef& target, const rt::FieldRef& chosen) {
  if (window.Run(number, abc::SelectRecord) != abc::RequestCompleted) return false;
  rt::FieldRef(target).copyFrom(chosen);
  return true;
}

// The fields the browses leave their choice in; they belong to the shared record buffers, so a
// choice has to be copied out before the next read.
rt::FieldRef jobField() { return rt::ref(kesdata::JCH.JobID); }
rt::FieldRef costField() { return rt::ref(kesdata::JCC.EntryMask); }

// The common end of both checks: a found value passes, a missing one opens the browse, and leaving
// that without a choice selects the entry and refuses.
bool check(abc::WindowManager& window, const rt::FieldRef& field, std::string_view entry, int number,
           bool found, const rt::FieldRef& chosen) {
  if (found) return true;
  if (choose(window, number, field, chosen)) {
    window.Win().display();
    return true;
  }
  window.Win().select(entry);
  return false;
}

// A lookup button: the browse opens for selection at the field's value; a choice is copied back.
bool lookup(abc::WindowManager& window, int number, const rt::FieldRef& field, const rt::FieldRef& chosen) {
  // Takes over what was typed but not yet accepted, so the browse opens at the current text.
  window.Update();
  rt::FieldRef(chosen).setText(field.text());
  bool picked = choose(window, number, field, chosen);
  window.Win().display();
  return picked;
}

}  // namespace

bool CheckJob(abc::WindowManager& window, const rt::FieldRef& job, std::string_view entry, int number) {
  // A blank returns before the clear, so the buffer still holds whatever job was read last.
  if (rt::clipView(job.text()).empty()) return true;
  // Clears the last job's fields, so a failed read cannot leave its name beside the new job
  // number.
  rt::CLEAR(kesdata::JCHEADER_DECL);
  jobField().setText(job.text());
  // After a failed read the key field is the one from which the browse starts, and also the one a
  // choice is copied from.
  return check(window, job, entry, number, Fetch(kesdata::JCH_Key::KeyJobID), jobField());
}

bool LookupJob(abc::WindowManager& window, const rt::FieldRef& job, int number) {
  return lookup(window, number, job, jobField());
}

bool CostCodeOnFile(std::string_view code) {
  const std::string wanted(rt::clipView(code));
  if (wanted.empty()) return false;
  abc::FileManager& fm = abc::access(kesdata::JCCOST_DECL);
  // A file that cannot be opened counts as not holding the code. Past this point every path
  // reaches the Close below.
  if (fm.Open() != abc::LevelBenign) return false;
  // The first line at or after the code by cost code.
  costField().setText(wanted);
  const rt::Key key = kesdata::JCC_Key::KeyEntryMask;
  rt::SET(key, key);
  rt::NEXT(kesdata::JCCOST_DECL);
  // NEXT may land on a later line, so the code is compared again: with 01-100 and 01-300 on file,
  // looking for 01-200 reads 01-300 and answers false. Running off the end sets an error code and
  // is false too.
  const bool found = rt::ErrorCode() == 0 && rt::equalNoCase(kesdata::JCC.EntryMask.clipped(), wanted);
  fm.Close();
  return found;
}

bool CheckCostCode(abc::WindowManager& window, const rt::FieldRef& code, std::string_view entry, int number) {
  if (rt::clipView(code.text()).empty()) return true;
  const bool found = CostCodeOnFile(code.text());
  // The search may have left another line's code in the buffer; putting the typed one back makes
  // the browse open there. This has to follow CostCodeOnFile.
  costField().setText(code.text());
  return check(window, code, entry, number, found, costField());
}

bool CostCodeSavable(abc::WindowManager& window, const rt::FieldRef& code, std::string_view entry) {
  const std::string value(rt::clipView(code.text()));
  // Unlike CheckCostCode, no browse is offered here: the answer is only yes, or a warning and no.
  if (value.empty() || CostCodeOnFile(value)) return true;
  // The suite's standard warning of a value that names no record on file.
  StandardWarning(11, "Cost Code", rt::fileDisplayName(kesdata::JCCOST_DECL));
  window.Win().select(entry);
  return false;
}

bool LookupCostCode(abc::WindowManager& window, const rt::FieldRef& code, int number) {
  // The same lookup as for jobs, with the cost line's entry mask as the value copied back.
  return lookup(window, number, code, costField());
}

void PickDate(abc::WindowManager& window, std::string_view entry) {
  // The control is looked up by name, so the entry has to exist in this window.
  rt::enterChosenDate(window.Win(), window.Win().control(entry), "Select a Date");
}

}  // namespace kesm2::projectdocs
