// What the project-document windows share: the update form over a form description (OK, Cancel, the
// title by request, F2 buttons and required fields come from the description, read by the form frame).
#pragma once
#include <string_view>

#include "kesm2/frame/library_window.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/runtime/store/filedecl.h"

namespace kesm2::projectdocs {

class ProjectForm : public LibraryWindow {
 public:
  ProjectForm(rt::Window& window, const abc::FormDescription& form);
  bool Viewing() const { return Request == abc::ViewRecord; }
  bool Inserting() const { return Request == abc::InsertRecord; }

 private:
  abc::FormFrame frame_;
};

// A window built from its form description, then run by its manager.
template <class Manager>
void RunForm(std::string_view title, std::string_view help, const abc::FormDescription& form) {
  rt::Window window{std::string(title)};
  window.helpTopic = std::string(help);
  abc::BuildFormControls(window, form);
  Manager manager(window);
  manager.Run();
}

// A field of a record: its reference by name (a programming error when absent).
rt::FieldRef FieldOf(const rt::FileDecl& file, std::string_view name);

}  // namespace kesm2::projectdocs
