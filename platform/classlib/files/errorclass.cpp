// The error class's message table and the raising of numbered messages.
#include "platform/classlib/files/errorclass.h"

#include <array>

#include "platform/runtime/store/errors.h"

namespace abc {

namespace {

// Turns a message number into finished text, severity and caption, records it and hands it to the
// virtual Show. The three Template lookups scan one constant table, and ThrowMessage combines
// their answers with the file and procedure names set beforehand and the runtime's current error.
// A number outside the table still gives a usable message.
struct MessageRow {
  int id;
  Level level;
  const char* text;
  const char* caption = "";  // blank: the procedure name in force
};

// A record another station changed or deleted since it was read: the caption of the suite's warning for it,
// whatever procedure refused the write.
constexpr const char* kRecordNotUpdated = "Record Was Not Updated";

// The first row with a matching id wins, so ids must stay unique. MsgConfirmDelete is also asked
// directly through TemplateText, without substitution, so its text must hold no % tokens.
constexpr std::array kMessages{
    MessageRow{MsgAddFailed, LevelNotify, "Error: (%ErrorText) attempting to add a new record to the %File file."},
    MessageRow{MsgPutFailed, LevelNotify, "Error: (%ErrorText) attempting to change the record in the %File file."},
    MessageRow{MsgDeleteFailed, LevelNotify, "Error: (%ErrorText) attempting to delete the record from the %File file."},
    MessageRow{MsgOpenFailed, LevelNotify, "Error: (%ErrorText) attempting to open the %File file."},
    MessageRow{MsgDuplicateKey, LevelNotify, "Adding this record creates a duplicate entry in the %File file."},
    MessageRow{MsgDuplicateHeld, LevelNotify, "Adding this record creates a duplicate entry in the %File file.|%Message"},
    MessageRow{MsgAutoIncFailed, LevelNotify, "Error: (%ErrorText) attempting to number a new record of the %File file."},
    MessageRow{MsgConfirmDelete, LevelCancel, "Are you sure you want to delete the highlighted record?"},
    MessageRow{MsgRecordChanged, LevelNotify, "This record was changed by another station. Those changes will now be displayed.",
               kRecordNotUpdated},
    MessageRow{MsgLogoutFailed, LevelNotify, "Error: (%ErrorText) attempting to start a transaction on the %File file."},
    MessageRow{MsgFetchFailed, LevelNotify, "Error: (%ErrorText) attempting to read a record from the %File file."},
    MessageRow{MsgRecordGone, LevelNotify, "This record was deleted by another station.", kRecordNotUpdated},
    MessageRow{MsgRowsGone, LevelNotify, "This record was deleted by another station.|%Message", kRecordNotUpdated},
    MessageRow{MsgDeleteIllegal, LevelNotify, "This procedure was called to delete a record, however deletes are not allowed for this procedure.  Press OK to return to the calling procedure"},
    MessageRow{MsgInsertIllegal, LevelNotify, "This procedure was called to insert a record, however inserts are not allowed for this procedure.  Press OK to return to the calling procedure"},
    MessageRow{MsgNotAvailable, LevelNotify, "The procedure %Message is not available."},
    MessageRow{MsgReferenceNotFound, LevelNotify, "The value for %Message must be found in the %File file.",
               "Field Contents Error"},
    // The suite's standard warnings of a record others name (%File the file of the first records found naming
    // it), with what names it on the next line.
    MessageRow{MsgReferencedChange, LevelNotify,
               "This record is referenced from the file %File.  Linking field(s) have been restricted from change and "
               "have been reset to original values.|%Message",
               "Referential Integrity Update Error"},
    MessageRow{MsgReferencedDelete, LevelNotify,
               "This record is referenced from the file %File.  This record cannot be deleted while these references "
               "exist.|%Message",
               "Referential Integrity Delete Error"},
};

// The search resumes after the inserted text, so a replacement that itself contains the token is
// not expanded again and cannot loop. The token must not be empty.
void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

}  // namespace

std::string_view ErrorClass::TemplateText(int id) {
  for (const auto& m : kMessages)
    if (m.id == id) return m.text;
  // Empty tells ThrowMessage to build its generic text.
  return {};
}

std::string_view ErrorClass::TemplateCaption(int id) {
  for (const auto& m : kMessages)
    if (m.id == id) return m.caption;
  return {};
}

Level ErrorClass::TemplateLevel(int id) {
  for (const auto& m : kMessages)
    if (m.id == id) return m.level;
  // An unknown number still gets a nonzero level, so it cannot pass for LevelBenign, which means
  // success.
  return LevelProgram;
}

int ErrorClass::ThrowMessage(int id, std::string_view text) {
  ErrorMessage m;
  m.id = id;
  m.level = TemplateLevel(id);
  m.text = std::string(TemplateText(id));
  // An unknown id 99 raised with "abc" reads "Message 99: abc".
  if (m.text.empty()) m.text = "Message " + std::to_string(id) + ": %Message";
  // The error is read now, not when the operation failed, so a caller that runs other file
  // statements in between must post its error again first, as FileManager::Insert does after
  // looking for a held duplicate.
  std::string errorText = rt::Error();
  // This code covers file system failures in general; the added text gives the particular cause.
  if (rt::ErrorCode() == rt::kFileSystemError) errorText += " (" + rt::FileError() + ")";
  replaceAll(m.text, "%ErrorText", errorText);
  replaceAll(m.text, "%File", file_);
  replaceAll(m.text, "%Procedure", procedure_);
  // Filled last, so the caller's text goes in as it is: a "%File" within it stays, whereas one
  // within the error text would be replaced.
  replaceAll(m.text, "%Message", text);
  m.procedure = procedure_;
  m.caption = std::string(TemplateCaption(id));
  // Recorded before Show, so the history already holds the message while an override displays it.
  history_.push_back(m);
  // The result is whatever Show returns; the base version gives the message's level, but an
  // override may answer otherwise.
  return Show(m);
}

}  // namespace abc
