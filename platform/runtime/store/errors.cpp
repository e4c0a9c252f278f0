// Per-thread error state of the record-file statements and the runtime's error texts.
#include "platform/runtime/store/errors.h"

#include <array>
#include <utility>

#include "platform/runtime/store/filedecl.h"

namespace rt {

namespace {

// Keeps one record per thread of the last posted outcome (a runtime code, the system's code and
// its text) and builds messages from it. The posting functions replace all three parts together,
// so a cause left by an earlier error can't end up beside a newer code. The readers, message
// builders and fileFailure look at the record when they are called, so a message or Status must be
// made before the same thread posts or clears again.
struct ErrorState {
  int code = 0;
  int systemCode = 0;
  std::string systemText;
};

// A failure posted on one thread is invisible to the others; to hand it over, turn it into a
// Status on the thread where it happened.
thread_local ErrorState state;

struct ErrorTextRow {
  int code;
  const char* text;
};

// The runtime's error texts, by code.
constexpr std::array kErrorTexts{
    ErrorTextRow{2, "File Not Found"},
    ErrorTextRow{3, "Path Not Found"},
    ErrorTextRow{4, "Too Many Open Files"},
    ErrorTextRow{5, "Access Denied"},
    ErrorTextRow{8, "Insufficient Memory"},
    ErrorTextRow{32, "File Is Already Locked"},
    ErrorTextRow{33, "Record Not Available"},
    ErrorTextRow{35, "Record Not Found"},
    ErrorTextRow{36, "Invalid Data File"},
    ErrorTextRow{37, "File Not Open"},
    ErrorTextRow{40, "Creates Duplicate Key"},
    ErrorTextRow{43, "Record Is Already Held"},
    ErrorTextRow{45, "Invalid Filename"},
    ErrorTextRow{47, "Invalid Record Declaration"},
    ErrorTextRow{48, "Unable To Log Transaction"},
    ErrorTextRow{52, "File Already Open"},
    ErrorTextRow{54, "No Create Attribute"},
    ErrorTextRow{56, "LOGOUT Already Active"},
    ErrorTextRow{63, "Exclusive Access Required"},
    ErrorTextRow{64, "Sharing Violation"},
    ErrorTextRow{80, "Function Not Supported"},
    ErrorTextRow{89, "Record Changed By Another Station"},
    ErrorTextRow{90, "File System Error"},
    ErrorTextRow{91, "No Logout Active"},
};

}  // namespace

int ErrorCode() { return state.code; }
std::string Error() { return errorText(state.code); }
int FileErrorCode() { return state.systemCode; }
std::string FileError() { return state.systemText; }

std::string errorText(int code) {
  if (code == 0) return {};
  // Linear search: a code without a row gets the general text below, while ErrorCode() still gives
  // the number.
  for (const auto& row : kErrorTexts)
    if (row.code == code) return row.text;
  return "Unknown Error Posted";
}

std::string fileDisplayName(const FileDecl& file) {
  std::string_view name = file.fileName;
  // The folder goes before the extension is looked for, so a dot in a folder name is not taken for
  // one: "a.b/CRHeader" gives "CRHeader".
  auto slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // Only the last dot counts: "x.y.tps" gives "x.y".
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string fileErrorMessage(std::string_view operation, const FileDecl& file) {
  return fileErrorMessage(operation, fileDisplayName(file));
}

std::string fileErrorMessage(std::string_view operation, std::string_view name) {
  std::string message = Error() + " " + std::string(operation) + " " + std::string(name);
  // Tests the text, not the code, so a cause posted with 36 is shown just as one posted with 90.
  if (!state.systemText.empty()) message += " (" + state.systemText + ")";
  return message;
}

Status fileFailure(std::string_view operation, const FileDecl& file) {
  return Status::failure(state.code, fileErrorMessage(operation, file));
}

Status fileFailure(std::string_view operation, std::string_view name) {
  return Status::failure(state.code, fileErrorMessage(operation, name));
}

void clearError() {
  state.code = 0;
  state.systemCode = 0;
  state.systemText.clear();
}

void postError(int code) {
  // The system's part is reset too, or fileErrorMessage would append the previous error's cause to
  // this one.
  state.code = code;
  state.systemCode = 0;
  state.systemText.clear();
}

void postFileSystemError(int systemCode, std::string systemText) { postErrorWithCause(kFileSystemError, systemCode, std::move(systemText)); }

void postErrorWithCause(int code, int systemCode, std::string systemText) {
  state.code = code;
  state.systemCode = systemCode;
  state.systemText = std::move(systemText);
}

}  // namespace rt
