// The key the card processor's password is encrypted under (DES_ENCRYPTION's three 8-byte parts). No part
// of it is in the program: the first part is built from the installation's serial number (GLO:SERIAL
// without trailing blanks, then the filler byte 8 times, the first 8 bytes); the second and third parts
// and the filler come from the company's key file, kept with its data in the data folder (DATAPATH), where
// every workstation of the company finds the same key. It is made from random bytes on first use, once
// (two workstations starting together agree on one), readable by its owner only.
#pragma once
#include <string>
#include <string_view>

namespace kesm2 {

inline constexpr std::string_view kCardKeyFile = "CardPassword.key";
inline constexpr std::string_view kForeignKeyText =
    "it was stored under another key than this company's, so it does not decrypt here; type the password "
    "again to store it under the company's key";

struct CardPasswordKey {
  std::string part1, part2, part3;
  std::string error;  // why there is no key (the parts are then blank)
  bool ok() const { return error.empty(); }
};

// The key, the key file made when the folder has none. A key file of another size is never replaced
// (the passwords stored under it would be lost): it is reported instead.
CardPasswordKey cardPasswordKey();

// The password's 16 bytes of cipher text (any byte values), and the 16 bytes of the password back from
// them. On failure the result is empty and `error` says why; a cipher that does not decrypt to a password
// under this company's key (one stored under another key) fails with kForeignKeyText.
std::string encryptCardPassword(std::string_view password, std::string& error);
std::string decryptCardPassword(std::string_view cipher, std::string& error);

}  // namespace kesm2
