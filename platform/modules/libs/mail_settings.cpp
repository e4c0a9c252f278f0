// The workstation's outgoing mail settings and the maker-hosted server's preset.
#include "platform/modules/libs/mail_settings.h"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/kesdata/workstation_ini.h"
#include "platform/runtime/core/text.h"
#include "platform/runtime/ini/ini_file.h"

namespace mods {

namespace {

// Reads and writes the workstation's mail section and reads the preset of the maker's server.
// Ports and flags are both parsed by this function, which accepts the clipped text only if the
// whole of it is a number in range: "587" gives 587, while "587x", "70000" and a blank give 0.
long mailPort(std::string_view text) {
  const std::string clipped = rt::clip(text);
  long port = 0;
  const auto [end, ec] = std::from_chars(clipped.data(), clipped.data() + clipped.size(), port);
  if (ec != std::errc() || end != clipped.data() + clipped.size() || port < 0 || port > 65535) return 0;
  return port;
}

// Any number from 1 to 65535 turns the flag on; "yes" and "-1" read as 0, so off.
bool mailFlag(const rt::IniFile& ini, std::string_view key) { return mailPort(ini.get(kMailSection, key, "0")) != 0; }

}  // namespace

MailSettings readMailSettings() {
  const rt::IniFile ini(kesdata::workstationIni());
  MailSettings s;
  s.serverType = ini.get(kMailSection, "ServerType", kUserServerType);
  s.server = ini.get(kMailSection, "Server", "");
  s.port = mailPort(ini.get(kMailSection, "Port", "0"));
  s.authUser = ini.get(kMailSection, "AuthUser", "");
  s.authPassword = ini.get(kMailSection, "AuthPassword", "");
  s.ssl = mailFlag(ini, "SSL");
  s.tls = mailFlag(ini, "TLS");
  return s;
}

rt::Status writeMailSettings(const MailSettings& s) {
  std::vector<std::pair<std::string, std::string>> keys{
      {"ServerType", s.serverType}, {"Server", s.server}, {"Port", std::to_string(s.port)}, {"AuthUser", s.authUser}};
  // The type is clipped before it is compared, as the value may come padded. Leaving the key out,
  // rather than writing a blank, is what keeps the password already on file.
  if (rt::clip(s.serverType) != kMakerServerType) keys.emplace_back("AuthPassword", s.authPassword);
  keys.emplace_back("SSL", s.ssl ? "1" : "0");
  keys.emplace_back("TLS", s.tls ? "1" : "0");
  return rt::IniFile(kesdata::workstationIni()).putAll(kMailSection, keys, true);
}

MakerMailPreset makerMailPreset() {
  const rt::IniFile preset{std::string(kMakerPresetFile)};
  return {preset.get(kMailSection, "Server", ""), preset.get(kMailSection, "AuthUser", "")};
}

}  // namespace mods
