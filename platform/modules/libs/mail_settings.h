// The workstation's outgoing mail settings: the seven keys of section "Email" of "KSSetup.ini" that the
// miscellaneous options write and the suite's mail procedure reads, and the maker-hosted server's preset.
//
// The mail password is kept where the mail procedure reads it ("AuthPassword"), so the file is written
// readable by its owner alone. No credential of the maker's server is built into the program: its host and
// mailbox come from a preset file installed beside the program (kMakerPresetFile, section "Email", keys
// "Server" and "AuthUser"), and its password is never written into the workstation's file.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace mods {

inline constexpr std::string_view kMailSection = "Email";
inline constexpr std::string_view kMakerServerType = "Marrowell";
inline constexpr std::string_view kUserServerType = "User";
// The preset of the maker-hosted server, in the program's folder (the current folder of the process).
inline constexpr std::string_view kMakerPresetFile = "./KSMailPreset.ini";
inline constexpr int kMakerPresetPort = 587;

struct MailSettings {
  std::string serverType{kUserServerType};
  std::string server;
  long port = 0;
  std::string authUser;
  std::string authPassword;
  bool ssl = false;
  bool tls = false;
  bool operator==(const MailSettings&) const = default;
};

// The "Email" keys of the workstation's "KSSetup.ini" (a missing key: "User", blank, 0); a port that is
// not a whole number from 0 to 65535 reads as 0.
MailSettings readMailSettings();
// Writes the seven keys in one write, in the order ServerType, Server, Port, AuthUser, AuthPassword, SSL,
// TLS, the file left readable by its owner only. While the maker's server is chosen "AuthPassword" is not
// written (the key keeps what it held).
rt::Status writeMailSettings(const MailSettings& settings);

// The maker-hosted server's host and mailbox from the preset file (blank without one).
struct MakerMailPreset {
  std::string server;
  std::string authUser;
};
MakerMailPreset makerMailPreset();

}  // namespace mods
