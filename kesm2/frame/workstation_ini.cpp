// The workstation's settings files.
#include "kesm2/frame/workstation_ini.h"

#include "platform/kesdata/globals.h"

namespace kesm2 {

std::string workstationIni(std::string_view fileName) {
  const std::string folder = kesdata::INIPATH.clip();
  // An INIPATH of blanks only clips to nothing, so the file name comes back without a folder.
  return folder.empty() ? std::string(fileName) : folder + "/" + std::string(fileName);
}

}  // namespace kesm2
