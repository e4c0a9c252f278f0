// Per-thread error-status objects.
#include "kesm2/frame/error_status.h"

#include <memory>

#include "platform/runtime/store/errors.h"

namespace kesm2 {

namespace {
// Keeps one error-status object per thread from threadStart to threadEnd; Capture copies the
// runtime's error values into it, so later runtime errors leave them unchanged.
thread_local std::unique_ptr<ErrorStatusClass> status;
}

void ErrorStatusClass::Capture() {
  ErrorCode = rt::ErrorCode();
  ErrorText = rt::Error();
  FileErrorCode = rt::FileErrorCode();
  FileErrorText = rt::FileError();
}

ErrorStatusClass* threadErrorStatus() { return status.get(); }

void threadStart() {
  if (!status) status = std::make_unique<ErrorStatusClass>();
}

void threadEnd() { status.reset(); }

}  // namespace kesm2
