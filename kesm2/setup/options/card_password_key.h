// The key the card processor's password is encrypted under (DES_ENCRYPTION's three 8-byte parts). No part
// of it is in the program: the first part is built from the installation's serial number (GLO:SERIAL
// without trailing blanks, then the filler byte 8 times, the first 8 bytes); the second and third parts
// and the filler come from the workstation's key file, made from random bytes on first use, readable by
// its owner only, in the workstation's settings folder (INIPATH), never in the company's data folder.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

inline constexpr std::string_view kCardKeyFile = "CardPassword.key";

struct CardPasswordKey {
  std::string part1, part2, part3;
  std::string error;  // why there is no key (the parts are then blank)
  bool ok() const { return error.empty(); }
};

// The key, the key file made when the folder has none. A key file of another size is never replaced
// (the passwords stored under it would be lost): it is reported instead.
CardPasswordKey cardPasswordKey();

// The password's 16 bytes of cipher text (any byte values), and the 16 bytes of the password back from
// them. On failure the result is empty and `error` says why.
std::string encryptCardPassword(std::string_view password, std::string& error);
std::string decryptCardPassword(std::string_view cipher, std::string& error);

}  // namespace kesm2
