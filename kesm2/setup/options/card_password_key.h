// The key the card processor's password is encrypted under (DES_ENCRYPTION's three 8-byte parts). No part
// of it is in the program: the first part is built from the installation's serial number (GLO:SERIAL
// without trailing blanks, then the filler byte 8 times, the first 8 bytes); the second and third parts
// and the filler come from the company's key file, kept with its data in the data folder (DATAPATH), where
// every workstation of the company finds the same key. It is made from random bytes on first use, once
// (two workstations starting together agree on one).
//
// Who may read the key file: its owner and the data folder's group (workstations running as other users
// of that group), nobody else: mode 0640 with the folder's group, or 0600 when it cannot have that group;
// never the group's write, a foreign group or set-id bits. It is made so; one found that others, a foreign
// group or the group's write can reach is mended so on the open descriptor (the key's `notice` says what
// it is now), or refused when this user does not own it. Only a regular file is read: a folder, a
// symbolic link, a pipe or a device of that name is refused, never waited on.
//
// The password block holds the password's characters in the Windows code page (Windows-1252), one byte
// each, blank-padded to 16: as the suite's programs have always stored it. A password of more than 16
// characters, or with a character the code page does not have, is refused: it could not be kept whole.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace kesm2 {

inline constexpr std::string_view kCardKeyFile = "CardPassword.key";
inline constexpr std::string_view kForeignKeyText =
    "it was stored under another key than this company's, so it does not decrypt here; type the password "
    "again to store it under the company's key";

struct CardPasswordKey {
  std::string part1, part2, part3;
  std::string notice;  // what was mended in the key file, to be said to the user; blank when nothing
};

// The key, the key file made when the folder has none. A key file of another size is never replaced
// (the passwords stored under it would be lost): it is reported instead.
rt::Status cardPasswordKey(CardPasswordKey& key);

// The password (UTF-8 text, trailing blanks not counted) as its 16 bytes of cipher text (any byte values),
// and back: the password as UTF-8 text without trailing blanks. A cipher that does not decrypt to a
// password under this key (one stored under another key) fails with kForeignKeyText.
rt::Status encryptCardPassword(const CardPasswordKey& key, std::string_view password, std::string& cipher);
rt::Status decryptCardPassword(const CardPasswordKey& key, std::string_view cipher, std::string& password);

}  // namespace kesm2
