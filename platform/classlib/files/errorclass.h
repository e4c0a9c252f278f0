// abc::ErrorClass: the class library's error object: the current procedure's name, numbered messages
// with their texts and severity, and a virtual Show that the window layer routes to a message box.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace abc {

// Severity levels, also the results of file-manager operations: 0 success.
enum Level : int { LevelBenign = 0, LevelUser = 1, LevelProgram = 2, LevelFatal = 3, LevelCancel = 4, LevelNotify = 5 };

// Message numbers of the error class.
enum MessageId : int {
  MsgAddFailed = 1,
  MsgPutFailed = 2,
  MsgDeleteFailed = 3,
  MsgOpenFailed = 4,
  MsgDuplicateKey = 5,
  MsgAutoIncFailed = 6,
  MsgConfirmDelete = 7,
  MsgRecordChanged = 8,
  MsgLogoutFailed = 9,
  MsgFetchFailed = 10,
  MsgRecordGone = 11,  // the record read was deleted by another station since
  MsgDeleteIllegal = 14,  // a form called to delete a record that it may not delete
  MsgInsertIllegal = 25,  // a form called to add a record that it may not add
  MsgNotAvailable = 30,  // a procedure that this installation does not provide: %Message names it
  // The references between files (references.h): a field naming no record on file (%Message the field as
  // the window shows it, %File the file it must be found in), a change of what others name a record by, and
  // the delete of a record others name (%File the file of the first records naming it, %Message says which
  // records name it).
  MsgReferenceNotFound = 31,
  MsgReferencedChange = 32,
  MsgReferencedDelete = 33,
  // An add that clashes with a row another station's form holds for a record it has not saved (%Message
  // says which), and a save refused for rows of its record that another station deleted meanwhile
  // (%Message names them).
  MsgDuplicateHeld = 34,
  MsgRowsGone = 35,
};

struct ErrorMessage {
  int id = 0;
  Level level = LevelBenign;
  std::string text;       // with %File, %ErrorText, %Message and %Procedure filled in
  std::string procedure;  // the procedure name in force
  std::string caption;    // the message's own caption; blank: the procedure name's
};

class ErrorClass {
 public:
  virtual ~ErrorClass() = default;

  void SetProcedureName(std::string_view name = {}) { procedure_ = std::string(name); }
  const std::string& ProcedureName() const { return procedure_; }
  // The file named by %File and the error texts of the last file statement (%ErrorText).
  void SetFile(std::string_view fileName) { file_ = std::string(fileName); }

  // Raises message `id` with its %Message part filled by `text`; returns the message's level.
  int ThrowMessage(int id, std::string_view text);
  int Throw(int id) { return ThrowMessage(id, {}); }
  int ThrowFile(int id, std::string_view fileName) {
    SetFile(fileName);
    return ThrowMessage(id, {});
  }

  // The messages raised so far (newest last).
  const std::vector<ErrorMessage>& History() const { return history_; }
  // The text and level of a message number ("" and LevelProgram for an unknown one).
  static std::string_view TemplateText(int id);
  static Level TemplateLevel(int id);
  static std::string_view TemplateCaption(int id);  // "" when the message has none of its own

 protected:
  // Shows a raised message: the window layer overrides it to show a message box. Returns the level.
  virtual int Show(const ErrorMessage& message) { return message.level; }

 private:
  std::string procedure_;
  std::string file_;
  std::vector<ErrorMessage> history_;
};

}  // namespace abc
