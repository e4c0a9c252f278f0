// Windows font names on this system: a font the suite names that has no Linux file is drawn in its
// metric twin ("Arial" in Liberation Sans, "Arial Narrow" in Liberation Sans Narrow, "Segoe UI" in
// DejaVu Sans), found through fontconfig. Every substitution made is recorded once.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kits::fonts {

// The family to ask fontconfig for in place of `windowsName` (the name itself when it has no twin).
std::string substituteFont(std::string_view windowsName);
// The substitutions made so far in this process: (Windows name, family used), each once.
std::vector<std::pair<std::string, std::string>> fontSubstitutions();

}  // namespace kits::fonts
