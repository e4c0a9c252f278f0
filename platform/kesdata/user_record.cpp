// userRecord and userRight (user_record.h).
#include "platform/kesdata/user_record.h"

#include <cstring>

#include "platform/kesdata/files/catalog.h"
#include "platform/runtime/store/open_files.h"
#include "platform/runtime/store/read_fields.h"
#include "platform/runtime/store/statements.h"

namespace kesdata {

std::string UserRecord::fullName() const {
  if (!found()) return {};
  return row.FirstName.clip() + " " + row.LastName.clip();
}

namespace {

// The row read whole (`fields` null), or only those fields of it.
UserRecord readUserRecord(std::string_view userId, const std::vector<int>* fields) {
  UserRecord r;
  const USERFILE_Record kept = USR;
  rt::OpenFiles files{&USERFILE_DECL};
  if (!files.ok()) {
    r.result = UserRecord::Result::Error;
    r.message = files.message();
  } else {
    // The key is all a read by it needs: a read of some fields leaves the buffer's others uncleared (it is
    // put back as it was below), and hands back only the fields read.
    if (fields) rt::readOnlyFields(USERFILE_DECL, *fields);
    else rt::CLEAR(USERFILE_DECL);
    USR.UserID = userId;
    rt::GET(USR_Key::KeyUserID);
    if (rt::ErrorCode() == 0) {
      r.result = UserRecord::Result::Found;
      if (!fields) r.row = USR;
      for (const int i : fields ? *fields : std::vector<int>{}) {
        const rt::FieldInfo& f = USERFILE_DECL.layout.fields()[static_cast<std::size_t>(i)];
        std::memcpy(reinterpret_cast<unsigned char*>(&r.row) + f.offset, reinterpret_cast<const unsigned char*>(&USR) + f.offset,
                    f.elemSize * static_cast<std::size_t>(f.dims > 0 ? f.dims : 1));
      }
    } else if (rt::ErrorCode() != rt::kRecordNotFound && rt::ErrorCode() != rt::kRecordNotAvailable) {
      r.result = UserRecord::Result::Error;
      r.message = rt::fileErrorMessage("Reading", USERFILE_DECL);
    }
    if (fields) rt::readOnlyFields(USERFILE_DECL, {});
  }
  rt::clearError();
  USR = kept;
  return r;
}

}  // namespace

UserRecord userRecord(std::string_view userId) { return readUserRecord(userId, nullptr); }

UserRecord userRecord(std::string_view userId, const std::vector<int>& fields) { return readUserRecord(userId, &fields); }

int userRight(const USERFILE_Record& user, int rightByte) {
  if (rightByte < 0) return 0;
  const int field = fieldAtPackedOffset(USERFILE_DECL.layout, static_cast<std::size_t>(rightByte));
  if (field < 0) return 0;
  const rt::FieldInfo& info = USERFILE_DECL.layout.fields()[static_cast<std::size_t>(field)];
  if (info.type != rt::TypeCode::BYTE) return 0;
  return reinterpret_cast<const unsigned char*>(&user)[info.offset];
}

}  // namespace kesdata
