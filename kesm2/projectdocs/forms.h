// What the project-document windows share: the update form (OK, Cancel, the title by request) and the
// building of entries bound to record fields or variables.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kesm2/frame/library_window.h"
#include "platform/classlib/files/filemanager.h"
#include "platform/runtime/store/filedecl.h"
#include "platform/runtime/window/window.h"

namespace kesm2::projectdocs {

// An update form over one file: "?OK" saves by the request, "?Cancel" cancels; the title is "View Record",
// "Adding a " + kind or "Changing a " + kind.
class ProjectForm : public LibraryWindow {
 public:
  ProjectForm(rt::Window& window, std::string procedure, const rt::FileDecl& file, std::string kind);
  int Init() override;
  bool Viewing() const { return Request == abc::ViewRecord; }
  bool Inserting() const { return Request == abc::InsertRecord; }

 private:
  std::string kind_;
};

// A list window's Close: "?Close" posts the close.
class ProjectBrowse : public LibraryWindow {
 public:
  using LibraryWindow::LibraryWindow;
  int TakeAccepted() override;
};

// F2 in an entry presses the lookup or calendar button beside it.
class LookupKeys : public abc::WindowComponent {
 public:
  explicit LookupKeys(abc::WindowManager& window) : window_(window) {}
  void Add(std::string entry, std::string button) { pairs_.emplace_back(std::move(entry), std::move(button)); }
  void SetAlerts() override;
  int TakeEvent() override;

 private:
  abc::WindowManager& window_;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// A field of a record: its reference by name (a programming error when absent).
rt::FieldRef FieldOf(const rt::FileDecl& file, std::string_view name);

// An entry ("?PRE:Field") bound to a record field, or any control kind bound to a variable.
rt::Control& AddFieldEntry(rt::Window& window, const rt::FileDecl& file, std::string_view field,
                           std::string picture, rt::ControlKind kind = rt::ControlKind::Entry, int parent = 0);
rt::Control& AddBound(rt::Window& window, rt::ControlKind kind, std::string equate, const rt::FieldRef& use,
                      std::string picture = {}, int parent = 0);

// The list window's buttons: "?Select" "&Select", "?Insert" "&Add", "?Change" "&Change", "?Delete"
// "&Delete", "?Close" "Close", "?Help" "Help".
void AddBrowseButtons(rt::Window& window);
// The form's buttons: "?OK" "OK", "?Cancel" "Cancel", "?Help" "Help".
void AddFormButtons(rt::Window& window);

}  // namespace kesm2::projectdocs
