// The generic update form over a declared data file.
#include "platform/classlib/files/filemanager.h"
#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/windowmanager.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/text.h"

namespace mods {

namespace {

std::string actionTitle(int request, const std::string& name) {
  switch (request) {
    case abc::InsertRecord:
      return "Adding a " + name + " Record";
    case abc::ChangeRecord:
      return "Changing a " + name + " Record";
    case abc::DeleteRecord:
      return "Deleting a " + name + " Record";
    case abc::ViewRecord:
      return "Viewing a " + name + " Record";
    default:
      return "Update the " + name + " File";
  }
}

class FormWindow : public abc::WindowManager {
 public:
  FormWindow(rt::Window& window, std::string procedure, std::string name)
      : abc::WindowManager(window, std::move(procedure)), name_(std::move(name)) {}
  void Open() override {
    Win().title = actionTitle(Request, name_);
    abc::WindowManager::Open();
  }

 private:
  std::string name_;
};

}  // namespace

void GenericUpdateForm(const rt::FileDecl& file, std::string_view procedure) {
  std::string name = DisplayName(file);
  rt::Window window("Update the " + name + " File");
  std::string prefix(file.prefix);
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.dims != 0) continue;
    std::string field(f.name);
    window.add(rt::ControlKind::Prompt, "?" + prefix + ":" + field + ":Prompt", "&" + field + ":");
    rt::Control& entry = window.add(rt::ControlKind::Entry, "?" + prefix + ":" + field);
    entry.use = rt::FieldRef(f, file.buffer());
    entry.picture = abc::DefaultPicture(f);
    if (rt::upper(field) == rt::upper(file.autoNumber)) entry.readOnly = true;
  }
  window.add(rt::ControlKind::Button, "?OK", "&OK");
  window.add(rt::ControlKind::Button, "?Cancel", "&Cancel");

  FormWindow manager(window, std::string(procedure), name);
  manager.AddUpdateFile(abc::access(file));
  manager.OkControl = "?OK";
  manager.CancelControl = "?Cancel";
  manager.Run();
}

}  // namespace mods
