// Running a file with its program.
#include "kesm2/frame/run_program.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/runtime/core/text.h"
#include "platform/runtime/services/shell.h"
#include "platform/runtime/window/dialogs.h"

namespace kesm2 {

namespace {

// Turns an attempt to open a file into a shell-execute style number and, when that number is 32 or
// less, into words for the user. RunProgram trims the name, openDocument checks the path and
// starts the opener, and the table here supplies the text. The opener's name is process-wide state
// behind a mutex, read afresh for each launch, so a change affects later launches only.
struct ResultText {
  int result;
  std::string_view text;
};

constexpr std::array kTexts{
    ResultText{0, "Out of memory or file is corrupt when running program"},
    ResultText{2, "File not found"},
    ResultText{3, "Path not found"},
    ResultText{5, "Sharing violation"},
    ResultText{6, "Data segment error"},
    ResultText{8, "Not enough memory to run program"},
    ResultText{10, "Incorrect Windows version"},
    ResultText{11, "Invalid program file.  Non Windows or corrupt .exe file"},
    ResultText{12, "Not a Windows program"},
    ResultText{13, "MS-DOS 4.0 program"},
    ResultText{14, "Unknown program type"},
    ResultText{15, "Can not run a real mode program"},
    ResultText{16, "This program is already running and can only have one instance running"},
    ResultText{19, "This is a compressed program file"},
    ResultText{20, "One or more run time libraries are missing or corrupt"},
    ResultText{21, "This program requires 32bit extension for Windows"},
    ResultText{31, "No program associated with this file"},
};

// RunProgram tests only for a result above 32, so 42 needs no row in the table.
constexpr int kStarted = 42;
constexpr const char* kDefaultOpener = "xdg-open";

std::mutex& openerMutex() {
  static std::mutex m;
  return m;
}
std::string& opener() {
  static std::string o = kDefaultOpener;
  return o;
}

}  // namespace

void setDocumentOpener(std::string program) {
  std::lock_guard lock(openerMutex());
  opener() = program.empty() ? std::string(kDefaultOpener) : std::move(program);
}

std::string documentOpener() {
  std::lock_guard lock(openerMutex());
  // The copy is made while the lock is held, so a launch keeps its own string even if another
  // thread sets a new opener meanwhile.
  return opener();
}

std::string_view runProgramErrorText(int result) {
  for (const ResultText& t : kTexts)
    if (t.result == result) return t.text;
  // Numbers without a row, such as 1 or 4, give an empty view, which RunProgram takes as nothing
  // to show.
  return {};
}

int openDocument(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path = fs::absolute(fs::path(file), ec);
  if (ec || file.empty()) return 2;
  if (!fs::exists(path, ec)) {
    fs::path folder = path.parent_path();
    // The folder decides the code: for a missing /a/b.txt the answer is 2 when /a is a directory
    // and 3 when it is not.
    return folder.empty() || fs::is_directory(folder, ec) ? 2 : 3;
  }
  if (::access(path.c_str(), R_OK) != 0) return 5;
  // An absolute path never starts with '-', so the opener cannot take it for an option.
  rt::LaunchResult r = rt::launcher().launch(documentOpener(), {path.string()}, false);
  if (r.started) return kStarted;
  // Both errors mean the system lacked the resources to create a process; other launch failures,
  // such as ENOENT for an opener that is not installed, become 31.
  if (r.error == ENOMEM || r.error == EAGAIN) return 8;
  return 31;
}

void RunProgram(rt::Long /*windowHandle*/, std::string_view fileName) {
  std::string file = rt::clip(fileName);
  int result = openDocument(file);
  if (result > 32) return;
  std::string_view text = runProgramErrorText(result);
  if (text.empty()) return;
  rt::message(std::string(text) + "\r\n" + file);
}

}  // namespace kesm2
