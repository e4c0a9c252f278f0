// The workstation's settings files.
#include "platform/kesdata/workstation_ini.h"

#include "platform/kesdata/globals.h"

namespace kesdata {

// The slash is added here: an INIPATH of "C:/data" gives "C:/data/KSSetup.ini" for the default
// name.
std::string workstationIni(std::string_view fileName) {
  const std::string folder = INIPATH.clip();
  return folder.empty() ? std::string(fileName) : folder + "/" + std::string(fileName);
}

}  // namespace kesdata
