// The per-thread error-status object (the class library's ErrorStatusClass): the last file error of its
// thread as the error object reads it. The thread-start step constructs one per thread, the thread-end
// step destroys it; the error object of the library is bound to the loading thread's.
#pragma once
#include <string>

namespace kesm2 {

class ErrorStatusClass {
 public:
  // Takes the calling thread's last error (ErrorCode/Error and, for 90, FileErrorCode/FileError).
  void Capture();
  int ErrorCode = 0;
  std::string ErrorText;
  int FileErrorCode = 0;
  std::string FileErrorText;
};

// This thread's object, nullptr when the thread-start step has not run on it (or the end step has).
ErrorStatusClass* threadErrorStatus();
// Thread-start step: constructs this thread's object (keeps the existing one when there is one).
void threadStart();
// Thread-end step: destroys this thread's object. An object left at the end of a thread goes with it.
void threadEnd();

}  // namespace kesm2
