// POSTLOG: the log of postings, one entry per posting run.
#pragma once
#include "platform/kesdata/files/catalog.h"

namespace kesdata {

// Keeps the outcome of a posting run with its user, journal and date. Error text is limited to 256
// characters and UsersOnLine, a single byte, to 255.
#define POSTLOG_FIELDS(X) \
  X(ULONG, RecordID, 0, 0, 0) \
  X(STRING, Error, 256, 0, 0) \
  X(STRING, UserID, 3, 0, 0) \
  X(ULONG, JournalID, 0, 0, 0) \
  X(BYTE, UsersOnLine, 0, 0, 0) \
  X(DATE, Date, 0, 0, 0) \
  X(STRING, ConfirmationNo, 9, 0, 0)

// KeyDate holds the date alone, so it sets no order among entries of the same day.
#define POSTLOG_KEYS(K) \
  K(KeyRecordID, "RecordID", kUnique | kPrimary) \
  K(KeyJournalID, "JournalID", kDup) \
  K(KeyDate, "Date", kDup) \
  K(KeyUserID, "UserID", kDup | kNoCase) \
  K(KeyConfirmation, "ConfirmationNo", kDup | kNoCase)
RT_DATA_FILE_H(POSTLOG, PLG, POSTLOG_FIELDS, POSTLOG_KEYS)

}  // namespace kesdata
