// The project-document update forms.
#include "kesm2/projectdocs/forms.h"

#include <stdexcept>

namespace kesm2::projectdocs {

// The form's name also serves as the window manager's name.
ProjectForm::ProjectForm(rt::Window& window, const abc::FormDescription& form)
    : LibraryWindow(window, std::string(form.name)), frame_(*this, form) {}

// The reference points into the file's record buffer, so it shows whichever record is there now.
// An unknown name throws.
rt::FieldRef FieldOf(const rt::FileDecl& file, std::string_view name) {
  const rt::FieldInfo* f = file.layout.find(name);
  if (!f) throw std::logic_error(std::string(file.label) + " has no field " + std::string(name));
  return rt::FieldRef(*f, file.buffer());
}

}  // namespace kesm2::projectdocs
