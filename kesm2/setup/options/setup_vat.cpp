// SetupVAT: the description and abbreviation of the company's additional tax (a goods and services or
// value-added tax), edited in the calling thread's SYSTEMS buffer. The window neither reads nor writes
// the file: the caller (the receivables options) stores or drops the names with its own OK or Cancel and
// rebuilds its captions from the abbreviation; run in its caller's place, its OK saves the record as the
// caller's would (a refused save shows the record on file with the names typed, and the window stays
// open). F7 checks the spelling of the focused entry; both entries are registered with the auto-entry kit.
#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/kits/autoentry/easy_autoentry.h"
#include "platform/kits/spell/jspell.h"
#include "platform/kesdata/callers_place.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

constexpr std::string_view kAdditionalTaxDescription = "?SYS:VATDescription";
constexpr std::string_view kAdditionalTaxAbbreviation = "?SYS:VATAbbreviation";

class AdditionalTaxWindow : public LibraryWindow {
 public:
  explicit AdditionalTaxWindow(rt::Window& w) : LibraryWindow(w, "SetupVAT") {}

  void Open() override {
    rt::Window& w = Win();
    w.title = "Setup for Additional Tax";
    w.add(rt::ControlKind::Prompt, std::string(kAdditionalTaxDescription) + ":Prompt", "Description");
    rt::Control& description = w.add(rt::ControlKind::Entry, std::string(kAdditionalTaxDescription));
    description.picture = "@s30";
    description.use = rt::ref(kesdata::SYS.VATDescription);
    w.add(rt::ControlKind::Prompt, std::string(kAdditionalTaxAbbreviation) + ":Prompt", "Abbreviation");
    rt::Control& abbreviation = w.add(rt::ControlKind::Entry, std::string(kAdditionalTaxAbbreviation));
    abbreviation.picture = "@s3";
    abbreviation.use = rt::ref(kesdata::SYS.VATAbbreviation);
    w.add(rt::ControlKind::Button, "?OK", "OK");
    // Opened for the window's own use; the buffer is the caller's and is not read again.
    if (AddFile(abc::relate(kesdata::SYSTEMS_DECL)) != abc::LevelBenign) {
      Dead = true;
      return;
    }
    kits::EasyAutoEntryClass autoEntry;
    autoEntry.InitSection("SetupVAT", kAdditionalTaxDescription, 0);
    autoEntry.RegControl(kAdditionalTaxDescription, "VATDescription", 0, 0);
    autoEntry.RegControl(kAdditionalTaxAbbreviation, "VATAbbreviation", 0, 0);
    spell_.Init(w);
    LibraryWindow::Open();
  }

  int TakeEvent() override {
    if (spell_.TakeEvent(Win(), Event())) return abc::LevelBenign;
    return LibraryWindow::TakeEvent();
  }

  int TakeAccepted() override {
    if (Event().on("?OK")) {
      Update();
      if (!kesdata::saveAtCallersOk(Win())) {
        Win().display();
        return abc::LevelNotify;
      }
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  kits::SpellChecker spell_;
};

}  // namespace

void SetupVAT() {
  rt::Window w;
  AdditionalTaxWindow manager(w);
  manager.Run();
}

}  // namespace kesm2
