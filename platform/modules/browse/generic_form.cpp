// The generic update form over a declared data file.
#include <deque>
#include <vector>

#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/classlib/window/globals.h"
#include "platform/kesdata/globals.h"
#include "platform/kesdata/payroll_rights.h"
#include "platform/kesdata/record_rights.h"
#include "platform/kesdata/references.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/str.h"

namespace mods {

namespace {

constexpr abc::ButtonDescription kGenericFormButtons[] = {{abc::ButtonRole::Ok, "?OK", "&OK"},
                                               {abc::ButtonRole::Cancel, "?Cancel", "&Cancel"}};

// What the form leaves out of a payroll record for the user it runs for: a password for everyone, the
// payroll amounts for a user without the payroll-amounts right. A field left out has no control, so it
// is neither shown nor written: a change writes back the value the record holds.
struct PayrollGuard {
  const rt::FileDecl& file;
  kesdata::PayrollRights rights{true, true};
  explicit PayrollGuard(const rt::FileDecl& f) : file(f) {
    if (kesdata::payrollFile(file.label) != nullptr) rights = kesdata::currentPayrollRights();
  }
  bool leavesOut(std::string_view field) const {
    return kesdata::isNeverShown(file.label, field) || (!rights.amounts && kesdata::isPayrollAmount(file.label, field));
  }
};

}  // namespace

void GenericUpdateForm(const rt::FileDecl& file, std::string_view procedure) {
  // A record the user has no right to (of a kind, an executive's, a payroll setup table's, a file no right
  // is declared for) is said and not opened, whatever the request (a payroll setup table's opens to view
  // from the view that lists it); a posted record, or one of a table no stand-in writes, is only shown.
  if (kesdata::refusesRecord(file, kesdata::recordUseOf(kesdata::GLOBALREQUEST))) {
    kesdata::GLOBALREQUEST = 0;
    kesdata::GLOBALRESPONSE = abc::RequestCancelled;
    return;
  }
  if (kesdata::viewOnlyRecords(file)) kesdata::GLOBALREQUEST = abc::ViewRecord;
  const PayrollGuard guard(file);
  // A record changed here keeps its key: other records name it by those values (a job's cost codes, ledger
  // lines and invoices its job number), and carrying a new number to them is the structure utilities' work.
  const bool keyKept = kesdata::GLOBALREQUEST == abc::ChangeRecord;
  const rt::Key primary = file.primaryKey();
  auto keyField = [&](const rt::FieldInfo& f) {
    const int index = static_cast<int>(&f - file.layout.fields().data());
    return primary.valid() && primary.decl().componentOf(index) >= 0;
  };
  const std::string name = DisplayName(file);
  std::deque<std::string> texts;  // the texts the description points into
  std::vector<abc::FormControl> controls;
  const std::string prefix = "?" + std::string(file.prefix) + ":";
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.dims != 0 || guard.leavesOut(f.name)) continue;
    const std::string field(f.name);
    controls.push_back({.name = texts.emplace_back(prefix + field + ":Prompt"), .kind = rt::ControlKind::Prompt,
                        .text = texts.emplace_back("&" + field + ":")});
    controls.push_back({.name = f.name, .picture = texts.emplace_back(abc::DefaultPicture(f)),
                        .readOnly = rt::equalNoCase(field, file.autoNumber) || (keyKept && keyField(f)) ||
                                    kesdata::madeField(file, field)});
  }
  const std::string adding = "Adding a " + name + " Record", changing = "Changing a " + name + " Record",
                    deleting = "Deleting a " + name + " Record", viewing = "Viewing a " + name + " Record";
  const abc::FormDescription description{.name = procedure,
                                         .file = &file,
                                         .titles = {adding, changing, viewing, deleting},
                                         .controls = controls,
                                         .buttons = kGenericFormButtons};

  rt::Window window("Update the " + name + " File");
  abc::BuildFormControls(window, description);
  abc::WindowManager manager(window, std::string(procedure));
  abc::FormFrame frame(manager, description);
  manager.Run();
}

}  // namespace mods
