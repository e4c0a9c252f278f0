// The runtime's error state of record-file statements, kept per thread: ErrorCode()/Error() of the last
// statement and, for code 90, the underlying system's code and text (FileErrorCode()/FileError()).
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/core/status.h"

namespace rt {

struct FileDecl;

// The runtime's error codes that the record-file statements post.
enum StoreError : int {
  kNoError = 0,
  kFileNotFound = 2,             // "File Not Found"
  kPathNotFound = 3,             // "Path Not Found"
  kAccessDenied = 5,             // "Access Denied"
  kFileLocked = 32,              // "File Is Already Locked" (LOGOUT could not start in time)
  kRecordNotAvailable = 33,      // "Record Not Available" (NEXT past the end, PUT without a current record)
  kRecordNotFound = 35,          // "Record Not Found" (GET)
  kInvalidDataFile = 36,         // "Invalid Data File": the data set is damaged (see FileError())
  kFileNotOpen = 37,             // "File Not Open"
  kDuplicateKey = 40,            // "Creates Duplicate Key"
  kInvalidFileName = 45,         // "Invalid Filename"
  kInvalidRecordDeclaration = 47,// "Invalid Record Declaration"
  kFileAlreadyOpen = 52,         // "File Already Open"
  kLogoutActive = 56,            // "LOGOUT Already Active"
  kFunctionNotSupported = 80,    // "Function Not Supported"
  kRecordChanged = 89,           // "Record Changed By Another Station"
  kFileSystemError = 90,         // "File System Error": see FileErrorCode()/FileError()
  kNoLogoutActive = 91,          // "No Logout Active"
};

// The last statement's error code on this thread; 0 after a statement that succeeded.
int ErrorCode();
// The runtime's text for ErrorCode(); empty when 0.
std::string Error();
// For ErrorCode() 90 and 36: the system's own error code and text (here SQLite's extended result code and
// message, or errno and its text for line files); 0 and empty otherwise.
int FileErrorCode();
std::string FileError();

// The runtime's text for an error code ("Creates Duplicate Key" for 40); "Unknown Error Posted" else.
std::string errorText(int code);

// The message shown after a failed file operation: the clipped error text, a blank, the
// operation and the file's name without its extension: fileErrorMessage("Inserting", CRHEADER_DECL)
// gives "Creates Duplicate Key Inserting CRHeader". When the system gave a cause (a full disk, a damaged
// file) it follows in parentheses: "File System Error Committing CRHeader (database or disk is full)".
std::string fileErrorMessage(std::string_view operation, const FileDecl& file);
// The same message naming the file as the caller gives it (a step of a rewrite that passes several files
// under one label).
std::string fileErrorMessage(std::string_view operation, std::string_view name);
// The failed file operation as a status: ErrorCode() with fileErrorMessage(operation, file).
Status fileFailure(std::string_view operation, const FileDecl& file);
Status fileFailure(std::string_view operation, std::string_view name);
// The file's name as messages give it: the declared file name without its extension ("CRHeader").
std::string fileDisplayName(const FileDecl& file);

// Used by the statements: post an error (or success) for this thread.
void clearError();
void postError(int code);
void postFileSystemError(int systemCode, std::string systemText);
// Posts `code` with the system's code and text of its cause (36 for a damaged data set).
void postErrorWithCause(int code, int systemCode, std::string systemText);

}  // namespace rt
