// MemorizedQuillmere: run or design the form of a favourite, under the form rights.
#include "kesm2/forms/favourite_paths.h"
#include "kesm2/forms/favourites.h"
#include "kesm2/forms/form_rights.h"
#include "kesm2/forms/form_start.h"
#include "kesm2/forms/form_table.h"
#include "kesm2/frame/library_window.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

using kesdata::ML;

namespace {

// The rights a favourite form needs to run (editAction 0) or be designed (1); false after the refusal.
bool mayStart(rt::Long editAction) {
  // A missing row is treated like a missing right, and testing `user` first keeps the empty
  // optional from being dereferenced.
  const std::optional<kesdata::USERFILE_Record> user = ReadCurrentUser();
  const int right = editAction == 0 ? kFormPrintRight : kFormDesignRight;
  if (!user || !HasRight(*user, right)) {
    rt::message(kFormRefusal, kFormRefusalCaption, rt::icon::Exclamation);
    return false;
  }
  const ReportForm* form = favouriteForm(ML.Report.view());
  // Using the row's procedure puts the alias under the right of its real form:
  // "PrintChangeOrderQX" is checked against byte 308 of row 22. A name without a row passes the
  // form checks, but StartMemorizedForm then finds no export and returns false.
  const std::string_view procedure = form ? form->procedure : ML.Report.clipped();
  // Wage rates matter only for running, so designing skips this check. Returning here also keeps a
  // second refusal from following the first.
  if (editAction == 0 && !CheckWageRateRight(procedure, *user)) return false;
  return ConfirmFormAccess(procedure, *user);
}

class MemorizedQuillmereWindow : public LibraryWindow {
 public:
  explicit MemorizedQuillmereWindow(rt::Window& window) : LibraryWindow(window, "MemorizedQuillmere") {}

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?PrintReport") || e.on("?EditReport")) {
      // The same 0 or 1 selects the right in mayStart and later becomes REPORTEDITACTION.
      const rt::Long action = e.on("?PrintReport") ? 0 : 1;
      if (mayStart(action)) StartMemorizedForm(action);
      // The window closes whether the form started, was refused or failed to start.
      Win().post(rt::ev::CloseWindow);
    } else if (e.on("?Cancel")) {
      Win().post(rt::ev::CloseWindow);
    }
    return LibraryWindow::TakeAccepted();
  }
};

}  // namespace

// Checks no rights itself, so mayStart must have agreed first. Both read the favourite from the
// shared ML buffer, which must not change between the two calls.
bool StartMemorizedForm(rt::Long editAction) {
  const std::optional<std::string> exportName = favouriteFormExport(ML.Report.view());
  if (!exportName) return false;
  const std::string folder = FolderPart(ML.ReportPath.view());
  const std::string fileName = FileNamePart(ML.ReportPath.view());
  if (const rt::Status refusal = FormNameRefusal(folder, fileName); !refusal.ok()) {
    rt::message(refusal.message, "Report Name Too Long", rt::icon::Exclamation);
    return false;
  }
  // The lambda refers to local variables, so it has to run before StartFormProcedure returns; the
  // new thread works with its own copy of the globals.
  return StartFormProcedure(*exportName, kRunFormStack, [&](kits::FrbGlobals& g) {
    g.REPORTEDITACTION = editAction;
    g.REPORTSEARCHPATH = folder;
    g.REPORTFILENAME = fileName;
  });
}

void MemorizedQuillmere() {
  rt::Window window;
  window.add(rt::ControlKind::Button, "?PrintReport", "&Print Report");
  window.add(rt::ControlKind::Button, "?EditReport", "&Edit Report");
  window.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  MemorizedQuillmereWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kMemorizedQuillmereExport{"MEMORIZEDQUILLMERE@F", MemorizedQuillmere,
                                  "run or design the form of the current favourite (MEMLIMIT buffer)"};
}  // namespace

}  // namespace kesm2
