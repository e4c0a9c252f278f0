// The report builder's text editor, and its export.
#include <optional>

#include "kesm2/frame/library.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/frame/report_builder_style.h"
#include "platform/classlib/window/globals.h"
#include "platform/classlib/window/iniclass.h"

namespace kesm2 {

namespace {

// Lets the user edit one text through a plain control and a rich-text control on two tabs.
// FRBEditText builds the window and runs EditTextWindow on it. Init loads the caller's text into
// both controls, and the shown tab's control is copied back before a name search and at closing.
// Text and desktop are held by reference, so changes land directly in the caller's objects.
constexpr std::string_view kProcedure = "FRBEditText";
// These match the order in which FRBEditText adds its controls, ?PlainText third and ?RichText
// fifth; a control added before them would break the match.
constexpr int kPlainControl = 3, kRichControl = 5;
constexpr int kPlainTab = 1, kRichTab = 2;
constexpr std::string_view kRichTextMark = "{\\rtf";

// The rich-text toolbar handed to the rich-text control (its features are the control's own).
constexpr const char* kToolbar[] = {"Find", "Find and Replace", "Cut", "Copy", "Paste", "Undo", "Redo", "Tab stops",
                                    "Paragraph indents", "Bullets and numbering", "Font name", "Font size",
                                    "Font charset", "Bold", "Italic", "Underline", "Font color", "Highlight"};

// Works for the text object and the band alike, since it needs only the getters by name.
template <class Source>
rt::TextFont fontOf(const Source& source) {
  // The character set (GetFontCharset) has no place in the window model's font; it is read all the same.
  static_cast<void>(source.GetFontCharset());
  return rt::TextFont{source.GetFontName(), static_cast<int>(source.GetFontSize()), source.GetFontColor(),
                      static_cast<int>(source.GetFontStyle())};
}

class EditTextWindow : public LibraryWindow {
 public:
  EditTextWindow(rt::Window& window, std::string& text, kits::CDesktop& desktop, bool cancelOnClose)
      : LibraryWindow(window, std::string(kProcedure)), text_(text), desktop_(desktop), cancelOnClose_(cancelOnClose) {}

  void Open() override {
    // The base opens the window first, so the position fetched afterwards is the one that holds.
    LibraryWindow::Open();
    // Always where it was last, whatever PRESERVEWINDOWLOCATIONS says.
    if (abc::INIClass* settings = abc::GlobalINIClass()) settings->Fetch(kProcedure, Win());
  }

  int Init() override {
    int level = LibraryWindow::Init();
    // When the base Init leaves Dead set, its level goes straight back and the controls stay
    // unfilled.
    if (Dead) return level;
    Win().control("?PlainText").text = text_;
    Win().control("?RichText").text = text_;
    // Looks at the first five characters only: a text starting "{\rtf1" opens the rich tab, "Rent"
    // or an empty text the plain one.
    const bool rich = text_.compare(0, kRichTextMark.size(), kRichTextMark) == 0;
    Win().select("?Sheet", rich ? kRichTab : kPlainTab);
    if (std::optional<rt::TextFont> font = EditedObjectFont(desktop_)) Win().control("?PlainText").font = *font;
    return level;
  }

  int Kill() override {
    // Runs before the base Kill, while the controls are still there to read, and whatever Response
    // holds: closing with a cancelled response keeps the edits too.
    writeBack();
    if (abc::INIClass* settings = abc::GlobalINIClass()) settings->Update(kProcedure, Win());
    return LibraryWindow::Kill();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?NameSearch")) {
      // SearchName is given text_, not the control, so the latest edit has to be fetched first.
      writeBack();
      desktop_.SearchName(text_, richShown() ? kRichControl : kPlainControl);
    } else if (e.on("?Close")) {
      Response = cancelOnClose_ ? abc::RequestCancelled : abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  bool richShown() { return Win().control("?Sheet").selected == kRichTab; }

  // Both controls edit the one text: the shown tab's control holds the latest edit.
  void writeBack() {
    text_ = Win().control(richShown() ? "?RichText" : "?PlainText").text;
  }

  std::string& text_;
  kits::CDesktop& desktop_;
  bool cancelOnClose_;
};

}  // namespace

// Kind 1 takes the text object's font and kind 2 the band's; for any other kind Init leaves the
// plain control's font alone.
std::optional<rt::TextFont> EditedObjectFont(const kits::CDesktop& desktop) {
  if (desktop.EditedKind == 1) return fontOf(desktop.TextObject);
  if (desktop.EditedKind == 2) return fontOf(desktop.Band);
  return std::nullopt;
}

void FRBEditText(std::string& text, kits::CDesktop& desktop) {
  // Read once before the window runs, so the response given on Close does not depend on later
  // changes of the global.
  const bool cancelOnClose = abc::GLOBALREQUEST == 4;
  rt::Window window{std::string(kEditTextTitle)};
  // The sheet's number is the parent of both tabs and each tab's number the parent of its text
  // control, so parents are added first.
  const int sheet = window.add(rt::ControlKind::Sheet, "?Sheet").number();
  const int plain = window.add(rt::ControlKind::Tab, "?PlainTab", "Plain text", sheet).number();
  window.add(rt::ControlKind::Text, "?PlainText", "", plain);
  const int rich = window.add(rt::ControlKind::Tab, "?RichTab", "Rich Text", sheet).number();
  window.add(rt::ControlKind::Rtf, "?RichText", "", rich);
  for (const char* tool : kToolbar) window.add(rt::ControlKind::Button, std::string("?RTF:") + tool, tool);
  window.add(rt::ControlKind::Button, "?Close", "Close");
  window.add(rt::ControlKind::Button, "?NameSearch", "Name search");
  EditTextWindow manager(window, text, desktop, cancelOnClose);
  manager.Run();
}

}  // namespace kesm2
