// SetupCopies: "AP Check Copies", how many copies of each payables check print and whether they are
// collated, on the calling thread's SYSTEMS buffer (the payables options store and log them with their
// own OK). The copies are a byte: a count above 255 is refused, never wrapped.
#include <string>

#include "kesm2/frame/library_window.h"
#include "kesm2/frame/standard_warning.h"
#include "kesm2/setup/options/option_windows.h"
#include "platform/kesdata/files/systems.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/window/window.h"

namespace kesm2 {

namespace {

using kesdata::SYS;

constexpr std::string_view kCopiesSpin = "?SYS:APCHECKCOPIES";
constexpr std::string_view kCollateBox = "?SYS:APCHECKCOLLATE";
constexpr std::string_view kCollatedPicture = "?CollatedPicture";
constexpr std::string_view kUncollatedPicture = "?UncollatedPicture";
constexpr std::string_view kCopiesCaption = "Number of Copies to Print";
constexpr long kMostCopies = 255;

// A picture of three pages in the order they print: the pages of each copy together (collated) or the
// copies of each page together.
void addPagesPicture(rt::Window& w, std::string_view equate, std::string_view pages) {
  const int region = w.add(rt::ControlKind::Region, std::string(equate)).number();
  for (char page : pages) {
    w.add(rt::ControlKind::Box, {}, {}, region);
    w.add(rt::ControlKind::String, {}, std::string(1, page), region);
  }
}

class CopiesWindow : public LibraryWindow {
 public:
  CopiesWindow(rt::Window& w, rt::Long& copies) : LibraryWindow(w, "SetupCopies"), copies_(copies) {
    OkControl = "?OK";
  }

  void Open() override {
    showPicture();
    LibraryWindow::Open();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on(kCopiesSpin) && !takeCopies()) return abc::LevelNotify;
    if (e.on(kCollateBox)) showPicture();
    Win().display();
    return LibraryWindow::TakeAccepted();
  }

  int TakeNewSelection() override {
    if (Event().on(kCopiesSpin) && !takeCopies()) return abc::LevelNotify;
    return LibraryWindow::TakeNewSelection();
  }

  int TakeCompleted() override {
    if (!takeCopies()) return abc::LevelNotify;
    return LibraryWindow::TakeCompleted();
  }

 private:
  void showPicture() {
    const bool collated = SYS.APCHECKCOLLATE == 1;
    Win().control(kCollatedPicture).hidden = !collated;
    Win().control(kUncollatedPicture).hidden = collated;
  }

  // The count entered into the buffer's byte; a count the byte cannot hold is refused with the range
  // warning, the spin box shows the count kept and takes the focus.
  bool takeCopies() {
    if (copies_ >= 0 && copies_ <= kMostCopies) {
      SYS.APCHECKCOPIES = static_cast<rt::Byte>(copies_);
      return true;
    }
    StandardWarning(10, kCopiesCaption, "0 and " + std::to_string(kMostCopies));
    copies_ = SYS.APCHECKCOPIES;
    Win().select(kCopiesSpin);
    return false;
  }

  rt::Long& copies_;
};

}  // namespace

void SetupCopies() {
  rt::Long copies = SYS.APCHECKCOPIES;
  rt::Window w("AP Check Copies");
  w.icon = "setup.ico";
  w.add(rt::ControlKind::Prompt, std::string(kCopiesSpin) + ":Prompt", std::string(kCopiesCaption));
  rt::Control& spin = w.add(rt::ControlKind::Spin, std::string(kCopiesSpin));
  spin.picture = "@n3b";
  spin.use = rt::ref(copies);
  spin.rangeLow = 0;
  spin.rangeHigh = kMostCopies;
  w.add(rt::ControlKind::Check, std::string(kCollateBox), "Collate").use = rt::ref(SYS.APCHECKCOLLATE);
  addPagesPicture(w, kCollatedPicture, "123123");
  addPagesPicture(w, kUncollatedPicture, "112233");
  w.add(rt::ControlKind::Button, "?OK", "OK");
  CopiesWindow manager(w, copies);
  manager.Run();
}

}  // namespace kesm2
