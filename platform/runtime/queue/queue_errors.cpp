// Per-thread error code of the queue statements.
#include "platform/runtime/queue/queue_errors.h"

namespace rt {

namespace {
// Each thread starts with no error and never sees another thread's code.
thread_local int lastQueueError = kQueueNoError;
}

int queueError() { return lastQueueError; }

std::string_view queueErrorText() { return queueErrorText(lastQueueError); }

// The views refer to string literals, so they stay valid after later statements change the code.
// An unlisted code still gets a text.
std::string_view queueErrorText(int code) {
  switch (code) {
    case kQueueNoError: return "";
    case kQueueInsufficientMemory: return "Insufficient Memory";
    case kQueueEntryNotFound: return "Entry Not Found";
    case kQueueInvalidFieldDescriptor: return "Invalid Field Type Descriptor";
    default: return "Unknown Error";
  }
}

int setQueueError(int code) {
  lastQueueError = code;
  return code;
}

}  // namespace rt
