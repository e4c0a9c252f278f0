// The generic update form over a declared data file.
#include <deque>
#include <vector>

#include "platform/classlib/window/fieldpicture.h"
#include "platform/classlib/window/form_frame.h"
#include "platform/modules/browse/generic.h"
#include "platform/runtime/core/text.h"

namespace mods {

namespace {

constexpr abc::ButtonDescription kGenericFormButtons[] = {{abc::ButtonRole::Ok, "?OK", "&OK"},
                                               {abc::ButtonRole::Cancel, "?Cancel", "&Cancel"}};

}  // namespace

void GenericUpdateForm(const rt::FileDecl& file, std::string_view procedure) {
  const std::string name = DisplayName(file);
  std::deque<std::string> texts;  // the texts the description points into
  std::vector<abc::FormControl> controls;
  const std::string prefix = "?" + std::string(file.prefix) + ":";
  for (const rt::FieldInfo& f : file.layout.fields()) {
    if (f.dims != 0) continue;
    const std::string field(f.name);
    controls.push_back({.name = texts.emplace_back(prefix + field + ":Prompt"), .kind = rt::ControlKind::Prompt,
                        .text = texts.emplace_back("&" + field + ":")});
    controls.push_back({.name = f.name, .picture = texts.emplace_back(abc::DefaultPicture(f)),
                        .readOnly = rt::upper(field) == rt::upper(file.autoNumber)});
  }
  const std::string adding = "Adding a " + name + " Record", changing = "Changing a " + name + " Record",
                    deleting = "Deleting a " + name + " Record", viewing = "Viewing a " + name + " Record";
  const abc::FormDescription description{.name = procedure,
                                         .file = &file,
                                         .titles = {adding, changing, viewing, deleting},
                                         .controls = controls,
                                         .buttons = kGenericFormButtons};

  rt::Window window("Update the " + name + " File");
  abc::BuildFormControls(window, description);
  abc::WindowManager manager(window, std::string(procedure));
  abc::FormFrame frame(manager, description);
  manager.Run();
}

}  // namespace mods
