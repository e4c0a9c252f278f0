// The picture a field is shown with when a window gives none, and a field's value shown in a picture:
// the text of windows' entries and lists' cells.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/record.h"

namespace abc {

// STRING(n) "@s<n>", DATE "@d1", TIME "@t1", DECIMAL(d,p) "@n-<d+2>.<p>", other numbers "@n-14".
std::string DefaultPicture(const rt::FieldInfo& field);
std::string DefaultPicture(const rt::FieldRef& field);
// The value formatted (text without its trailing blanks).
std::string FormatValue(const rt::FieldRef& field, std::string_view picture);

}  // namespace abc
