// The NOTES declaration and its keys.
#include "platform/kesdata/files/notes.h"

namespace kesdata {

RT_DATA_FILE_CPP(NOTES, NOTE, "Notes.tps", NOTES_FIELDS, NOTES_KEYS, "RecordID")

}  // namespace kesdata
