// The workstation's settings folder: where the library's settings file (kesm2.INI) and the other settings
// of this computer live. It is the INIPATH environment variable when set, else $XDG_CONFIG_HOME/kesm2,
// else $HOME/.config/kesm2; never the current folder, which may be anything (a read-only folder, a
// company's folder) and must stay as it was. The folder is made (closed to others) when missing.
#pragma once
#include <string>

namespace rt {

// The folder, without a trailing '/'; throws std::runtime_error naming the folder when it cannot be made,
// or when neither INIPATH, XDG_CONFIG_HOME nor HOME says where it is.
std::string workstationFolder();

}  // namespace rt
