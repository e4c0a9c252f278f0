// Error codes of the queue statements (ADD, GET, PUT, DELETE, SORT), kept per thread like the runtime's
// ERRORCODE(): every statement sets it, 0 on success.
#pragma once
#include <string_view>

namespace rt {

inline constexpr int kQueueNoError = 0;
inline constexpr int kQueueInsufficientMemory = 8;       // "Insufficient Memory": an entry could not be stored
inline constexpr int kQueueEntryNotFound = 30;           // "Entry Not Found": no such position, no match, no current entry
inline constexpr int kQueueInvalidFieldDescriptor = 75;  // "Invalid Field Type Descriptor": a key names no field of the queue

// The code of the last queue statement on this thread.
int queueError();
// The runtime's text for the last queue statement's code ("" when 0).
std::string_view queueErrorText();
// The runtime's text for a queue error code.
std::string_view queueErrorText(int code);
// Sets this thread's code; returns it, so that statements can end with `return setQueueError(n);`.
int setQueueError(int code);

}  // namespace rt
