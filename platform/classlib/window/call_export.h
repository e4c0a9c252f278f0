// Calling another procedure by its exported name, as windows open the windows of this and the module
// libraries.
#pragma once
#include <any>
#include <string_view>

namespace abc {

// Calls the export; when no procedure of that name is registered the error class in force says "The
// procedure <name> is not available." and false is answered (the calling window goes on).
bool callExport(std::string_view name);
// The same, handing the export a value of the type it takes (an export of no argument ignores it).
bool callExport(std::string_view name, const std::any& value);

}  // namespace abc
