// Record fields by name.
#include "kesm2/colvane/engine/bind_names.h"

#include "platform/kesdata/files/catalog.h"

namespace kesm2 {

// Splits the name at its first colon, finds the file by the prefix and the field by the rest; a
// failed step gives an invalid reference.
rt::FieldRef recordField(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return {};
  const rt::FileDecl* file = kesdata::findFile(name.substr(0, colon));
  if (file == nullptr) return {};
  const int index = file->layout.indexOf(name.substr(colon + 1));
  if (index < 0) return {};
  return file->fieldRef(index);
}

}  // namespace kesm2
