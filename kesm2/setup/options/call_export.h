// Calling another procedure by its exported name, as the setup windows open the windows of this and the
// module libraries.
#pragma once
#include <string_view>

namespace kesm2 {

// Calls the export; when no procedure of that name is registered, a message says so and false is
// answered (the calling window goes on).
bool callExport(std::string_view name);

}  // namespace kesm2
