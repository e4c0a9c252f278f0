// LibraryWindow: the report-builder style's SetupWindow on every opening window of the library.
#include "kesm2/frame/library_window.h"

#include <utility>

#include "kesm2/frame/library.h"
#include "kesm2/frame/report_builder_style.h"

namespace kesm2 {

// Has the style object set up a window ahead of the base manager's own opening, and builds the
// Proceed/Cancel window's controls before both, since the style colours only controls that already
// exist.
LibraryWindow::LibraryWindow(rt::Window& window, std::string procedure)
    : abc::WindowManager(window, std::move(procedure)), navigator_(*this), editMenu_(*this) {}

void LibraryWindow::Open() {
  // Null while the library is not loaded; the window then opens without the style's setup.
  if (ReportBuilderStyle* style = ReportBuilderStyleObject()) style->SetupWindow(Procedure(), Win());
  abc::WindowManager::Open();
}

void ProceedCancelWindow::Open() {
  build();
  LibraryWindow::Open();
}

int ProceedCancelWindow::TakeAccepted() {
  const rt::Event& e = Event();
  Update();
  if (e.on("?Proceed")) proceed();
  else if (e.on("?Cancel")) Win().post(rt::ev::CloseWindow);
  return LibraryWindow::TakeAccepted();
}

}  // namespace kesm2
