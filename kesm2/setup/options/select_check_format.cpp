// The format picker's window: the list of the kind's layouts, striped, with the current code highlighted
// and its preview picture beside it; Select (or a double click) hands the highlighted code back.
#include "kesm2/setup/options/select_check_format.h"

#include <exception>

#include "kesm2/frame/key_navigator.h"
#include "kesm2/frame/library_window.h"
#include "kesm2/setup/options/call_export.h"
#include "platform/classlib/window/browse.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/operator.h"

namespace kesm2 {

namespace {

constexpr std::string_view kFormatList = "?List";
constexpr std::string_view kFormatPicture = "?Picture";

// Keeps its own copy of the layouts and does not change it after construction. The rows of the
// list control are added in the same order, which lets highlighted() turn a list position into a
// layout.
class SelectCheckFormatWindow : public LibraryWindow {
 public:
  SelectCheckFormatWindow(rt::Window& w, FormatList list, std::string current)
      : LibraryWindow(w, "SelectCheckFormat"), list_(std::move(list)), current_(std::move(current)) {}

  void Open() override {
    rt::Window& w = Win();
    w.title = std::string(list_.title);
    if (!list_.icon.empty()) w.icon = std::string(list_.icon);
    w.add(rt::ControlKind::Image, std::string(kFormatPicture)).hidden = true;
    rt::Control& list = w.add(rt::ControlKind::List, std::string(kFormatList));
    list.setFormat(std::string("40L(2)|M*~") + (list_.labels ? "Avery #" : "Check Format") + "~@s10@280L(2)|M*~Description~@s70@");
    // The alert is what makes a double click arrive as the AlertKey event that TakeEvent waits
    // for.
    list.alert(rt::key::MouseLeft2);
    w.add(rt::ControlKind::Button, "?Select", "&Select");
    w.add(rt::ControlKind::Button, "?Cancel", "&Cancel");
    CancelControl = "?Cancel";
    // Odd rows striped in the colour of 3-D faces; the last row of the current code is highlighted, the
    // first when none has it.
    int chosen = 1;
    for (std::size_t i = 0; i < list_.rows.size(); ++i) {
      const FormatRow& row = list_.rows[i];
      const long background = i % 2 == 0 ? abc::kColorBtnFace : -1;
      list.rows.push_back(rt::ListRow{{rt::Cell{std::string(row.code), -1, background},
                                       rt::Cell{std::string(row.description), -1, background}}});
      // The current code arrives padded to its full width, so it is clipped before the comparison:
      // "9020" followed by six blanks matches the row "9020". List positions count from 1, hence
      // the added one.
      if (row.code == rt::clipView(current_)) chosen = static_cast<int>(i) + 1;
    }
    list.selected = list_.rows.empty() ? 0 : chosen;
    showPicture();
    // Blanked once the handed code is already kept in current_, so that leaving the window without
    // Select hands back no code.
    kesdata::FULLNAME = "";
    LibraryWindow::Open();
  }

  int TakeNewSelection() override {
    if (Event().on(kFormatList)) {
      showPicture();
      Win().display();
    }
    return LibraryWindow::TakeNewSelection();
  }

  int TakeEvent() override {
    const rt::Event& e = Event();
    // Turned into an Accepted event on the Select button, so a double click and the button run the
    // same code in TakeAccepted.
    if (e.is(rt::ev::AlertKey) && e.keyCode == rt::key::MouseLeft2 && e.on(kFormatList)) {
      Win().post(rt::ev::Accepted, "?Select");
      return abc::LevelBenign;
    }
    return LibraryWindow::TakeEvent();
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?Select")) {
      // With no row highlighted FULLNAME stays blank as Open left it, and the caller sees no
      // choice although the window completes.
      if (const FormatRow* row = highlighted()) kesdata::FULLNAME = row->code;
      Response = abc::RequestCompleted;
      Win().post(rt::ev::CloseWindow);
      return abc::LevelBenign;
    }
    if (e.on("?Cancel")) kesdata::FULLNAME = "";
    return LibraryWindow::TakeAccepted();
  }

 private:
  const FormatRow* highlighted() {
    const int row = Win().control(kFormatList).selected;
    // Position 0 means no selection. The test for less than 1 comes before the cast, which would
    // turn a negative number into a huge one. Position 3 gives rows[2].
    if (row < 1 || static_cast<std::size_t>(row) > list_.rows.size()) return nullptr;
    return &list_.rows[static_cast<std::size_t>(row - 1)];
  }

  // The highlighted row's preview picture; the picture control is hidden for a row without one.
  void showPicture() {
    rt::Control& picture = Win().control(kFormatPicture);
    const FormatRow* row = highlighted();
    picture.hidden = !row || row->picture.empty();
    if (!picture.hidden) picture.text = std::string(row->picture);
  }

  FormatList list_;
  std::string current_;
};

}  // namespace

void SelectCheckFormat() {
  const std::string handed = kesdata::FULLNAME.str();
  const std::string prefix = handed.substr(0, std::min<std::size_t>(2, handed.size()));
  // substr throws when it starts past the end, so the length is tested first. "AP9020" gives the
  // prefix "AP" and the code "9020"; "AP" alone gives an empty code, and the first row is
  // highlighted.
  const std::string current = handed.size() > 2 ? handed.substr(2, kFormatCodeWidth) : std::string();
  rt::Window w("Select a Check Format");
  SelectCheckFormatWindow manager(w, formatListFor(prefix), current);
  try {
    manager.Run();
  } catch (const std::exception& ex) {
    // Nothing escapes a window procedure: the error is shown and no code is handed back.
    const std::string shown = rt::windowFailed(ex, w.title);
    kesdata::FULLNAME = "";
    rt::message(std::string("SelectCheckFormat: ") + shown, "Select a Check Format", rt::icon::Hand);
    manager.Kill();
  }
}

std::optional<std::string> pickFormatCode(std::string_view prefix, std::string_view currentCode) {
  // Cut or padded to exactly ten characters: "9020" gains six blanks, and with the prefix "AP"
  // twelve characters go into FULLNAME. SelectCheckFormat takes it apart at the same positions.
  std::string handed(currentCode.substr(0, std::min(currentCode.size(), kFormatCodeWidth)));
  handed.resize(kFormatCodeWidth, ' ');
  kesdata::FULLNAME = std::string(prefix) + handed;
  callExport("SELECTCHECKFORMAT@F");
  // FULLNAME carries both the request and the answer, so it must be read right after the call,
  // before something else uses it. Blank covers Cancel as well as a window that failed.
  if (kesdata::FULLNAME.blank()) return std::nullopt;
  const std::string chosen = kesdata::FULLNAME.clip();
  return chosen.substr(0, std::min(chosen.size(), kFormatCodeWidth));
}

}  // namespace kesm2
