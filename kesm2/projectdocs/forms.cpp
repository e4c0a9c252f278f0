// The project-document update forms and list windows: titles, OK and Cancel, bound entries.
#include "kesm2/projectdocs/forms.h"

#include <stdexcept>

namespace kesm2::projectdocs {

ProjectForm::ProjectForm(rt::Window& window, std::string procedure, const rt::FileDecl& file, std::string kind)
    : LibraryWindow(window, std::move(procedure)), kind_(std::move(kind)) {
  OkControl = "?OK";
  CancelControl = "?Cancel";
  AddUpdateFile(abc::access(file));
}

int ProjectForm::Init() {
  int level = LibraryWindow::Init();
  if (Request == abc::ViewRecord) Win().title = "View Record";
  else if (Request == abc::InsertRecord) Win().title = "Adding a " + kind_;
  else if (Request == abc::ChangeRecord) Win().title = "Changing a " + kind_;
  return level;
}

int ProjectBrowse::TakeAccepted() {
  if (Event().on("?Close")) Win().post(rt::ev::CloseWindow);
  return LibraryWindow::TakeAccepted();
}

void LookupKeys::SetAlerts() {
  for (const auto& [entry, button] : pairs_)
    if (rt::Control* c = window_.Win().find(entry)) c->alert(rt::key::F2);
}

int LookupKeys::TakeEvent() {
  const rt::Event& e = window_.Event();
  if (!e.is(rt::ev::AlertKey) || e.keyCode != rt::key::F2) return abc::LevelBenign;
  for (const auto& [entry, button] : pairs_)
    if (e.on(entry)) {
      const rt::Control* b = window_.Win().find(button);
      if (b && !b->disabled && !b->hidden) window_.Win().post(rt::ev::Accepted, button);
      return abc::LevelNotify;
    }
  return abc::LevelBenign;
}

rt::FieldRef FieldOf(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  if (!f) throw std::logic_error(std::string(file.label) + " has no field " + std::string(name));
  return rt::FieldRef(*f, file.buffer());
}

rt::Control& AddBound(rt::Window& window, rt::ControlKind kind, std::string equate, const rt::FieldRef& use,
                      std::string picture, int parent) {
  rt::Control& c = window.add(kind, std::move(equate), {}, parent);
  c.use = use;
  c.picture = std::move(picture);
  return c;
}

rt::Control& AddFieldEntry(rt::Window& window, const rt::FileDecl& file, std::string_view field,
                           std::string picture, rt::ControlKind kind, int parent) {
  return AddBound(window, kind, "?" + std::string(file.prefix) + ":" + std::string(field), FieldOf(file, field),
                  std::move(picture), parent);
}

void AddBrowseButtons(rt::Window& window) {
  window.add(rt::ControlKind::Button, "?Select", "&Select");
  window.add(rt::ControlKind::Button, "?Insert", "&Add");
  window.add(rt::ControlKind::Button, "?Change", "&Change");
  window.add(rt::ControlKind::Button, "?Delete", "&Delete");
  window.add(rt::ControlKind::Button, "?Close", "Close");
  window.add(rt::ControlKind::Button, "?Help", "Help");
}

void AddFormButtons(rt::Window& window) {
  window.add(rt::ControlKind::Button, "?OK", "OK");
  window.add(rt::ControlKind::Button, "?Cancel", "Cancel");
  window.add(rt::ControlKind::Button, "?Help", "Help");
}

}  // namespace kesm2::projectdocs
