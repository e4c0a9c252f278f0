// userRecord and userRight (user_record.h).
#include "platform/kesdata/user_record.h"

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {

std::string UserRecord::fullName() const {
  if (!found()) return {};
  return row.FirstName.clip() + " " + row.LastName.clip();
}

UserRecord userRecord(std::string_view userId) {
  UserRecord r;
  const USERFILE_Record kept = USR;
  rt::OpenFiles files{&USERFILE_DECL};
  if (!files.ok()) {
    r.result = UserRecord::Result::Error;
    r.message = files.message();
  } else {
    rt::CLEAR(USERFILE_DECL);
    USR.UserID = userId;
    rt::GET(USR_Key::KeyUserID);
    if (rt::ErrorCode() == 0) {
      r.result = UserRecord::Result::Found;
      r.row = USR;
    } else if (rt::ErrorCode() != rt::kRecordNotFound && rt::ErrorCode() != rt::kRecordNotAvailable) {
      r.result = UserRecord::Result::Error;
      r.message = rt::fileErrorMessage("Reading", USERFILE_DECL);
    }
  }
  rt::clearError();
  USR = kept;
  return r;
}

int userRight(const USERFILE_Record& user, int rightByte) {
  if (rightByte < 0) return 0;
  const int field = fieldAtPackedOffset(USERFILE_DECL.layout, static_cast<std::size_t>(rightByte));
  if (field < 0) return 0;
  const rt::FieldInfo& info = USERFILE_DECL.layout.fields()[static_cast<std::size_t>(field)];
  if (info.type != rt::TypeCode::BYTE) return 0;
  return reinterpret_cast<const unsigned char*>(&user)[info.offset];
}

}  // namespace kesdata
