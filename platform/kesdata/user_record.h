// A user's USERFILE row and its right bytes, read one way wherever they are needed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kesdata/files/userfile.h"

namespace kesdata {

struct UserRecord {
  enum class Result { Found, Missing, Error };
  Result result = Result::Missing;
  std::string message;  // Error: in the file's own words ("<error> Reading UserFile", or "... Opening ...")
  USERFILE_Record row{};  // Found: the user's row; otherwise cleared

  bool found() const { return result == Result::Found; }
  bool failed() const { return result == Result::Error; }
  // "First Last", each name without its trailing blanks ("" without a row).
  std::string fullName() const;
};

// Reads the row of `userId` by its key, opening USERFILE for the call when it is not open. The USR buffer
// is left as it was: the row is handed back, so a row read earlier on this thread never answers for
// another user. No error stays posted; an error's message is given, not shown.
UserRecord userRecord(std::string_view userId);
// The same, reading only these fields of the row (layout indexes; the key's are always read): a few right
// bytes of a row of some four hundred fields, whose whole read is a statement of them all. The row's other
// fields are blank in the answer.
UserRecord userRecord(std::string_view userId, const std::vector<int>& fields);

// The right byte at record offset `rightByte` of a user's row: 0 where the row holds no byte there.
int userRight(const USERFILE_Record& user, int rightByte);

}  // namespace kesdata
