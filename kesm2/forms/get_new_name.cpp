// "Report Has Changed": overwrite, rename or skip a working copy the user changed.
#include <filesystem>

#include "kesm2/forms/recover_standards.h"
#include "kesm2/frame/library_window.h"
#include "platform/kesdata/globals.h"
#include "platform/runtime/core/str.h"
#include "platform/runtime/exports/registry.h"
#include "platform/runtime/files/file_names.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/core/text.h"

namespace kesm2 {

namespace {

// Asks what to do with a changed working copy and returns the answer through the shared reinstate
// name. The caller must set that name to the form first, since Init reads it and then puts
// kSkipForm in its place. GetNewName builds the controls and runs the window; ok turns the choice
// into an empty name for overwrite, kSkipForm for skip or the new name for rename, and finish
// stores it and closes. NewNameRefusal holds the naming rules and needs no window.
constexpr rt::Byte kOverwrite = 1, kRename = 2, kSkip = 3;

class GetNewNameWindow : public LibraryWindow {
 public:
  explicit GetNewNameWindow(rt::Window& window) : LibraryWindow(window, "GetNewName") {
    window.control("?ActionType").use = rt::ref(action_);
    window.control("?NewName").use = rt::ref(newName_);
  }

  int Init() override {
    // Must come before the next statement overwrites the shared name; formName_ is then the
    // window's only record of the form.
    formName_ = ReinstateName();
    // Closing the window without OK skips the form: its changed working copy stays as it is.
    SetReinstateName(kSkipForm);
    int level = LibraryWindow::Init();
    if (Dead) return level;
    Win().control("?Text1").text = "You have chosen to reinstate the " + formName_ +
                                   " report file; however, this report has been modified and you may not wish to "
                                   "overwrite your report and lose your modifications.";
    Win().control("?Text2").text =
        "If you do not wish to overwrite your existing report, you can either skip this report file or rename your "
        "modified report file.";
    // Rename is preselected with a ready name, such as "Copy of Invoice" for "Invoice", so
    // pressing OK at once does not choose overwriting.
    action_ = kRename;
    newName_ = "Copy of " + formName_;
    Win().display();
    return level;
  }

  int TakeAccepted() override {
    const rt::Event& e = Event();
    if (e.on("?ActionType")) {
      action_ == kRename ? Win().unhide("?NewName") : Win().hide("?NewName");
    } else if (e.on("?OK")) {
      ok();
    }
    return LibraryWindow::TakeAccepted();
  }

 private:
  // Each path that goes back to ?NewName leaves the window open and the stored answer at
  // kSkipForm, so closing it afterwards still skips the form.
  void ok() {
    Update();
    if (action_ == kOverwrite) return finish("");
    if (action_ == kSkip) return finish(kSkipForm);
    const std::string name = rt::trim(newName_.view());
    // An empty name must not reach finish, where it would mean overwrite.
    if (name.empty()) {
      rt::message("Please enter a new report file name.", "No File Name Entered", rt::icon::Exclamation);
      return Win().select("?NewName");
    }
    if (const rt::Status refusal = NewNameRefusal(name, formName_); !refusal.ok()) {
      rt::message(refusal.message, kBadNameCaption, rt::icon::Exclamation);
      return Win().select("?NewName");
    }
    // The extension is added here, so "Invoice 2" is looked for as "Invoice 2.rpt", while finish
    // receives the name without it.
    const std::string fileName = name + ".rpt";
    const std::filesystem::path target = rt::resolveFileName(kesdata::DATAPATH.clip() + "/" + fileName);
    bool replace = false;
    if (std::filesystem::exists(target)) {
      const int answer = rt::message("The filename " + fileName + " already exists.  Overwrite the existing file?",
                                     "Overwrite Existing Report File?", rt::icon::Question, "&Yes|&No");
      // Answers are numbered by button from 1, so anything but Yes leads back to the name entry.
      if (answer != 1) return Win().select("?NewName");
      replace = true;
    }
    finish(name);
    // Stored when false as well, so a Yes given for an earlier rename does not carry over to this
    // one.
    SetReinstateReplaceConfirmed(replace);
  }

  void finish(std::string_view name) {
    SetReinstateName(name);
    Response = abc::RequestCompleted;
    Win().post(rt::ev::CloseWindow);
  }

  rt::Byte action_ = kRename;
  rt::Str<200> newName_;
  std::string formName_;
};

}  // namespace

// The name becomes part of a path, so separators, control characters and ".." are refused; ".."
// counts anywhere, which also rules out "Jan..Feb". The loop uses unsigned char because, where
// char is signed, bytes of accented letters would be negative and fall below 0x20.
rt::Status NewNameRefusal(std::string_view newName, std::string_view formName) {
  const std::string name = rt::trim(newName);
  if (name.empty()) return rt::Status::refused("Please enter a new report file name.");
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return rt::Status::refused(std::string(kBadNameText));
  if (name.find("..") != std::string::npos) return rt::Status::refused(std::string(kBadNameText));
  if (rt::sameNameIgnoringCase(name, rt::trim(formName))) return rt::Status::refused(std::string(kSameNameText));
  return rt::Status::success();
}

void GetNewName() {
  rt::Window window{std::string(kGetNewNameTitle)};
  window.add(rt::ControlKind::Text, "?Text1");
  window.add(rt::ControlKind::Text, "?Text2");
  const int option = window.add(rt::ControlKind::Option, "?ActionType").number();
  const char* captions[] = {"Overwrite the existing report", "Rename the existing report:", "Skip this report"};
  // The values "1" to "3" must agree with kOverwrite, kRename and kSkip, and the captions must
  // keep that order.
  for (int i = 0; i < 3; ++i)
    window.add(rt::ControlKind::Radio, "?ActionType:" + std::to_string(i + 1), captions[i], option).value =
        std::to_string(i + 1);
  window.add(rt::ControlKind::Entry, "?NewName");
  window.add(rt::ControlKind::Button, "?OK", "OK");
  GetNewNameWindow manager(window);
  manager.Run();
}

namespace {
const rt::ExportRegistrar kGetNewNameExport{"GETNEWNAME@F", GetNewName, "Report Has Changed: overwrite, rename or skip a changed form"};
}  // namespace

}  // namespace kesm2
