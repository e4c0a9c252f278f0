// The report builder's text editor, and its export.
#include "kesm2/frame/library.h"
#include "kesm2/frame/report_builder_style.h"
#include "platform/classlib/window/globals.h"

namespace kesm2 {

void FRBEditText(std::string& text, kits::CDesktop& /*desktop*/) {
  constexpr std::string_view kProcedure = "FRBEditText";
  abc::ErrorClass& errors = abc::ErrorsInForce();
  std::string caller = errors.ProcedureName();
  errors.SetProcedureName(kProcedure);

  rt::Window window{std::string(kEditTextTitle)};
  rt::Control& box = window.add(rt::ControlKind::Text, "?Text");
  box.text = text;
  window.add(rt::ControlKind::Button, "?OK", "&OK");
  window.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
  window.open();
  if (ReportBuilderStyle* style = ReportBuilderStyleObject()) style->SetupWindow(kProcedure, window);
  window.select("?Text");
  while (auto event = window.accept()) {
    if (!event->is(rt::ev::Accepted)) continue;
    if (event->on("?OK")) {
      text = window.control("?Text").text;
      break;
    }
    if (event->on("?Cancel")) break;
  }
  window.close();
  errors.SetProcedureName(caller);
}

}  // namespace kesm2
