// The workstation's settings files ("KSSetup.ini", "Kestrin.ini"): in the folder the global INIPATH names,
// else found by the runtime's INI rules (a bare name). The one place their paths are made.
#pragma once
#include <string>
#include <string_view>

namespace kesdata {

inline constexpr std::string_view kSetupIni = "KSSetup.ini";

// The path of a workstation settings file.
std::string workstationIni(std::string_view fileName = kSetupIni);

}  // namespace kesdata
