// Default pictures of fields and their formatted values.
#include "platform/classlib/window/fieldpicture.h"

#include "platform/runtime/core/picture.h"

namespace abc {

namespace {

// Chooses a default picture from a field's type and size, and formats field values as trimmed
// text. Both DefaultPicture overloads pass through pictureOf: a DECIMAL of width 7 with 2 places
// gives "@n-9.2", with 0 places "@n-9", and a string of width 0 still gets "@s1". FormatValue
// takes its picture from the caller and does not fall back on these defaults.
std::string pictureOf(rt::TypeCode type, int width, int places) {
  switch (type) {
    case rt::TypeCode::STRING:
    case rt::TypeCode::CSTRING:
      return "@s" + std::to_string(width > 0 ? width : 1);
    case rt::TypeCode::DATE:
      return "@d1";
    case rt::TypeCode::TIME:
      return "@t1";
    case rt::TypeCode::DECIMAL:
      return "@n-" + std::to_string(width + 2) + (places > 0 ? "." + std::to_string(places) : std::string());
    case rt::TypeCode::REAL:
    case rt::TypeCode::SREAL:
      return "@n-15.2";
    default:
      return "@n-14";
  }
}

}  // namespace

std::string DefaultPicture(const rt::FieldInfo& field) { return pictureOf(field.type, field.width, field.places); }

std::string DefaultPicture(const rt::FieldRef& field) { return pictureOf(field.type(), field.width(), field.places()); }

std::string FormatValue(const rt::FieldRef& field, std::string_view picture) {
  // An invalid reference gives an empty string before its type or value is read.
  if (!field.valid()) return {};
  std::string text;
  if (field.isText()) {
    text = rt::formatText(field.text(), picture);
  } else if (field.type() == rt::TypeCode::REAL || field.type() == rt::TypeCode::SREAL) {
    text = rt::formatReal(field.real(), picture);
  } else {
    text = rt::format(field.number(), picture);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // Text keeps its leading blanks, which belong to the value; in a number they are only padding,
  // so "   12.50" becomes "12.50".
  if (field.isText()) return text;
  std::size_t lead = text.find_first_not_of(' ');
  return lead == std::string::npos ? std::string() : text.substr(lead);
}

}  // namespace abc
