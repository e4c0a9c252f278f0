// BrowseErrQue: the lines a preview rejected, with the choice to go on with the accepted ones or to cancel
// the preview. Its window position is not remembered.
#include <string>

#include "kesm2/setup/tax/windows/tax_windows.h"
#include "kesm2/setup/tax/windows/zip_tax_module.h"
#include "platform/classlib/window/browse.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

void BrowseErrQue() {
  rt::Window w("Errors Were Encountered");
  w.add(rt::ControlKind::String, "?STRING1",
        "Some errors were encountered while reading the import file.  The errors are listed below:");
  rt::Control& list = w.add(rt::ControlKind::List, "?LIST");
  list.setFormat("40R(2)|*~Record #~C(0)@n6@200L(2)|*~Error Description~@s50@");
  list.from = [] {
    const auto errors = withZipTaxModule([](ZipTaxModuleState& m) { return m.importErrors; });
    std::vector<rt::ListRow> rows;
    for (const tax::ImportError& e : errors) {
      // Line numbers are shown whole: a file may have more lines than six digits hold.
      std::string number = rt::format(static_cast<long long>(e.line), "@n6");
      if (number.find('#') != std::string::npos) number = std::to_string(e.line);
      rows.push_back(rt::ListRow{{rt::Cell{number}, rt::Cell{e.description}}});
    }
    return rows;
  };
  list.selected = 1;
  w.add(rt::ControlKind::String, "?STRING2",
        "Do you wish to proceed with the import, or cancel and fix the problems in the import file?");
  w.add(rt::ControlKind::Button, "?PROCEED", "&Proceed");
  w.add(rt::ControlKind::Button, "?CANCEL", "&Cancel");
  w.select("?PROCEED");  // the default button
  while (auto e = w.accept()) {
    if (!e->is(rt::ev::Accepted)) continue;
    if (e->on("?CANCEL")) withZipTaxModule([](ZipTaxModuleState& m) { m.proceed = false; });
    if (e->on("?CANCEL") || e->on("?PROCEED")) w.post(rt::ev::CloseWindow);
  }
  w.close();
}

}  // namespace kesm2
