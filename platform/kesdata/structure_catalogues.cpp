// The structure catalogues' fields found in the declarations (structure_catalogues.h); the catalogues
// themselves are account_catalogue.cpp and job_catalogue.cpp.
#include "platform/kesdata/structure_catalogues.h"

#include <stdexcept>
#include <string>

#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Finds a catalogue field's declaration by name, or by packed byte offset when the name is blank,
// and throws std::logic_error unless it is a single STRING of exactly the given width.
const rt::FieldInfo& catalogueTextField(const rt::RecordLayout& layout, std::string_view name, int offset, int width,
                                        std::string_view file) {
  const int index = name.empty() ? fieldAtPackedOffset(layout, static_cast<std::size_t>(offset)) : layout.indexOf(name);
  // A negative index becomes null here, so the test below rejects a field that was not found
  // before reading its type, width or dims.
  const rt::FieldInfo* info = index < 0 ? nullptr : &layout.fields()[static_cast<std::size_t>(index)];
  if (!info || info->type != rt::TypeCode::STRING || info->width != width || info->dims != 0)
    throw std::logic_error("the field " + (name.empty() ? "at offset " + std::to_string(offset) : std::string(name)) + " of " +
                           std::string(file) + " is not a text field of " + std::to_string(width) + " characters");
  return *info;
}

}  // namespace kesdata
